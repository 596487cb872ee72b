/*
 * Drives the backup, FTP, compaction and reset windows through their named controls while a main
 * window is open, answering their dialogs from a script, and checks both the files on disk and
 * what the main window shows afterwards. Each test builds a Fixture, which pins today's date,
 * opens the main window on a test app folder and opens maintenance windows over it; its destructor
 * clears the pinned clock. Answers must be queued with answer() or answerFile() before the click
 * that raises the dialog, in the order the dialogs appear, and many tests end by checking
 * allAnswered(). A control that cannot be found by name aborts the whole run.
 */
#include "app/AppSettings.h"
#include "app/IniFile.h"
#include "ledger/TfmMain.h"
#include "maintenance/AutoBackup.h"
#include "maintenance/BackupArchive.h"
#include "maintenance/BackupJobs.h"
#include "maintenance/MaintenancePaths.h"
#include "maintenance/SafetyCopy.h"
#include "maintenance/TfmBackup.h"
#include "maintenance/TfmCompact.h"
#include "maintenance/TfmDelAll.h"
#include "maintenance/TfmFtp.h"
#include "store/Today.h"
#include "support/FtpTestServer.h"
#include "support/MaintenanceFixtures.h"
#include "support/ScriptedDialogs.h"
#include "support/TestAppFolder.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

using namespace MaintenancePaths;
using Answer = DialogService::Answer;

namespace {

// Searches all descendants by object name, since findChild is recursive by default. A missing
// control ends the run with qFatal instead of returning null, so callers can dereference the
// result directly and a wrong name is reported by name.
template <typename T> T* child(QWidget& w, const char* name)
{
    T* found = w.findChild<T*>(QString::fromLatin1(name));
    if (!found)
        qFatal("no control %s", name);
    return found;
}

// Going through QAbstractButton lets push buttons, tool buttons and check boxes all be clicked.
// click() runs the handler synchronously, so the tests can read dialog texts and file state as
// soon as it returns.
void click(QWidget& w, const char* name)
{
    child<QAbstractButton>(w, name)->click();
}

// The main window on February 2007 and a window of maintenance opened over it.
struct Fixture {
    TestAppFolder f;
    // Strict mode is used for every test, so each click that raises a dialog needs an answer
    // queued before it.
    ScriptedDialogs dialogs{ScriptedDialogs::Mode::Strict};
    // Members are destroyed in reverse order, so the main window goes before the dialogs and the
    // test folder.
    std::unique_ptr<TfmMain> main;

    Fixture()
    {
        // The date is pinned before the main window is built, so archive names such as
        // 2007-02-19.zip come from this date.
        SetToday(QDate(2007, 2, 19));
        main = std::make_unique<TfmMain>(f.dm());
        main->show();
    }
    ~Fixture()
    {
        // Clears the date pinned here and the time pinned by snapshotsAreListedBesideTheArchives,
        // so neither carries into the next test.
        SetToday(QDate());
        SetNow(QDateTime());
    }

    template <class W> W& open()
    {
        // The window is made with new and only a reference is returned. Nothing here deletes it,
        // so tests use it only while the fixture lives. It is shown so that isVisible checks on
        // its buttons reflect the current tab.
        auto* window = new W(f.dm(), *main);
        window->show();
        return *window;
    }
    // What the main window shows of the data: its entry count and first recent memo.
    QString shownCount() { return child<QLabel>(*main, "StatusCount")->text(); }
    QString shownMemo() { return child<QLabel>(*main, "lbMemo1")->text(); }
    // Rows changed behind the main window's back, so only a reload shows them.
    void addUnseen(int entries) { addEntries(f, entries, QStringLiteral("몰래")); }
};

QString count(int n)
{
    // Builds the exact StatusCount label text, including the leading space. For example, count(7)
    // is the text the main window shows for seven entries.
    return QStringLiteral(" 총자료수: %1개").arg(n);
}

void selectArchive(QWidget& backup, const QString& name)
{
    // The archive list and the restore and delete buttons are on the second tab, so it is selected
    // before searching the list.
    child<QTabWidget>(backup, "PageControl1")->setCurrentIndex(1);
    auto* list = child<QListWidget>(backup, "FileListBox");
    const QList<QListWidgetItem*> found = list->findItems(name, Qt::MatchExactly);
    // Exactly one match is required. A name listed twice or not at all aborts the run instead of
    // selecting the wrong row.
    if (found.size() != 1)
        qFatal("no archive %s", qPrintable(name));
    list->setCurrentItem(found.first());
}

} // namespace

// Each private slot is one QtTest case. A slot ending in _data supplies the rows for the slot of
// the same name without that suffix.
class TestMaintenanceWindows : public QObject {
    Q_OBJECT

private slots:
    void backupWindowPacksIntoTheBackupFolder();
    void restoreShowsTheRestoredDataInTheMainWindow();
    void restoreRefusals();
    void damagedArchiveIsReportedAndChangesNothing();
    void refusedArchiveIsReportedAndChangesNothing_data();
    void refusedArchiveIsReportedAndChangesNothing();
    void backupFolderThatCannotBeMadeIsReported_data();
    void backupFolderThatCannotBeMadeIsReported();
    void archiveIsDeletedAfterConfirmation();
    void snapshotsAreListedBesideTheArchives();
    void pickedFolderReplacesTheBackupPath();
    void downloadShowsTheServerDataInTheMainWindow();
    void uploadAndItsStatus();
    void ftpFailuresAreReported();
    void serverFieldTakesSchemeAndPort();
    void ftpSettingsAreReadOnShowAndWrittenByClose();
    void portFieldTakesDigitsOnly();
    void compactionShowsTheDataInTheMainWindow();
    void compactionLeftoverReportsAndReconnects();
    void resetShowsEmptyDataInTheMainWindow();
};

