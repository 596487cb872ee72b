/*
 * Tests the program's start: the password window TfmPass, the stored-password rules in
 * LoginPassword, the encoded saved password in the settings file, the single-instance lock and the
 * start-up checks on the data files. Each test builds its own TestAppFolder and a ScriptedDialogs
 * that records every message box and answers it from a queue instead of blocking. The test then
 * drives the window's controls. It checks the signals loggedIn and quitRequested, the recorded box
 * texts and icons, and what reached the settings file. Answers are queued before the click that
 * raises their boxes, and main runs everything under SodamApplication so an exception escaping an
 * event handler ends in an error box.
 */
#include "app/AppPaths.h"
#include "app/AppSettings.h"
#include "app/IniFile.h"
#include "app/LoginPassword.h"
#include "app/PasswordCodec.h"
#include "app/SingleInstance.h"
#include "frame/SodamApplication.h"
#include "frame/Startup.h"
#include "frame/TfmPass.h"
#include "store/Cp949.h"
#include "support/ScriptedDialogs.h"
#include "support/TestAppFolder.h"
#include "ui/LimitedLineEdit.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <stdexcept>

// QTest runs each private slot as one test case in declaration order; a slot ending in _data
// supplies the rows for the slot of the same name without that suffix.
class TestLogin : public QObject {
    Q_OBJECT
private slots:
    void windowLayout();
    void emptyTableAcceptsOnlyEmptyPassword();
    void letterCaseCounts();
    void hashedAndPlainStoredPasswords();
    void fourthWrongPasswordEndsProgram();
    void savedPasswordFillsFieldAndEnterLogsIn();
    void cancelWithSaveWritesEncodedTypedText();
    void uncheckedSaveClearsStoredPasswordEvenWhenWrong();
    void closeBoxWritesNothing();
    void secondCopyIsRefused();
    void crashedCopyDoesNotBlock();
    void missingDataFileMessage();
    void koreanButtonTextsAndFont();
    void unusableDataFileEndsStart_data();
    void unusableDataFileEndsStart();
    void fileUnusableAfterStartReportsItself();
    void enterOnFocusedControl_data();
    void enterOnFocusedControl();
    void savedPasswordNotBase64_data();
    void savedPasswordNotBase64();
    void passwordTheSettingsFileCannotHold();
    void unwritableSettingsFileIsToldOnce();
    void uncaughtErrorIsShownAndProgramGoesOn();
};

namespace {
// Adds one row to Pass_Table through the data connection, which the window then checks typed text
// against. A plain string acts as a stored plain password, and the output of LoginPassword::hash
// acts as a hashed one. Without a call the table stays empty, and then only the empty password
// logs in.
void setStored(TestAppFolder& f, const QString& pass)
{
    Query q(f.dm().cnData);
    q.setSql(QStringLiteral("Insert Into Pass_Table (Pass) Values (:p)"));
    q.setText(QStringLiteral("p"), pass);
    q.exec();
}
} // namespace

void TestLogin::windowLayout()
{
    TestAppFolder f;
    ScriptedDialogs dialogs;
    TfmPass w(f.dm());
    w.show();
    QCOMPARE(w.windowTitle(), QStringLiteral("소담장부"));
    // The window has a fixed size: equal minimum and maximum sizes leave the user nothing to
    // resize.
    QCOMPARE(w.size(), QSize(194, 87));
    QCOMPARE(w.minimumSize(), w.maximumSize());
    auto* box = w.findChild<QGroupBox*>();
    QVERIFY(box);
    QCOMPARE(box->title(), QStringLiteral("암호를 입력하시오"));
    // The field carries the group box's prompt as its accessible name, so assistive tools read the
    // same prompt the user sees.
    QCOMPARE(w.ebPass->accessibleName(), box->title());
    QCOMPARE(w.btPass->text(), QStringLiteral("확인"));
    QCOMPARE(w.btClose->text(), QStringLiteral("취소"));
    QCOMPARE(w.cbSave->text(), QStringLiteral("저장"));
    QCOMPARE(w.ebPass->maxBytes(), 18);
    // Hangul typed through an input method: nine syllables fill the 18 bytes.
    for (const QChar c : QStringLiteral("가나다라마바사아자차")) {
        QInputMethodEvent commit;
        commit.setCommitString(QString(c));
        QApplication::sendEvent(w.ebPass, &commit);
    }
    // Ten syllables are committed but only nine remain: the tenth commit is refused once the byte
    // limit is reached, and the earlier text is kept whole.
    QCOMPARE(w.ebPass->text(), QStringLiteral("가나다라마바사아자"));
    // Other tests find these controls by object name, so renaming one breaks them.
    for (const char* name : {"ebPass", "btPass", "btClose", "cbSave"})
        QVERIFY(w.findChild<QWidget*>(QLatin1String(name)));
    // Opening the window and typing must raise no box.
    QVERIFY(dialogs.shown().empty());
}

