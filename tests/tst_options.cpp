/*
 * Tests the options logic without a GUI: the password-change check and store, and the money-format
 * setting kept in the settings file. Password rows go through PasswordChange::check; store writes
 * into Pass_Table of a TestAppFolder, and storedPasswords reads it back. Money-format tests change
 * the process-wide format through SetMoneyFormat and MoneyFormatSetting::apply, so cleanup puts it
 * back to 0 after every test.
 */
#include "app/AppSettings.h"
#include "app/IniFile.h"
#include "app/LoginPassword.h"
#include "maintenance/MoneyFormatSetting.h"
#include "maintenance/PasswordChange.h"
#include "store/Database.h"
#include "store/Presentation.h"
#include "support/TestAppFolder.h"

#include <QDir>
#include <QFile>
#include <QtTest>
#include <stdexcept>

namespace {

// Builds a QString from a UTF-16 literal so the Hangul texts below keep their exact characters.
QString s(const char16_t* text)
{
    return QString::fromUtf16(text);
}

// Returns every Pass value in Pass_Table, so a test can count rows as well as inspect the stored
// text.
QStringList storedPasswords(TestAppFolder& f)
{
    Query q(f.dm().cnData);
    q.setSql(QStringLiteral("select Pass from Pass_Table"));
    q.open();
    QStringList rows;
    for (q.first(); !q.eof(); q.next())
        rows << q.text(QStringLiteral("Pass"));
    return rows;
}

} // namespace

class TestOptions : public QObject {
    Q_OBJECT

private slots:
    // Tests may leave the shared money format at 1; resetting it here keeps each test independent
    // of the one before.
    void cleanup() { SetMoneyFormat(0); }
    void passwordCheck_data();
    void passwordCheck();
    void storedAsTheLoginsHashInOneRow();
    void failedInsertKeepsTheOldPassword();
    void moneyFormatStoredAndApplied_data();
    void moneyFormatStoredAndApplied();
    void storedMoneyFormatAsTheListShowsIt_data();
    void storedMoneyFormatAsTheListShowsIt();
    void failedSettingsWriteChangesNothing();
};

void TestOptions::passwordCheck_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("repeated");
    QTest::addColumn<QString>("begins"); // the refusal's text begins so; empty when accepted
    QTest::addColumn<bool>("notice");    // shown as a notice, not a plain box
    const QString missing = s(u"입력하지 않은 곳이 있습니다");
    const QString mismatch = s(u"입력한 암호가 서로 맞지 않습니다.");
    const QString tooLong = s(u"암호는 18바이트까지");
    QTest::newRow("both empty") << QString() << QString() << missing << false;
    QTest::newRow("first empty") << QString() << s(u"abc") << missing << false;
    QTest::newRow("second empty") << s(u"abc") << QString() << missing << false;
    QTest::newRow("letter case differs") << s(u"Secret") << s(u"secret") << mismatch << true;
    QTest::newRow("equal") << s(u"Secret1") << s(u"Secret1") << QString() << false;
    // Eighteen ASCII letters are 18 bytes, the accepted maximum; the 19- and 20-byte rows below
    // are refused as notices.
    QTest::newRow("18 bytes, the login's limit")
        << QString(18, u'k') << QString(18, u'k') << QString() << false;
    // Nine Hangul syllables take two CP949 bytes each, 18 bytes in all, so they pass although the
    // string has only 9 characters.
    QTest::newRow("9 syllables") << s(u"가나다라마바사아자") << s(u"가나다라마바사아자")
                                 << QString() << false;
    QTest::newRow("19 bytes") << QString(19, u'k') << QString(19, u'k') << tooLong << true;
    QTest::newRow("20 bytes") << QString(20, u'k') << QString(20, u'k') << tooLong << true;
    // The emoji has no CP949 code, so the password could not be written to the settings file and
    // is refused.
    QTest::newRow("not in CP949") << s(u"pass\U0001F511") << s(u"pass\U0001F511")
                                  << s(u"설정 파일에 저장할 수 없는 문자") << true;
}

void TestOptions::passwordCheck()
{
    QFETCH(QString, password);
    QFETCH(QString, repeated);
    QFETCH(QString, begins);
    QFETCH(bool, notice);
    const Refusal refusal = PasswordChange::check(password, repeated);
    // A refusal converts to true; an empty begins column marks the rows that must pass.
    QCOMPARE(bool(refusal), !begins.isEmpty());
    // Every string starts with the empty string, so accepted rows pass this line trivially; on
    // failure the actual message is printed.
    QVERIFY2(refusal.message.startsWith(begins), qPrintable(refusal.message));
    if (refusal)
        QCOMPARE(refusal.box == Refusal::Box::Notice, notice);
}