void TestMaintenanceWindows::backupWindowPacksIntoTheBackupFolder()
{
    Fixture x;
    auto& w = x.open<TfmBackup>();
    QCOMPARE(w.objectName(), QStringLiteral("fmBackup"));
    QCOMPARE(w.windowTitle(), QStringLiteral("백업/복구"));
    QCOMPARE(w.size(), QSize(322, 236));
    QCOMPARE(child<QLineEdit>(w, "ebData")->text(), dataFolder());
    QCOMPARE(child<QLineEdit>(w, "ebBackup")->text(), backupFolder());
    // Opening the window on its own is enough to make the work folder exist.
    QVERIFY(QDir(workFolder()).exists());
    QVERIFY(child<QPushButton>(w, "btBackup")->isVisible());
    QVERIFY(!child<QPushButton>(w, "btRestore")->isVisible());
    QVERIFY(!child<QPushButton>(w, "btDel")->isVisible());

    // No backup folder yet: it is made, and the user presses again.
    x.dialogs.answer(Answer::Ok);
    // The first press finds no backup folder, creates it and writes no archive, as the empty list
    // below confirms. Only the second press writes one.
    click(w, "btBackup");
    QCOMPARE(x.dialogs.lastText(),
             QStringLiteral(
                 "백업폴더가 존재하지 않아서 새로 만들었습니다\r\n백업을 다시 시도해 주십시오"));
    QVERIFY(QDir(backupFolder()).exists());
    QCOMPARE(BackupArchive::list(backupFolder()), QStringList());

    x.dialogs.answer(Answer::Ok);
    click(w, "btBackup");
    QCOMPARE(x.dialogs.lastText(), QStringLiteral("백업이 완료되었습니다"));
    QCOMPARE(x.dialogs.last()->title, QStringLiteral("알림"));
    // The archive is named after the pinned date, and BackupArchive::list returns bare file names.
    QCOMPARE(BackupArchive::list(backupFolder()), QStringList{QStringLiteral("2007-02-19.zip")});
    // The progress bar is back at zero once the backup has finished.
    QCOMPARE(child<QProgressBar>(w, "ProgressBar")->value(), 0);
    QVERIFY(x.dialogs.allAnswered());
}

void TestMaintenanceWindows::restoreShowsTheRestoredDataInTheMainWindow()
{
    Fixture x;
    addEntries(x.f, 2, QStringLiteral("백업된"));
    addMemoRow(x.f, QStringLiteral("백업된 메모"));
    QDir().mkpath(backupFolder());
    // The archive made for the 18th holds the two entries and the memo. Five more entries are then
    // added and the memos deleted, so the live data differs from the archive.
    BackupDataFiles(BackupArchive::pathIn(backupFolder(), QDate(2007, 2, 18)), {});
    addEntries(x.f, 5, QStringLiteral("나중"));
    x.f.execMemo(QStringLiteral("delete from Memo_Table"));
    // These signals make the main window refresh, so it shows 2 + 5 = 7 entries before the
    // restore.
    emit x.f.dm().changes.entriesChanged();
    emit x.f.dm().changes.memosChanged();
    QCOMPARE(x.shownCount(), count(7));

    auto& w = x.open<TfmBackup>();
    selectArchive(w, QStringLiteral("2007-02-18.zip"));
    QVERIFY(child<QPushButton>(w, "btRestore")->isVisible());
    QVERIFY(child<QPushButton>(w, "btDel")->isVisible());
    QVERIFY(!child<QPushButton>(w, "btBackup")->isVisible());
    // One answer is for the confirmation question and one is for the completion notice.
    x.dialogs.answer(Answer::Ok).answer(Answer::Ok);
    click(w, "btRestore");

    QCOMPARE(x.dialogs.texts(),
             (QStringList{QStringLiteral("선택한 파일로 복구하겠습니까?"),
                          QStringLiteral("선택한 자료로 복구가 완료되었습니다")}));
    // The main window shows the archive's two entries and its memo without any emit here, so the
    // restore itself must tell the window to reload.
    QCOMPARE(x.shownCount(), count(2));
    QVERIFY(x.shownMemo().contains(QStringLiteral("백업된 메모")));
}

void TestMaintenanceWindows::restoreRefusals()
{
    Fixture x;
    auto& w = x.open<TfmBackup>();
    // There is no backup folder yet, so pressing restore on the second tab is refused.
    child<QTabWidget>(w, "PageControl1")->setCurrentIndex(1);
    x.dialogs.answer(Answer::Ok);
    click(w, "btRestore");
    QCOMPARE(x.dialogs.lastText(),
             QStringLiteral("백업폴더가 존재하지 않습니다\r\n복구작업을 실행할 수 없습니다"));

    QDir().mkpath(backupFolder());
    BackupDataFiles(BackupArchive::pathIn(backupFolder(), QDate(2007, 2, 18)), {});
    // Leaving the tab and coming back makes the list show the new archive, but nothing is
    // selected, so the restore asks for a selection.
    child<QTabWidget>(w, "PageControl1")->setCurrentIndex(0);
    child<QTabWidget>(w, "PageControl1")->setCurrentIndex(1);
    x.dialogs.answer(Answer::Ok);
    click(w, "btRestore");
    QCOMPARE(x.dialogs.lastText(), QStringLiteral("백업파일을 선택해 주세요"));

    // Three rows are added without telling the main window. After the confirmation is cancelled,
    // the count must still be exactly these three, which shows nothing was restored.
    x.addUnseen(3);
    selectArchive(w, QStringLiteral("2007-02-18.zip"));
    x.dialogs.answer(Answer::Cancel);
    click(w, "btRestore");
    QCOMPARE(x.f.scalar(QStringLiteral("select count(*) as v from Main_Table")),
             QStringLiteral("3"));
    QVERIFY(x.dialogs.allAnswered());
}