void TestLogin::emptyTableAcceptsOnlyEmptyPassword()
{
    TestAppFolder f;
    QVERIFY(f.isValid());
    ScriptedDialogs dialogs;
    TfmPass w(f.dm());
    w.show();
    QSignalSpy in(&w, &TfmPass::loggedIn);
    w.ebPass->setText(QStringLiteral("x"));
    // The wrong-password box is answered before the click that raises it; a box with no queued
    // answer would find nothing to take.
    dialogs.answer(DialogService::Answer::Ok);
    w.btPass->click();
    QCOMPARE(in.count(), 0);
    QCOMPARE(dialogs.lastText(), QStringLiteral("입력한 암호가 틀립니다."));
    QCOMPARE(dialogs.last()->title, QStringLiteral("알림"));
    w.ebPass->clear();
    // An empty field against an empty table matches, so loggedIn fires once and the window hides.
    w.btPass->click();
    QCOMPARE(in.count(), 1);
    QVERIFY(!w.isVisible());
}

void TestLogin::letterCaseCounts()
{
    TestAppFolder f;
    setStored(f, QStringLiteral("Secret"));
    ScriptedDialogs dialogs;
    TfmPass w(f.dm());
    w.show();
    QSignalSpy in(&w, &TfmPass::loggedIn);
    // Comparison is case-sensitive: "secret" does not match the stored "Secret".
    w.ebPass->setText(QStringLiteral("secret"));
    dialogs.answer(DialogService::Answer::Ok);
    w.btPass->click();
    QCOMPARE(in.count(), 0);
    w.ebPass->setText(QStringLiteral("Secret"));
    w.btPass->click();
    QCOMPARE(in.count(), 1);
}

void TestLogin::hashedAndPlainStoredPasswords()
{
    const QString h = LoginPassword::hash(QStringLiteral("가계부2007"));
    QVERIFY(LoginPassword::isHash(h));
    // The hash carries no trace of the plain text.
    QVERIFY(!h.contains(QStringLiteral("가계부")));
    QVERIFY(LoginPassword::matches(h, QStringLiteral("가계부2007")));
    QVERIFY(!LoginPassword::matches(h, QStringLiteral("가계부2008")));
    // Two hashes of the same text differ, so stored hashes can only be compared through matches,
    // never with plain string equality.
    QVERIFY(LoginPassword::hash(QStringLiteral("a")) != LoginPassword::hash(QStringLiteral("a")));
    // A stored value that is not a hash is compared as plain text, still case-sensitively.
    QVERIFY(LoginPassword::matches(QStringLiteral("old"), QStringLiteral("old")));
    QVERIFY(!LoginPassword::matches(QStringLiteral("old"), QStringLiteral("Old")));
    QVERIFY(LoginPassword::matches(QString(), QString()));
    // Text that begins like a hash but has meaningless parts matches nothing, even the text that
    // appears inside it.
    QVERIFY(!LoginPassword::matches(QStringLiteral("pbkdf2-sha256$x$y$z"), QStringLiteral("x")));
}