void TestOptions::storedAsTheLoginsHashInOneRow()
{
    TestAppFolder f;
    QVERIFY(f.isValid());
    // Two earlier rows show that store replaces all old passwords and leaves exactly one row.
    f.exec(QStringLiteral("insert into Pass_Table (Pass) values ('old')"));
    f.exec(QStringLiteral("insert into Pass_Table (Pass) values ('older')"));
    PasswordChange::store(f.dm(), s(u"새암호Abc"));
    const QStringList rows = storedPasswords(f);
    QCOMPARE(rows.size(), 1);
    // The row holds a hash, not the text: it must match the new password exactly, reject a
    // different letter case and reject the old value.
    QVERIFY(LoginPassword::isHash(rows[0]));
    QVERIFY(!rows[0].contains(s(u"새암호Abc")));
    QVERIFY(LoginPassword::matches(rows[0], s(u"새암호Abc")));
    QVERIFY(!LoginPassword::matches(rows[0], s(u"새암호abc")));
    QVERIFY(!LoginPassword::matches(rows[0], s(u"old")));
}

void TestOptions::failedInsertKeepsTheOldPassword()
{
    TestAppFolder f;
    QVERIFY(f.isValid());
    const QString old = LoginPassword::hash(s(u"old"));
    Query q(f.dm().cnData);
    q.setSql(QStringLiteral("insert into Pass_Table (Pass) values (:p)"));
    q.setText(QStringLiteral("p"), old);
    q.exec();
    // The trigger makes every insert into Pass_Table fail; store must throw StoreError and the
    // earlier hash must still be the only row, so old rows are not lost when the write fails.
    f.exec(QStringLiteral("create trigger refuse before insert on Pass_Table "
                          "begin select raise(abort, 'disk full'); end"));
    QVERIFY_THROWS_EXCEPTION(StoreError, PasswordChange::store(f.dm(), s(u"new")));
    QCOMPARE(storedPasswords(f), QStringList{old});
}

void TestOptions::moneyFormatStoredAndApplied_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("shown");
    QTest::newRow("whole units") << 0 << s(u"1,234,567");
    QTest::newRow("two decimals") << 1 << s(u"1,234,567.00");
}

void TestOptions::moneyFormatStoredAndApplied()
{
    QFETCH(int, index);
    QFETCH(QString, shown);
    TestAppFolder f;
    QVERIFY(f.isValid());
    // Starting from the other format proves apply changed it: index 0 starts at 1 and index 1
    // starts at 0.
    SetMoneyFormat(1 - index);
    MoneyFormatSetting::apply(index);
    QCOMPARE(MoneyFormat(), index);
    // 1234567 is shown without decimals under format 0 and with .00 under format 1.
    QCOMPARE(FormatMoney(1234567), shown);
    // apply also writes the index as text under that section and key; the default "none" would
    // come back if nothing was written.
    QCOMPARE(IniFile(AppSettings::filePath()).readText(s(u"설정"), s(u"화폐"), s(u"none")),
             QString::number(index));
    QCOMPARE(MoneyFormatSetting::storedIndex(), index);
}

void TestOptions::storedMoneyFormatAsTheListShowsIt_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("index");
    QTest::newRow("missing") << QString() << 0;
    QTest::newRow("0") << s(u"0") << 0;
    QTest::newRow("1") << s(u"1") << 1;
    // A stored 2 is shown as the two-decimal entry, index 1, and text that is not a number falls
    // back to index 0.
    QTest::newRow("2 shows two decimals") << s(u"2") << 1;
    QTest::newRow("not a number") << s(u"x") << 0;
}

void TestOptions::storedMoneyFormatAsTheListShowsIt()
{
    QFETCH(QString, stored);
    QFETCH(int, index);
    TestAppFolder f;
    QVERIFY(f.isValid());
    // A null value leaves the key unwritten, which is the missing case.
    if (!stored.isNull())
        IniFile(AppSettings::filePath()).writeText(s(u"설정"), s(u"화폐"), stored);
    QCOMPARE(MoneyFormatSetting::storedIndex(), index);
}

void TestOptions::failedSettingsWriteChangesNothing()
{
    TestAppFolder f;
    QVERIFY(f.isValid());
    // A folder where the settings file belongs: the write cannot replace it.
    QVERIFY(QDir(f.path()).mkdir(s(u"설정.ini")));
    SetMoneyFormat(0);
    // apply throws when the file cannot be replaced, and the in-memory format must stay 0
    // afterwards.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, MoneyFormatSetting::apply(1));
    QCOMPARE(MoneyFormat(), 0);
}

QTEST_GUILESS_MAIN(TestOptions)
#include "tst_options.moc"