void TestMaintenanceWindows::damagedArchiveIsReportedAndChangesNothing()
{
    Fixture x;
    QDir().mkpath(backupFolder());
    // The archive's Jb-Data.mdb entry is 9000 bytes of 'x' rather than real data.
    QVERIFY(writeZipWithPython(backupFolder() + QStringLiteral("2007-02-01.zip"),
                               {{QStringLiteral("Jb-Data.mdb"), QByteArray(9000, 'x')}}));
    addEntries(x.f, 4, QStringLiteral("남을"));
    // A byte copy of the live data file is taken here and compared after the failed restore to
    // prove the file was not touched.
    const QByteArray before = fileBytes(x.f.file(QStringLiteral("Data/Jb-Data.mdb")));
    auto& w = x.open<TfmBackup>();
    selectArchive(w, QStringLiteral("2007-02-01.zip"));
    x.dialogs.answer(Answer::Ok).answer(Answer::Ok);
    click(w, "btRestore");

    // Only the opening of the error text is fixed. The rest of the message is not checked.
    QVERIFY2(x.dialogs.lastText().startsWith(QStringLiteral("복구하지 못했습니다\r\nJb-Data.mdb")),
             qPrintable(x.dialogs.lastText()));
    QCOMPARE(x.dialogs.last()->icon, DialogService::Icon::Error);
    QCOMPARE(fileBytes(x.f.file(QStringLiteral("Data/Jb-Data.mdb"))), before);
    // The four entries were added without telling the main window, so seeing four here means it
    // reloaded even though the restore failed.
    QCOMPARE(x.shownCount(), count(4));
}

// An archive the restore refuses: the user is told why and that nothing was restored.
void TestMaintenanceWindows::refusedArchiveIsReportedAndChangesNothing_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<qint64>("declared");
    QTest::addColumn<QString>("reason");
    // The archive has no entry with either data-file name, so nothing is restored.
    QTest::newRow("no data file")
        << QStringLiteral("readme.txt") << qint64(-1)
        << QStringLiteral("2007-02-01.zip에는 소담장부의 자료파일(Jb-Data.mdb, Mm-Data.mdb)이 "
                          "없어 아무것도 복구하지 않았습니다");
    // The archive's list records 100 bytes for the entry, but the entry holds 1 MiB, so extraction
    // has to stop.
    QTest::newRow("entry larger than it says")
        << QStringLiteral("Jb-Data.mdb") << qint64(100)
        << QStringLiteral("2007-02-01.zip: Jb-Data.mdb이(가) 목록에 적힌 크기(100바이트)보다 "
                          "길어 풀기를 멈췄습니다\r\n자료파일은 바뀌지 않았습니다");
}

void TestMaintenanceWindows::refusedArchiveIsReportedAndChangesNothing()
{
    QFETCH(QString, entry);
    QFETCH(qint64, declared);
    QFETCH(QString, reason);
    Fixture x;
    QDir().mkpath(backupFolder());
    QVERIFY(writeZipWithPython(backupFolder() + QStringLiteral("2007-02-01.zip"),
                               {{entry, QByteArray(1 << 20, '\0')}}, declared));
    addEntries(x.f, 4, QStringLiteral("남을"));
    const QByteArray before = fileBytes(x.f.file(QStringLiteral("Data/Jb-Data.mdb")));
    auto& w = x.open<TfmBackup>();
    selectArchive(w, QStringLiteral("2007-02-01.zip"));
    x.dialogs.answer(Answer::Ok).answer(Answer::Ok);
    click(w, "btRestore");

    // The whole text is compared: the fixed first line followed by the row's reason.
    QCOMPARE(x.dialogs.lastText(), QStringLiteral("복구하지 못했습니다\r\n") + reason);
    QCOMPARE(x.dialogs.last()->icon, DialogService::Icon::Error);
    QCOMPARE(fileBytes(x.f.file(QStringLiteral("Data/Jb-Data.mdb"))), before);
    QCOMPARE(x.shownCount(), count(4));
    // The progress bar is back at zero after the refusal as well.
    QCOMPARE(child<QProgressBar>(w, "ProgressBar")->value(), 0);
}

void TestMaintenanceWindows::backupFolderThatCannotBeMadeIsReported_data()
{
    QTest::addColumn<QString>("inTheWay"); // a file where the folder or a parent should be
    QTest::addColumn<QString>("picked");   // empty: the default backup folder
    // A file named Backup sits where the default backup folder would be created.
    QTest::newRow("file of the folder's name") << QStringLiteral("Backup") << QString();
    // A file named elsewhere blocks the picked folder elsewhere/backups at its parent.
    QTest::newRow("file in place of a parent")
        << QStringLiteral("elsewhere") << QStringLiteral("elsewhere/backups");
}