void TestLogin::fourthWrongPasswordEndsProgram()
{
    TestAppFolder f;
    setStored(f, LoginPassword::hash(QStringLiteral("right")));
    ScriptedDialogs dialogs;
    TfmPass w(f.dm());
    w.show();
    QSignalSpy quit(&w, &TfmPass::quitRequested);
    // Each of the first three failures shows one box and leaves the window open. It also selects
    // the typed text so the next attempt overwrites it.
    for (int i = 1; i <= 3; ++i) {
        w.ebPass->setText(QStringLiteral("wrong"));
        dialogs.answer(DialogService::Answer::Ok);
        w.btPass->click();
        QCOMPARE(quit.count(), 0);
        QCOMPARE(dialogs.texts().size(), i);
        QCOMPARE(w.ebPass->selectedText(), QStringLiteral("wrong"));
    }
    w.ebPass->setText(QStringLiteral("wrong"));
    // The fourth failure raises two boxes, the wrong-password notice and then the closing error,
    // so two answers are queued: 3 + 2 = 5 boxes in all.
    dialogs.answer(DialogService::Answer::Ok).answer(DialogService::Answer::Ok);
    w.btPass->click();
    QCOMPARE(quit.count(), 1);
    QCOMPARE(dialogs.texts().size(), 5);
    QCOMPARE(dialogs.last()->icon, DialogService::Icon::Error);
    QCOMPARE(dialogs.lastText(),
             QStringLiteral("가계부를 종료합니다.\r\n\r\n암호를 확인 후 다시 시도해 주십시오."));
}

void TestLogin::savedPasswordFillsFieldAndEnterLogsIn()
{
    TestAppFolder f;
    setStored(f, QStringLiteral("pw1234"));
    IniFile ini(f.settingsPath());
    // The settings are written before the window is built, and the field already holds the decoded
    // password right after show.
    ini.writeBool(AppSettings::secLogin, AppSettings::keySave, true);
    ini.writeText(AppSettings::secLogin, AppSettings::keyPassword,
                  EncryptLoginPassword(QStringLiteral("pw1234")));
    ScriptedDialogs dialogs;
    TfmPass w(f.dm());
    w.show();
    QVERIFY(w.cbSave->isChecked());
    QCOMPARE(w.ebPass->text(), QStringLiteral("pw1234"));
    QCOMPARE(w.ebPass->echoMode(), QLineEdit::Password);
    // The field is in password mode, so the six characters show as six asterisks.
    QCOMPARE(w.ebPass->displayText(), QStringLiteral("******"));
    QSignalSpy in(&w, &TfmPass::loggedIn);
    // Return in the field acts as 확인, and the saved password logs in without any box.
    QTest::keyClick(w.ebPass, Qt::Key_Return);
    QCOMPARE(in.count(), 1);
    QVERIFY(dialogs.shown().empty());
}

void TestLogin::cancelWithSaveWritesEncodedTypedText()
{
    TestAppFolder f;
    ScriptedDialogs dialogs;
    TfmPass w(f.dm());
    w.show();
    QSignalSpy quit(&w, &TfmPass::quitRequested);
    w.cbSave->setChecked(true);
    w.ebPass->setText(QStringLiteral("typed"));
    // Cancel with the save box checked writes the typed text encoded, without checking it against
    // the stored password.
    w.btClose->click();
    QCOMPARE(quit.count(), 1);
    const IniFile ini(f.settingsPath());
    QCOMPARE(ini.readText(AppSettings::secLogin, AppSettings::keyPassword, QString()),
             EncryptLoginPassword(QStringLiteral("typed")));
    // The save flag is written as "1".
    QCOMPARE(ini.readText(AppSettings::secLogin, AppSettings::keySave, QString()),
             QStringLiteral("1"));
}

void TestLogin::uncheckedSaveClearsStoredPasswordEvenWhenWrong()
{
    TestAppFolder f;
    setStored(f, QStringLiteral("right"));
    IniFile ini(f.settingsPath());
    ini.writeBool(AppSettings::secLogin, AppSettings::keySave, true);
    ini.writeText(AppSettings::secLogin, AppSettings::keyPassword,
                  EncryptLoginPassword(QStringLiteral("old")));
    ScriptedDialogs dialogs;
    TfmPass w(f.dm());
    w.show();
    w.cbSave->setChecked(false);
    // The field was filled with the decoded saved text "old", which does not match "right", so
    // this click fails.
    dialogs.answer(DialogService::Answer::Ok); // wrong password
    w.btPass->click();
    const IniFile after(f.settingsPath());
    // The "unset" default tells a removed key from an empty one: the saved password is written
    // empty, not deleted, even though the login failed.
    QCOMPARE(
        after.readText(AppSettings::secLogin, AppSettings::keyPassword, QStringLiteral("unset")),
        QString());
    QCOMPARE(after.readBool(AppSettings::secLogin, AppSettings::keySave, true), false);
}