void TestMaintenanceWindows::backupFolderThatCannotBeMadeIsReported()
{
    QFETCH(QString, inTheWay);
    QFETCH(QString, picked);
    Fixture x;
    writeBytes(x.f.file(inTheWay), "a file, not a folder");
    auto& w = x.open<TfmBackup>();
    // This runs only for a picked path. The folder dialog is answered and SpeedButton1 puts the
    // result into ebBackup.
    if (!picked.isEmpty()) {
        x.dialogs.answerFile(x.f.file(picked));
        click(w, "SpeedButton1");
    }
    // The folder is read back from ebBackup, so the expected message uses exactly the path the
    // window holds.
    const QString folder = child<QLineEdit>(w, "ebBackup")->text();
    x.dialogs.answer(Answer::Ok);
    click(w, "btBackup");

    QCOMPARE(x.dialogs.lastText(),
             QStringLiteral("백업폴더가 존재하지 않는데 새로 만들지 못했습니다\r\n%1\r\n"
                            "(경로에 같은 이름의 파일이 있습니다)")
                 .arg(folder));
    QCOMPARE(x.dialogs.last()->icon, DialogService::Icon::Error);
    // The file that blocked the folder must still hold its original bytes.
    QCOMPARE(fileBytes(x.f.file(inTheWay)), QByteArray("a file, not a folder"));
    QVERIFY(x.dialogs.allAnswered());
}

void TestMaintenanceWindows::archiveIsDeletedAfterConfirmation()
{
    Fixture x;
    QDir().mkpath(backupFolder());
    // Three-byte files with .zip names are enough here, because listing and deleting go only by
    // name.
    for (const char* name : {"2007-02-01.zip", "2007-02-02.zip"})
        writeBytes(backupFolder() + QString::fromLatin1(name), "zip");
    auto& w = x.open<TfmBackup>();
    child<QTabWidget>(w, "PageControl1")->setCurrentIndex(1);
    x.dialogs.answer(Answer::Ok);
    // With nothing selected, the delete button asks for a selection first.
    click(w, "btDel");
    QCOMPARE(x.dialogs.lastText(), QStringLiteral("삭제할 파일을 선택해 주십시오"));

    selectArchive(w, QStringLiteral("2007-02-01.zip"));
    x.dialogs.answer(Answer::Ok);
    // A single Ok answers the confirmation. The last text is that question, so no completion
    // notice follows.
    click(w, "btDel");
    QCOMPARE(x.dialogs.lastText(), QStringLiteral("선택한 파일을 삭제하겠습니까?"));
    // The list drops the deleted row at once, and the folder keeps only the other archive.
    QCOMPARE(child<QListWidget>(w, "FileListBox")->count(), 1);
    QCOMPARE(BackupArchive::list(backupFolder()), QStringList{QStringLiteral("2007-02-02.zip")});
}

// The snapshots written when the program ended are listed after the archives of the backup
// folder, and restored and deleted like them.
void TestMaintenanceWindows::snapshotsAreListedBesideTheArchives()
{
    Fixture x;
    // The pinned time 09:31 on the 19th appears in the label of the copy the restore keeps below.
    SetNow(QDateTime(QDate(2007, 2, 19), QTime(9, 31)));
    addEntries(x.f, 2, QStringLiteral("첫날"));
    const AutoBackup snapshots;
    // This writes a snapshot of 2 entries dated the 17th. The next run writes one of 2 + 3 = 5
    // entries dated the 18th.
    snapshots.run(QDate(2007, 2, 17));
    addEntries(x.f, 3, QStringLiteral("둘째날"));
    snapshots.run(QDate(2007, 2, 18));
    QDir().mkpath(backupFolder());
    BackupDataFiles(BackupArchive::pathIn(backupFolder(), QDate(2007, 2, 19)), {});
    // Four rows are added without telling the main window, which brings the live data to 2 + 3 + 4
    // = 9 entries.
    x.addUnseen(4);

    auto& w = x.open<TfmBackup>();
    child<QTabWidget>(w, "PageControl1")->setCurrentIndex(1);
    auto* list = child<QListWidget>(w, "FileListBox");
    QStringList shown;
    for (int i = 0; i < list->count(); ++i)
        shown << list->item(i)->text();
    // The backup folder's archive comes first, followed by the snapshots, each marked with the
    // [자동] prefix.
    QCOMPARE(shown,
             (QStringList{QStringLiteral("2007-02-19.zip"), QStringLiteral("[자동] 2007-02-17.zip"),
                          QStringLiteral("[자동] 2007-02-18.zip")}));

    selectArchive(w, QStringLiteral("[자동] 2007-02-17.zip"));
    x.dialogs.answer(Answer::Ok).answer(Answer::Ok);
    click(w, "btRestore");
    QCOMPARE(x.dialogs.lastText(), QStringLiteral("선택한 자료로 복구가 완료되었습니다"));
    // Restoring the snapshot of the 17th brings the main window to its 2 entries.
    QCOMPARE(x.shownCount(), count(2));

    selectArchive(w, QStringLiteral("[자동] 2007-02-18.zip"));
    x.dialogs.answer(Answer::Ok);
    click(w, "btDel");
    // Deleting the row for the 18th removes that snapshot, so snapshots() holds only the 17th.
    QCOMPARE(snapshots.snapshots(), QStringList{QStringLiteral("2007-02-17.zip")});
    // The restore kept what it replaced, listed under when and before what.
    shown.clear();
    for (int i = 0; i < list->count(); ++i)
        shown << list->item(i)->text();
    // The copy kept by the restore is labelled with the pinned time, 2007-02-19 09:31. It holds
    // the 9 entries that were live when the restore ran.
    QCOMPARE(shown,
             (QStringList{QStringLiteral("2007-02-19.zip"), QStringLiteral("[자동] 2007-02-17.zip"),
                          QStringLiteral("[자동] 2007-02-19 09:31 복구전")}));
    selectArchive(w, QStringLiteral("[자동] 2007-02-19 09:31 복구전"));
    x.dialogs.answer(Answer::Ok).answer(Answer::Ok);
    click(w, "btRestore");
    QCOMPARE(x.dialogs.lastText(), QStringLiteral("선택한 자료로 복구가 완료되었습니다"));
    // Restoring that copy brings back all 2 + 3 + 4 = 9 entries.
    QCOMPARE(x.shownCount(), count(9));

    // Picking the snapshots' own folder lists each of them once.
    x.dialogs.answerFile(snapshots.folder());
    // Once the snapshot folder is the backup folder, its first file is listed as a plain archive
    // without the prefix. A tab round-trip refreshes the list before its three rows are counted.
    click(w, "SpeedButton1");
    child<QTabWidget>(w, "PageControl1")->setCurrentIndex(0);
    child<QTabWidget>(w, "PageControl1")->setCurrentIndex(1);
    QCOMPARE(list->count(), 3);
    QCOMPARE(list->item(0)->text(), QStringLiteral("2007-02-17.zip"));
    QVERIFY(x.dialogs.allAnswered());
}