void TestLogin::closeBoxWritesNothing()
{
    TestAppFolder f;
    ScriptedDialogs dialogs;
    TfmPass w(f.dm());
    w.show();
    QSignalSpy quit(&w, &TfmPass::quitRequested);
    w.cbSave->setChecked(true);
    w.ebPass->setText(QStringLiteral("typed"));
    // Closing through reject asks to quit but writes nothing: the settings file does not even
    // exist afterwards.
    w.reject();
    QCOMPARE(quit.count(), 1);
    QVERIFY(!QFile::exists(f.settingsPath()));
}

void TestLogin::secondCopyIsRefused()
{
    // The process id in the name keeps parallel test runs from sharing one lock.
    const QString title =
        QStringLiteral("소담장부-test-%1").arg(QCoreApplication::applicationPid());
    SingleInstance first(title);
    QVERIFY(first.acquired());
    {
        // A second holder in the same process is refused, and its destruction at the end of the
        // scope must not release the first holder's lock.
        SingleInstance second(title);
        QVERIFY(!second.acquired());
    }
    QVERIFY(first.acquired());
    QCOMPARE(SecondCopyMessage(), QStringLiteral("소담장부 프로그램이 이미 실행중입니다"));
}

void TestLogin::crashedCopyDoesNotBlock()
{
    const QString title =
        QStringLiteral("소담장부-crash-%1").arg(QCoreApplication::applicationPid());
    QString lockPath;
    {
        // A short-lived probe reports the lock file's path; its own lock is released when the
        // scope ends.
        SingleInstance probe(title);
        lockPath = probe.lockPath();
    }
    // Another process holds the lock and is killed without a chance to clean up.
    QProcess holder;
    // The flock utility holds an operating-system lock on that file while sleep runs; killing it
    // leaves no chance to clean up, yet the lock must not outlive the process.
    holder.start(QStringLiteral("flock"),
                 {QStringLiteral("-o"), lockPath, QStringLiteral("sleep"), QStringLiteral("30")});
    QVERIFY(holder.waitForStarted());
    // QTRY keeps retrying, since the child may need a moment to take the lock after starting.
    QTRY_VERIFY(!SingleInstance(title).acquired());
    holder.kill();
    holder.waitForFinished();
    QTRY_VERIFY(SingleInstance(title).acquired());
}

void TestLogin::missingDataFileMessage()
{
    TestAppFolder f(false);
    // An empty message means the data files are present.
    QVERIFY(MissingDataFileMessage(f.path()).isEmpty());
    // Removing one data file is enough for the message to appear.
    QFile::remove(f.file(QStringLiteral("Data/Mm-Data.mdb")));
    QCOMPARE(
        MissingDataFileMessage(f.path()),
        QStringLiteral("가계부 데이타 파일이 존재하지 않습니다\r\n확인 후 다시 실행해 주십시오"));
}

void TestLogin::koreanButtonTextsAndFont()
{
    // SetUpApplication installs translations so that Qt's standard dialog buttons read in Korean,
    // and sets the 9-point default font.
    SetUpApplication(*qApp);
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("취소"));
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "OK"), QStringLiteral("확인"));
    QCOMPARE(QApplication::font().pointSize(), 9);
}

void TestLogin::unusableDataFileEndsStart_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("problem"); // the first line of the message, "" when none

    // No file is touched, so both data files stay usable and no message is expected.
    QTest::newRow("usable files") << QString() << QByteArray() << QString();
    QTest::newRow("ledger not a database")
        << QStringLiteral("Data/Jb-Data.mdb") << QByteArray(4096, 'x')
        << QStringLiteral(
               "데이타 파일 Jb-Data.mdb이(가) 손상되었거나 데이타베이스 파일이 아닙니다.");
    QTest::newRow("memo not a database")
        << QStringLiteral("Data/Mm-Data.mdb") << QByteArray("garbage")
        << QStringLiteral(
               "데이타 파일 Mm-Data.mdb이(가) 손상되었거나 데이타베이스 파일이 아닙니다.");
    // A zero-byte file opens as an empty SQLite database, so it passes as a database but has no
    // tables.
    QTest::newRow("ledger without tables")
        << QStringLiteral("Data/Jb-Data.mdb") << QByteArray()
        << QStringLiteral("데이타 파일 Jb-Data.mdb에 가계부 자료가 없습니다.");
}

// A damaged or foreign data file is named at start, with what to do, before any window; the
// program then ends (as for a missing file) and the file stays as it was.
void TestLogin::unusableDataFileEndsStart()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, content);
    QFETCH(QString, problem);
    TestAppFolder f(false);
    if (!file.isEmpty()) {
        QFile data(f.file(file));
        QVERIFY(data.open(QIODevice::WriteOnly | QIODevice::Truncate));
        data.write(content);
    }
    // The check runs on the folder before any window exists.
    const QString message = UnusableDataFileMessage(f.path());
    if (problem.isEmpty()) {
        QCOMPARE(message, QString());
        return;
    }
    QCOMPARE(message, problem + QStringLiteral("\r\n\r\n백업해 둔 파일로 이 파일을 복구한 후 "
                                               "다시 실행해 주십시오"));
    // The file still holds exactly what was written: the check neither repairs nor overwrites it.
    QFile data(f.file(file));
    QVERIFY(data.open(QIODevice::ReadOnly));
    QCOMPARE(data.readAll(), content);
}

// Opened all the same (a file that goes bad after the start check), a file that cannot be
// opened is reported and every later use reports it again.
void TestLogin::fileUnusableAfterStartReportsItself()
{
    TestAppFolder f(false);
    QFile data(f.file(QStringLiteral("Data/Jb-Data.mdb")));
    QVERIFY(data.open(QIODevice::WriteOnly | QIODevice::Truncate));
    data.write(QByteArray(4096, 'x'));
    data.close();

    ScriptedDialogs dialogs(ScriptedDialogs::Mode::Strict);
    dialogs.answer(DialogService::Answer::Ok);
    // Opening the damaged file anyway reports SQLite's own error text once, as an error box.
    OpenDataFiles(f.dm(), f.path());
    QCOMPARE(dialogs.texts().size(), 1);
    QCOMPARE(dialogs.last()->icon, DialogService::Icon::Error);
    QVERIFY2(dialogs.lastText().contains(QStringLiteral("file is not a database")),
             qPrintable(dialogs.lastText()));

    TfmPass w(f.dm());
    w.show();
    QSignalSpy in(&w, &TfmPass::loggedIn);
    dialogs.answer(DialogService::Answer::Ok);
    // Each later use reports the error again and the window stays open. The failure does not count
    // toward the fourth-wrong-password exit, since loginFailures stays 0.
    w.btPass->click();
    QCOMPARE(in.count(), 0);
    QCOMPARE(dialogs.texts().size(), 2);
    QVERIFY(w.isVisible());
    QCOMPARE(w.loginFailures(), 0);
    // Every queued answer was used, so exactly the two expected boxes were shown.
    QVERIFY(dialogs.allAnswered());
}

void TestLogin::enterOnFocusedControl_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("loggedIn");
    QTest::addColumn<int>("quit");
    QTest::newRow("password field confirms") << QStringLiteral("ebPass") << 1 << 0;
    QTest::newRow("확인 button") << QStringLiteral("btPass") << 1 << 0;
    QTest::newRow("취소 button cancels") << QStringLiteral("btClose") << 0 << 1;
    // Return on the check box neither logs in nor quits, and it does not toggle through a default
    // button either.
    QTest::newRow("저장 box does nothing") << QStringLiteral("cbSave") << 0 << 0;
}

void TestLogin::enterOnFocusedControl()
{
    QFETCH(QString, control);
    QFETCH(int, loggedIn);
    QFETCH(int, quit);
    TestAppFolder f;
    ScriptedDialogs dialogs;
    TfmPass w(f.dm());
    w.show();
    QSignalSpy in(&w, &TfmPass::loggedIn);
    QSignalSpy out(&w, &TfmPass::quitRequested);
    auto* target = w.findChild<QWidget*>(control);
    QVERIFY(target);
    // Focus is set first so Return reaches that control, as it would for a user.
    target->setFocus();
    QTest::keyClick(target, Qt::Key_Return);
    QCOMPARE(in.count(), loggedIn);
    QCOMPARE(out.count(), quit);
    QVERIFY(dialogs.shown().empty());
}