void TestMaintenanceWindows::pickedFolderReplacesTheBackupPath()
{
    Fixture x;
    auto& w = x.open<TfmBackup>();
    const QString picked = x.f.file(QStringLiteral("elsewhere"));
    QDir().mkpath(picked);
    // The answer has a trailing slash, and ebBackup must show the path without it.
    x.dialogs.answerFile(picked + u'/');
    click(w, "SpeedButton1");
    QCOMPARE(x.dialogs.last()->title, QStringLiteral("백업폴더를 선택하세요"));
    QCOMPARE(child<QLineEdit>(w, "ebBackup")->text(), picked);
    // An empty answer, as from a cancelled picker, leaves ebBackup unchanged.
    x.dialogs.answerFile(QString());
    click(w, "SpeedButton1");
    QCOMPARE(child<QLineEdit>(w, "ebBackup")->text(), picked);

    x.dialogs.answer(Answer::Ok);
    click(w, "btBackup");
    // The backup is written into the picked folder and is named after the pinned date.
    QCOMPARE(BackupArchive::list(picked), QStringList{QStringLiteral("2007-02-19.zip")});
}

void TestMaintenanceWindows::downloadShowsTheServerDataInTheMainWindow()
{
    Fixture x;
    FtpTestServer server;
    // Sodam-Ledger is the server folder the data files are fetched from here and uploaded to in
    // later tests.
    QDir(server.root()).mkpath(QStringLiteral("Sodam-Ledger"));
    {
        // The server's files: this folder's data with 9 entries and one memo.
        addEntries(x.f, 9, QStringLiteral("서버"));
        addMemoRow(x.f, QStringLiteral("서버 메모"));
        // This folder's data, with 9 entries and a memo, is copied to the server. The local tables
        // are then emptied, so a successful download shows as the count going from 0 to 9.
        for (const QString& name : dataFileNames())
            QFile::copy(dataFolder() + name, server.file(QStringLiteral("Sodam-Ledger/") + name));
        x.f.exec(QStringLiteral("delete from Main_Table"));
        x.f.execMemo(QStringLiteral("delete from Memo_Table"));
        emit x.f.dm().changes.filesReopened();
    }
    QCOMPARE(x.shownCount(), count(0));
    // The FTP settings are written before the window opens, so the window picks them up when
    // shown. The password is stored empty and typed into ebPasswd instead.
    IniFile ini(AppSettings::filePath());
    ini.writeText(AppSettings::secFtp, AppSettings::keyServer, QStringLiteral("127.0.0.1"));
    ini.writeText(AppSettings::secFtp, AppSettings::keyPort, QString::number(server.port()));
    ini.writeText(AppSettings::secFtp, AppSettings::keyUser, FtpTestServer::user);
    ini.writeText(AppSettings::secFtp, AppSettings::keyPassword, QString());
    ini.writeBool(AppSettings::secFtp, AppSettings::keyPassive, true);

    const QString remoteLedger = server.file(QStringLiteral("Sodam-Ledger/Jb-Data.mdb"));
    {
        QFile file(remoteLedger);
        QVERIFY(file.open(QIODevice::ReadWrite));
        // A fixed modification time lets the question be matched to the minute.
        QVERIFY(file.setFileTime(QDateTime(QDate(2007, 2, 18), QTime(10, 20)),
                                 QFileDevice::FileModificationTime));
    }
    // The server line gives the time as yyyy-MM-dd HH:mm and the size with Korean digit grouping,
    // for example 12,288 for 12288 bytes.
    const QString serverLine =
        QStringLiteral("    서버: 2007-02-18 10:20, %1 바이트")
            .arg(QLocale(QLocale::Korean).toString(QFileInfo(remoteLedger).size()));
    const QFileInfo local(dataFolder() + ledgerName);
    const QString localLine =
        QStringLiteral("    이 컴퓨터: %1, %2 바이트")
            .arg(local.lastModified().toString(QStringLiteral("yyyy-MM-dd HH:mm")),
                 QLocale(QLocale::Korean).toString(local.size()));
    const QByteArray localBefore = fileBytes(dataFolder() + ledgerName);

    // Asked first; cancelling fetches nothing and keeps nothing.
    auto& w = x.open<TfmFtp>();
    child<QLineEdit>(w, "ebPasswd")->setText(FtpTestServer::password);
    // Cancelling must leave the data file, the main window, the work folder and the safety copies
    // exactly as they were.
    x.dialogs.answer(Answer::Cancel);
    click(w, "btDownLoad");
    const QString question = x.dialogs.lastText();
    // The question lists each data file with its server and local time and size, and it names the
    // automatic backup folder in native separators.
    QVERIFY2(question.contains(QStringLiteral("\r\nJb-Data.mdb\r\n") + serverLine +
                               QStringLiteral("\r\n") + localLine),
             qPrintable(question));
    QVERIFY2(question.contains(QStringLiteral("\r\nMm-Data.mdb\r\n    서버: ")),
             qPrintable(question));
    QVERIFY2(question.contains(QDir::toNativeSeparators(AutoBackup::defaultFolder())),
             qPrintable(question));
    QCOMPARE(child<QLabel>(w, "StatusText")->text(), QStringLiteral("대기중..."));
    QCOMPARE(fileBytes(dataFolder() + ledgerName), localBefore);
    QCOMPARE(x.shownCount(), count(0));
    QCOMPARE(QDir(workFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    QCOMPARE(SafetyCopy().copies(), QStringList());

    x.dialogs.answer(Answer::Ok);
    // Once confirmed, the main window shows the server's 9 entries and memo, and exactly one
    // safety copy has been made.
    click(w, "btDownLoad");
    QCOMPARE(child<QLabel>(w, "StatusText")->text(), QStringLiteral("다운로드 완료..."));
    QCOMPARE(x.shownCount(), count(9));
    QVERIFY(x.shownMemo().contains(QStringLiteral("서버 메모")));
    QCOMPARE(SafetyCopy().copies().size(), 1);
    QVERIFY(x.dialogs.allAnswered());
}

void TestMaintenanceWindows::uploadAndItsStatus()
{
    Fixture x;
    addEntries(x.f, 3, QStringLiteral("올림"));
    FtpTestServer server;
    auto& w = x.open<TfmFtp>();
    QCOMPARE(w.size(), QSize(282, 198));
    QCOMPARE(child<QLabel>(w, "StatusText")->text(), QStringLiteral("대기중..."));
    // The blanks around the server name are deliberate, and the upload still succeeds with them.
    child<QLineEdit>(w, "ebServer")->setText(QStringLiteral(" 127.0.0.1 "));
    child<QLineEdit>(w, "ebPort")->setText(QString::number(server.port()));
    child<QLineEdit>(w, "ebId")->setText(FtpTestServer::user);
    child<QLineEdit>(w, "ebPasswd")->setText(FtpTestServer::password);
    // cbPassive is cleared, so the upload runs in active mode.
    child<QCheckBox>(w, "cbPassive")->setChecked(false);
    click(w, "btUpLoad");

    QCOMPARE(child<QLabel>(w, "StatusText")->text(), QStringLiteral("업로드 완료..."));
    // The uploaded ledger on the server holds the 3 local entries.
    QCOMPARE(rowsIn(server.file(QStringLiteral("Sodam-Ledger/Jb-Data.mdb")),
                    QStringLiteral("Main_Table")),
             3);
    // A successful upload shows no dialog at all. Only the status label reports it.
    QVERIFY(x.dialogs.shown().empty());
}

void TestMaintenanceWindows::ftpFailuresAreReported()
{
    Fixture x;
    FtpTestServer server;
    auto& w = x.open<TfmFtp>();
    // With the server field empty, the window refuses with its missing-input notice before
    // connecting.
    child<QLineEdit>(w, "ebServer")->clear();
    x.dialogs.answer(Answer::Ok);
    click(w, "btUpLoad");
    QCOMPARE(x.dialogs.lastText(), QStringLiteral("입력하지 않은곳이 있습니다"));
    QCOMPARE(x.dialogs.last()->title, QStringLiteral("알림"));
    QCOMPARE(x.dialogs.last()->icon, DialogService::Icon::Error);

    child<QLineEdit>(w, "ebServer")->setText(QStringLiteral("127.0.0.1"));
    child<QLineEdit>(w, "ebPort")->setText(QString::number(server.port()));
    child<QLineEdit>(w, "ebId")->setText(FtpTestServer::user);
    // With a wrong password, an error is shown that must not contain the typed password, and the
    // status label stays at its idle text.
    child<QLineEdit>(w, "ebPasswd")->setText(QStringLiteral("not-the-password"));
    x.dialogs.answer(Answer::Ok);
    click(w, "btDownLoad");
    QVERIFY(!x.dialogs.lastText().isEmpty());
    QVERIFY(!x.dialogs.lastText().contains(QStringLiteral("not-the-password")));
    QCOMPARE(x.dialogs.last()->icon, DialogService::Icon::Error);
    QCOMPARE(child<QLabel>(w, "StatusText")->text(), QStringLiteral("대기중..."));

    // Logged in, but the server has no folder.
    child<QLineEdit>(w, "ebPasswd")->setText(FtpTestServer::password);
    x.dialogs.answer(Answer::Ok);
    // The login works, but the server has no Sodam-Ledger folder, so the error names Jb-Data.mdb,
    // the first file fetched.
    click(w, "btDownLoad");
    QVERIFY2(x.dialogs.lastText().startsWith(
                 QStringLiteral("에러: 서버의 Jb-Data.mdb 파일을 받지 못했습니다.\r\n\r\n")),
             qPrintable(x.dialogs.lastText()));
    QCOMPARE(child<QLabel>(w, "StatusText")->text(), QStringLiteral("대기중..."));

    // In active mode, a missing memo file is told as such.
    QVERIFY(!child<QCheckBox>(w, "cbPassive")->isChecked());
    QDir(server.root()).mkpath(QStringLiteral("Sodam-Ledger"));
    QFile::copy(dataFolder() + QStringLiteral("Jb-Data.mdb"),
                server.file(QStringLiteral("Sodam-Ledger/Jb-Data.mdb")));
    x.dialogs.answer(Answer::Ok);
    click(w, "btDownLoad");
    QVERIFY2(x.dialogs.lastText().startsWith(
                 QStringLiteral("에러: 서버의 Mm-Data.mdb 파일을 받지 못했습니다.\r\n\r\n")),
             qPrintable(x.dialogs.lastText()));
    // The server's FTP 550 reply code is carried into the message about the missing memo file.
    QVERIFY2(x.dialogs.lastText().contains(QStringLiteral("550")),
             qPrintable(x.dialogs.lastText()));
    QVERIFY(x.dialogs.allAnswered());
}

void TestMaintenanceWindows::serverFieldTakesSchemeAndPort()
{
    Fixture x;
    addEntries(x.f, 2, QStringLiteral("올림"));
    FtpTestServer server;
    auto& w = x.open<TfmFtp>();
    auto* ebServer = child<QLineEdit>(w, "ebServer");
    auto* ebPort = child<QLineEdit>(w, "ebPort");
    child<QLineEdit>(w, "ebId")->setText(FtpTestServer::user);
    child<QLineEdit>(w, "ebPasswd")->setText(FtpTestServer::password);
    child<QCheckBox>(w, "cbPassive")->setChecked(true);

    ebServer->setText(QStringLiteral("sftp://127.0.0.1"));
    ebPort->setText(QString::number(server.port()));
    x.dialogs.answer(Answer::Ok);
    click(w, "btUpLoad");
    QVERIFY2(
        x.dialogs.lastText().startsWith(QStringLiteral("sftp:// 주소로는 주고받을 수 없습니다")),
        qPrintable(x.dialogs.lastText()));
    QCOMPARE(child<QLabel>(w, "StatusText")->text(), QStringLiteral("대기중..."));
    QCOMPARE(ebServer->text(), QStringLiteral("sftp://127.0.0.1"));
    QVERIFY(!QFileInfo::exists(server.file(QStringLiteral("Sodam-Ledger"))));

    // The port typed after the server moves into the port field and is used.
    ebServer->setText(QStringLiteral(" ftp://127.0.0.1:%1/ ").arg(server.port()));
    ebPort->setText(QStringLiteral("21"));
    // No answer is queued here because a successful upload raises no dialog.
    click(w, "btUpLoad");
    QCOMPARE(child<QLabel>(w, "StatusText")->text(), QStringLiteral("업로드 완료..."));
    QCOMPARE(ebServer->text(), QStringLiteral("127.0.0.1"));
    QCOMPARE(ebPort->text(), QString::number(server.port()));
    QCOMPARE(rowsIn(server.file(QStringLiteral("Sodam-Ledger/Jb-Data.mdb")),
                    QStringLiteral("Main_Table")),
             2);

    // A server text of blanks is a server not typed.
    ebServer->setText(QStringLiteral("   "));
    x.dialogs.answer(Answer::Ok);
    click(w, "btUpLoad");
    QCOMPARE(x.dialogs.lastText(), QStringLiteral("입력하지 않은곳이 있습니다"));
    QVERIFY(x.dialogs.allAnswered());
}

void TestMaintenanceWindows::ftpSettingsAreReadOnShowAndWrittenByClose()
{
    Fixture x;
    {
        auto& w = x.open<TfmFtp>();
        // The defaults are port 21, cbSave checked, passive mode off and a masked password field.
        QCOMPARE(child<QLineEdit>(w, "ebPort")->text(), QStringLiteral("21"));
        QVERIFY(child<QCheckBox>(w, "cbSave")->isChecked());
        QVERIFY(!child<QCheckBox>(w, "cbPassive")->isChecked());
        QCOMPARE(child<QLineEdit>(w, "ebPasswd")->echoMode(), QLineEdit::Password);
        child<QLineEdit>(w, "ebServer")->setText(QStringLiteral("ftp.sodam.kr"));
        child<QLineEdit>(w, "ebPasswd")->setText(QStringLiteral("비밀-pw"));
        // The title-bar close saves nothing.
        w.close();
        QCOMPARE(IniFile(AppSettings::filePath())
                     .readText(AppSettings::secFtp, AppSettings::keyServer, QStringLiteral("?")),
                 QStringLiteral("?"));
    }
    // Any pending deferred deletions are processed so the closed window is gone before the next
    // one reads the settings.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    {
        auto& w = x.open<TfmFtp>();
        child<QLineEdit>(w, "ebServer")->setText(QStringLiteral("ftp.sodam.kr"));
        child<QLineEdit>(w, "ebPort")->setText(QStringLiteral("2121"));
        child<QLineEdit>(w, "ebPasswd")->setText(QStringLiteral("비밀-pw"));
        child<QCheckBox>(w, "cbPassive")->setChecked(true);
        // btClose saves the fields and hides the window.
        click(w, "btClose");
        QVERIFY(!w.isVisible());
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The password is saved, as the next window shows, yet the bytes "pw" do not appear anywhere
    // in the settings file.
    QVERIFY(!fileBytes(x.f.settingsPath()).contains("pw"));
    {
        auto& w = x.open<TfmFtp>();
        QCOMPARE(child<QLineEdit>(w, "ebServer")->text(), QStringLiteral("ftp.sodam.kr"));
        QCOMPARE(child<QLineEdit>(w, "ebPort")->text(), QStringLiteral("2121"));
        QCOMPARE(child<QLineEdit>(w, "ebPasswd")->text(), QStringLiteral("비밀-pw"));
        QVERIFY(child<QCheckBox>(w, "cbPassive")->isChecked());
        // With cbSave cleared before closing, the next window shows an empty password and cbSave
        // unchecked.
        child<QCheckBox>(w, "cbSave")->setChecked(false);
        click(w, "btClose");
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto& w = x.open<TfmFtp>();
    QCOMPARE(child<QLineEdit>(w, "ebPasswd")->text(), QString());
    QVERIFY(!child<QCheckBox>(w, "cbSave")->isChecked());
}

void TestMaintenanceWindows::portFieldTakesDigitsOnly()
{
    Fixture x;
    auto& w = x.open<TfmFtp>();
    auto* port = child<QLineEdit>(w, "ebPort");
    port->setFocus();
    // The cursor moves to the end of the default "21".
    port->end(false);
    // Only digits are taken: from "4a-5 " the 4 and the 5 are kept, giving 2145.
    QTest::keyClicks(port, QStringLiteral("4a-5 "));
    QCOMPARE(port->text(), QStringLiteral("2145"));
    // Backspace is not taken, so the text stays 2145.
    QTest::keyClick(port, Qt::Key_Backspace);
    QCOMPARE(port->text(), QStringLiteral("2145"));
    // Typing stops at six characters: of 6789 only 6 and 7 fit, giving 2145 + 67 = 214567.
    QTest::keyClicks(port, QStringLiteral("6789"));
    QCOMPARE(port->text(), QStringLiteral("214567"));
    port->setCursorPosition(0);
    // Delete at the start is taken and removes the leading 2.
    QTest::keyClick(port, Qt::Key_Delete);
    QCOMPARE(port->text(), QStringLiteral("14567"));
}

void TestMaintenanceWindows::compactionShowsTheDataInTheMainWindow()
{
    Fixture x;
    auto& w = x.open<TfmCompact>();
    QCOMPARE(w.size(), QSize(294, 106));
    // Six rows are added without telling the main window, which still shows 0 until compaction
    // makes it reload.
    x.addUnseen(6);
    QCOMPARE(x.shownCount(), count(0));
    x.dialogs.answer(Answer::Ok);
    click(w, "btCompact");
    QCOMPARE(x.dialogs.lastText(), QStringLiteral("자료최적화가 완료되었습니다."));
    QCOMPARE(x.dialogs.last()->title, QStringLiteral("알림"));
    QCOMPARE(x.shownCount(), count(6));
    // After a successful compaction, no Jb-Data.$$$ file is left in Data.
    QVERIFY(!QFileInfo::exists(x.f.file(QStringLiteral("Data/Jb-Data.$$$"))));
}

void TestMaintenanceWindows::compactionLeftoverReportsAndReconnects()
{
    Fixture x;
    // A file already named Jb-Data.$$$ makes compaction fail with an error that names it.
    writeBytes(x.f.file(QStringLiteral("Data/Jb-Data.$$$")), "leftover");
    auto& w = x.open<TfmCompact>();
    x.dialogs.answer(Answer::Ok);
    click(w, "btCompact");
    QVERIFY2(x.dialogs.lastText().startsWith(QStringLiteral("에러발생: ")),
             qPrintable(x.dialogs.lastText()));
    QVERIFY(x.dialogs.lastText().contains(QStringLiteral("Jb-Data.$$$")));
    click(w, "btClose");
    // After the window closes, both connections are open again, and a new row can be written and
    // counted.
    QVERIFY(x.f.dm().cnData.isOpen() && x.f.dm().cnMemo.isOpen());
    x.addUnseen(1);
    QCOMPARE(x.f.scalar(QStringLiteral("select count(*) as v from Main_Table")),
             QStringLiteral("1"));
}

void TestMaintenanceWindows::resetShowsEmptyDataInTheMainWindow()
{
    Fixture x;
    addEntries(x.f, 4, QStringLiteral("지울"));
    addMemoRow(x.f, QStringLiteral("지울 메모"));
    // This signal makes the main window reload, so it shows the 4 entries before the reset.
    emit x.f.dm().changes.filesReopened();
    QCOMPARE(x.shownCount(), count(4));
    auto& w = x.open<TfmDelAll>();
    QCOMPARE(w.size(), QSize(356, 149));
    // The window opens with cbLock checked, so a first press is refused.
    QVERIFY(child<QCheckBox>(w, "cbLock")->isChecked());

    x.dialogs.answer(Answer::Ok);
    click(w, "btDelAll");
    QCOMPARE(x.dialogs.lastText(), QStringLiteral("초기화 하려면 잠금의 체크를 지워주세요."));
    QCOMPARE(x.dialogs.last()->icon, DialogService::Icon::Error);

    child<QCheckBox>(w, "cbLock")->setChecked(false);
    // With the lock cleared, cancelling the confirmation keeps all 4 entries.
    x.dialogs.answer(Answer::Cancel);
    click(w, "btDelAll");
    QCOMPARE(x.shownCount(), count(4));

    // One answer is for the confirmation and one is for the completion notice. After them, the
    // main window shows no entries and no memo.
    x.dialogs.answer(Answer::Ok).answer(Answer::Ok);
    click(w, "btDelAll");
    QCOMPARE(x.dialogs.lastText(), QStringLiteral("자료초기화가 완료되었습니다"));
    QCOMPARE(x.shownCount(), count(0));
    QVERIFY(!x.shownMemo().contains(QStringLiteral("지울 메모")));
    QVERIFY(x.dialogs.allAnswered());
}

// QTEST_MAIN supplies main() and the application object the widgets need. The moc include is
// required because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestMaintenanceWindows)
#include "tst_maintenancewindows.moc"