void TestLogin::savedPasswordNotBase64_data()
{
    QTest::addColumn<QString>("stored");
    QTest::newRow("outside the alphabet") << QStringLiteral("!!!!@@@@");
    QTest::newRow("hangul") << QStringLiteral("가나다라마바");
    // Three characters cannot form a full four-character base64 group.
    QTest::newRow("shorter than a group") << QStringLiteral("Az/");
    // 120 characters go well past the field's 18-byte limit.
    QTest::newRow("longer than the field") << QString(120, u'Q');
}

void TestLogin::savedPasswordNotBase64()
{
    QFETCH(QString, stored);
    TestAppFolder f;
    setStored(f, QStringLiteral("right"));
    IniFile ini(f.settingsPath());
    ini.writeBool(AppSettings::secLogin, AppSettings::keySave, true);
    ini.writeText(AppSettings::secLogin, AppSettings::keyPassword, stored);
    ScriptedDialogs dialogs;
    TfmPass w(f.dm());
    w.show();
    // Meaningless text in the field, cut to the field's limit; it is simply a wrong password.
    QVERIFY(Cp949::byteLength(w.ebPass->text()) <= 18);
    QSignalSpy in(&w, &TfmPass::loggedIn);
    // What the long text decodes to holds characters the settings file cannot keep, and the
    // saved password is to be kept: that is said before the wrong password.
    dialogs.answer(DialogService::Answer::Ok);
    // Only the over-long row raises the extra notice box, which comes before the wrong-password
    // box, so it needs a second answer.
    if (stored.size() > 18)
        dialogs.answer(DialogService::Answer::Ok);
    w.btPass->click();
    QCOMPARE(in.count(), 0);
    QCOMPARE(dialogs.lastText(), QStringLiteral("입력한 암호가 틀립니다."));
    w.ebPass->setText(QStringLiteral("right"));
    w.btPass->click();
    QCOMPARE(in.count(), 1);
    // After the correct login the meaningless saved text is replaced by the encoded "right", since
    // the save box stays checked.
    QCOMPARE(IniFile(f.settingsPath())
                 .readText(AppSettings::secLogin, AppSettings::keyPassword, QString()),
             EncryptLoginPassword(QStringLiteral("right")));
}

void TestLogin::passwordTheSettingsFileCannotHold()
{
    // The character in the middle lies outside the basic plane, which the settings file cannot
    // store.
    const QString password = QStringLiteral("a\U0001F600b");
    TestAppFolder f;
    setStored(f, LoginPassword::hash(password));
    IniFile(f.settingsPath())
        .writeText(AppSettings::secLogin, AppSettings::keyPassword,
                   EncryptLoginPassword(QStringLiteral("old")));
    ScriptedDialogs dialogs;
    TfmPass w(f.dm());
    w.show();
    QSignalSpy in(&w, &TfmPass::loggedIn);
    w.cbSave->setChecked(true);
    w.ebPass->setText(password + u'x');
    // The first click raises two boxes, the cannot-save notice and then the wrong-password box.
    dialogs.answer(DialogService::Answer::Ok).answer(DialogService::Answer::Ok);
    w.btPass->click();
    // The same text again raises only the wrong-password box, because the notice is given once per
    // password.
    dialogs.answer(DialogService::Answer::Ok);
    w.btPass->click();
    const QString notice =
        QStringLiteral("설정 파일에 저장할 수 없는 문자가 암호에 있어 암호를 저장하지 않습니다.");
    // Said once per password, before the check; the wrong password still counts.
    QCOMPARE(dialogs.texts(), QStringList({notice, QStringLiteral("입력한 암호가 틀립니다."),
                                           QStringLiteral("입력한 암호가 틀립니다.")}));
    QCOMPARE(w.loginFailures(), 2);
    // A different text, here the right one, brings the notice back once and then logs in.
    w.ebPass->setText(password);
    dialogs.answer(DialogService::Answer::Ok);
    w.btPass->click();
    QCOMPARE(in.count(), 1);
    QCOMPARE(dialogs.lastText(), notice);
    const IniFile ini(f.settingsPath());
    // The save flag stays set, but the saved password is emptied rather than left as the old
    // "old".
    QCOMPARE(ini.readBool(AppSettings::secLogin, AppSettings::keySave, false), true);
    QCOMPARE(ini.readText(AppSettings::secLogin, AppSettings::keyPassword, QStringLiteral("unset")),
             QString());
}

// A settings file that cannot be written is reported at the first 확인, and the password is
// checked all the same, then and at every later try.
void TestLogin::unwritableSettingsFileIsToldOnce()
{
    TestAppFolder f;
    setStored(f, QStringLiteral("right"));
    // A folder in the settings file's place makes every write to it fail.
    QVERIFY(QDir().mkpath(f.settingsPath())); // a folder where the file should be
    ScriptedDialogs dialogs(ScriptedDialogs::Mode::Strict);
    TfmPass w(f.dm());
    w.show();
    QSignalSpy in(&w, &TfmPass::loggedIn);
    w.cbSave->setChecked(true);
    w.ebPass->setText(QStringLiteral("wrong"));
    // The first click raises the error about the settings file and then the wrong-password box.
    dialogs.answer(DialogService::Answer::Ok).answer(DialogService::Answer::Ok);
    w.btPass->click();
    QCOMPARE(dialogs.texts().size(), 2);
    QCOMPARE(dialogs.shown().front().icon, DialogService::Icon::Error);
    QVERIFY2(dialogs.texts().front().startsWith(QStringLiteral("설정 파일을 저장할 수 없습니다")),
             qPrintable(dialogs.texts().front()));
    QCOMPARE(dialogs.lastText(), QStringLiteral("입력한 암호가 틀립니다."));
    QCOMPARE(w.loginFailures(), 1);

    // The second click raises only the wrong-password box: the write failure is reported once.
    dialogs.answer(DialogService::Answer::Ok);
    w.btPass->click();
    QCOMPARE(dialogs.texts().size(), 3);
    QCOMPARE(dialogs.lastText(), QStringLiteral("입력한 암호가 틀립니다."));

    w.ebPass->setText(QStringLiteral("right"));
    w.btPass->click();
    QCOMPARE(in.count(), 1);
    // The right password logs in with no new box, so the count stays 3.
    QCOMPARE(dialogs.texts().size(), 3);
    QVERIFY(dialogs.allAnswered());
}

namespace {
// Throws from inside event dispatch for QEvent::User, so an exception escapes a handler the way a
// failed query would.
class ThrowingObject : public QObject {
public:
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::User)
            throw std::runtime_error("no such table: Main_Table");
        return QObject::event(e);
    }
};
} // namespace

void TestLogin::uncaughtErrorIsShownAndProgramGoesOn()
{
    QVERIFY(qobject_cast<SodamApplication*>(qApp));
    ScriptedDialogs dialogs;
    dialogs.answer(DialogService::Answer::Ok).answer(DialogService::Answer::Ok);
    ThrowingObject object;
    QEvent event(QEvent::User);
    // SodamApplication catches the exception and sendEvent returns false. The program goes on, so
    // the second send gives the same result and a second box.
    QCOMPARE(QCoreApplication::sendEvent(&object, &event), false);
    QCOMPARE(QCoreApplication::sendEvent(&object, &event), false);
    QCOMPARE(dialogs.texts(), QStringList({QStringLiteral("no such table: Main_Table"),
                                           QStringLiteral("no such table: Main_Table")}));
    QCOMPARE(dialogs.last()->title, QStringLiteral("소담장부"));
    QCOMPARE(dialogs.last()->icon, DialogService::Icon::Error);
}

// The program's own application class, so errors that escape a handler reach the error box.
int main(int argc, char* argv[])
{
    // QTest::qExec is called here instead of using QTEST_MAIN, so that this application class is
    // the one created rather than a plain QApplication.
    SodamApplication app(argc, argv);
    TestLogin test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_login.moc"
