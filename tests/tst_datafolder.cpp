// Where the data lives: the portable program folder or the user's own folder, what start-up
// makes of that folder, and the single-copy guard that follows it.

#include "app/AppPaths.h"
#include "app/DataFolder.h"
#include "app/SingleInstance.h"
#include "store/Database.h"
#include "store/TdmData.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <utility>

namespace {

// Root writes into read-only folders. For the length of a case this drops the capabilities
// that allow it from the effective set (they stay permitted and come back), so mode bits hold
// for root as for any user. Does nothing for a user without them.
class ModeBitsHold {
public:
    // Reads the calling thread's capability sets and removes the two DAC-bypassing capabilities
    // from the effective set only.
    ModeBitsHold()
    {
        // If capget fails, the object does nothing: m_dropped stays false and the destructor
        // restores nothing.
        if (::syscall(SYS_capget, &m_header, m_saved) != 0)
            return;
        // Version 3 capabilities use two 32-bit data words. Only word 0 is edited, because both
        // DAC capability numbers are below 32.
        __user_cap_data_struct reduced[2] = {m_saved[0], m_saved[1]};
        // Clearing only the effective bits keeps both capabilities in the permitted set, which is
        // what lets the destructor raise them again.
        reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        // Records whether capset succeeded; if it failed, nothing changed and there is nothing to
        // restore.
        m_dropped = ::syscall(SYS_capset, &m_header, reduced) == 0;
    }
    // Puts back the exact saved sets when the scope ends, so later steps and cleanup run with the
    // process's original capabilities.
    ~ModeBitsHold()
    {
        if (m_dropped)
            ::syscall(SYS_capset, &m_header, m_saved);
    }
    // Copying is deleted so that the saved sets are restored by one object only.
    ModeBitsHold(const ModeBitsHold&) = delete;
    ModeBitsHold& operator=(const ModeBitsHold&) = delete;

private:
    // Pid 0 addresses the calling thread, and the version tells the kernel to read and write two
    // data words.
    __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_saved[2]{};
    bool m_dropped = false;
};

// Read and search for everyone with no write bit. On a folder, this forbids creating or removing
// entries inside it for any process without DAC override.
const QFileDevice::Permissions readOnly = QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                          QFileDevice::ReadGroup | QFileDevice::ExeGroup |
                                          QFileDevice::ReadOther | QFileDevice::ExeOther;
// Adds back only the owner's write bit. Read-only folders get it back after a case so that the
// temporary tree can be removed.
const QFileDevice::Permissions writable = readOnly | QFileDevice::WriteOwner;

// Every table's columns and rows, the indexes and the schema version of a data file.
QString dump(const QString& file)
{
    Connection connection(QStringLiteral("dump"));
    connection.open(file);
    Query q(connection);
    // The schema version is part of the text, so two files whose user_version differs produce
    // different dumps.
    q.setSql(QStringLiteral("pragma user_version"));
    q.open();
    QStringList lines{QStringLiteral("version %1").arg(q.integer(QStringLiteral("user_version")))};
    // Ordering by type and then name makes the text independent of creation order. ifnull turns
    // the null sql of automatic indexes into an empty line.
    q.setSql(QStringLiteral(
        "select type, name, ifnull(sql, '') as sql from sqlite_master order by type, name"));
    q.open();
    QStringList tables;
    for (; !q.eof(); q.next()) {
        lines << q.text(QStringLiteral("sql"));
        // Only tables have their rows dumped; indexes and other objects contribute just their SQL.
        if (q.text(QStringLiteral("type")) == QStringLiteral("table"))
            tables << q.text(QStringLiteral("name"));
    }
    Query rows(connection);
    for (const QString& table : tables) {
        // Reads the column names in declaration order, with the table name bound as a parameter.
        rows.setSql(QStringLiteral("select name from pragma_table_info(:t)"));
        rows.setText(QStringLiteral("t"), table);
        rows.open();
        QStringList quoted;
        for (; !rows.eof(); rows.next())
            quoted << QStringLiteral("quote(\"%1\")").arg(rows.text(QStringLiteral("name")));
        // Joins all columns with '|' into one value v per row. Ordering by rowid keeps the row
        // order comparable between two files.
        rows.setSql(QStringLiteral("select %1 as v from \"%2\" order by rowid")
                        .arg(quoted.join(QStringLiteral("||'|'||")), table));
        rows.open();
        for (; !rows.eof(); rows.next())
            lines << table + u':' + rows.text(QStringLiteral("v"));
    }
    return lines.join(u'\n');
}

// The files under a folder, relative and sorted.
QStringList filesUnder(const QString& folder)
{
    QStringList files;
    const QDir root(folder);
    // A generic lambda cannot name itself, so it is passed itself as self in order to recurse into
    // subfolders.
    const auto walk = [&](const auto& self, const QString& dir) -> void {
        const QDir d(dir);
        for (const QFileInfo& entry :
             d.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
            // Folders are not listed, only the files they hold, so empty folders add nothing.
            // Hidden entries are included, so a dot-file left behind would show.
            if (entry.isDir())
                self(self, entry.filePath());
            else
                files << root.relativeFilePath(entry.filePath());
        }
    };
    walk(walk, folder);
    // Sorting makes the comparison independent of directory order.
    files.sort();
    return files;
}

void writeFile(const QString& path, const QByteArray& content)
{
    // Creates missing parent folders first. In the NotAFolder case, this makes share/ so that a
    // plain file can take the data folder's place.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// Builds the text PrepareDataFolder is expected to return: the problem, the folder on its own
// line, and a fixed closing line, joined with CRLF.
QString folderMessage(const QString& what, const QString& folder)
{
    return what + QStringLiteral("\r\n") + folder +
           QStringLiteral("\r\n확인 후 다시 실행해 주십시오");
}

} // namespace

class TestDataFolder : public QObject {
    Q_OBJECT

public:
    // Whether the program folder has a Data/ subfolder, and whether the program folder is
    // writable.
    enum class ProgramFolder { DataWritable, DataReadOnly, NoData };
    // How XDG_DATA_HOME is set for a case: absent, a relative path, or an absolute path.
    enum class XdgDataHome { Unset, Relative, Absolute };
    // Which of the three candidate folders DataDir must return.
    enum class Expected { ProgramFolder, UnderHome, UnderXdg };
    Q_ENUM(ProgramFolder)
    Q_ENUM(XdgDataHome)
    Q_ENUM(Expected)

    enum class Arrange {
        Nothing,
        EmptyFolder,
        ReadOnlyFolder,
        ReadOnlyData,
        // A plain file occupies the data folder's path, and the folder handed to PrepareDataFolder
        // lies beneath it.
        NotAFolder,
        OnlyLedger,
        OnlyMemo,
        BothFiles,
        // The program folder itself, with an empty Data/, is passed as the data folder.
        PortableEmptyData
    };
    Q_ENUM(Arrange)

private slots:
    void init();
    void cleanup();

    void dataDirDecides_data();
    void dataDirDecides();

    void userFolderReadied_data();
    void userFolderReadied();
    void freshFilesMatchTheDataFileTool();
    void failedFreshFileLeavesNoHalfPair();

    void guardFollowsDataFolder();

private:
    // Saved by init and put back by cleanup, because the cases change HOME and the XDG variables
    // for the whole process.
    QByteArray m_home;
    QByteArray m_xdg;
    QByteArray m_runtime;
};

void TestDataFolder::init()
{
    // qgetenv gives a null array for an unset variable. cleanup uses this to tell an unset
    // variable apart from one set to empty.
    m_home = qgetenv("HOME");
    m_xdg = qgetenv("XDG_DATA_HOME");
    m_runtime = qgetenv("XDG_RUNTIME_DIR");
}

void TestDataFolder::cleanup()
{
    // HOME is always put back with qputenv; only the XDG variables are unset when they had no
    // value.
    qputenv("HOME", m_home);
    for (const auto& [name, value] :
         {std::pair{"XDG_DATA_HOME", m_xdg}, std::pair{"XDG_RUNTIME_DIR", m_runtime}}) {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    // Clears the program folder, so a later case does not inherit this case's folder.
    SetAppDir(QString());
}

void TestDataFolder::dataDirDecides_data()
{
    QTest::addColumn<ProgramFolder>("program");
    QTest::addColumn<XdgDataHome>("xdg");
    QTest::addColumn<Expected>("expected");

    using P = ProgramFolder;
    using X = XdgDataHome;
    using E = Expected;
    // The rows encode the rule. Only a writable program folder with Data/ is used as is. Otherwise
    // an absolute XDG_DATA_HOME decides the location, and HOME/.local/share is used when
    // XDG_DATA_HOME is unset or relative.
    QTest::newRow("portable: writable with Data/")
        << P::DataWritable << X::Absolute << E::ProgramFolder;
    QTest::newRow("portable but read-only") << P::DataReadOnly << X::Absolute << E::UnderXdg;
    QTest::newRow("read-only, XDG unset") << P::DataReadOnly << X::Unset << E::UnderHome;
    QTest::newRow("no Data/ beside the program") << P::NoData << X::Absolute << E::UnderXdg;
    QTest::newRow("XDG unset") << P::NoData << X::Unset << E::UnderHome;
    QTest::newRow("XDG relative") << P::NoData << X::Relative << E::UnderHome;
}

void TestDataFolder::dataDirDecides()
{
    QFETCH(ProgramFolder, program);
    QFETCH(XdgDataHome, xdg);
    QFETCH(Expected, expected);

    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    const QString app = scratch.filePath(QStringLiteral("program"));
    const QString home = scratch.filePath(QStringLiteral("home"));
    const QString xdgHome = scratch.filePath(QStringLiteral("xdg"));
    QVERIFY(QDir().mkpath(app));
    if (program != ProgramFolder::NoData)
        QVERIFY(QDir(app).mkpath(QStringLiteral("Data")));
    // Read-only is set on the program folder itself, after Data/ has been made inside it.
    if (program == ProgramFolder::DataReadOnly)
        QVERIFY(QFile::setPermissions(app, readOnly));

    SetAppDir(app);
    // HOME points into the scratch folder, so the fallback path is predictable and anything
    // written there shows in the final listing.
    qputenv("HOME", QFile::encodeName(home));
    // The relative value "xdg/share" is expected to be ignored, since XDG base directories must be
    // absolute.
    if (xdg == XdgDataHome::Unset)
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME",
                xdg == XdgDataHome::Absolute ? QFile::encodeName(xdgHome) : "xdg/share");

    QString dataDir;
    {
        // Capabilities are dropped only around the decision, so a run as root sees the read-only
        // folder as unwritable, just as a normal user would.
        const ModeBitsHold modeBits;
        dataDir = DataDir();
    }
    // Write permission is restored before any comparison. Otherwise a failing QCOMPARE would
    // return early and leave a tree that QTemporaryDir cannot remove.
    QFile::setPermissions(app, writable);
    // For example, NoData with an absolute XDG value expects scratch/xdg followed by the app
    // subfolder; UnderHome expects it under home/.local/share.
    const QString wanted = expected == Expected::ProgramFolder ? app
                           : expected == Expected::UnderXdg
                               ? xdgHome + QStringLiteral("/sodam-ledger")
                               : home + QStringLiteral("/.local/share/sodam-ledger");
    QCOMPARE(dataDir, wanted);
    // Deciding writes nothing.
    QCOMPARE(filesUnder(scratch.path()), QStringList());
}

void TestDataFolder::userFolderReadied_data()
{
    QTest::addColumn<Arrange>("arrange");
    QTest::addColumn<QString>("message"); // first line of the message, "" for none
    QTest::addColumn<QString>("named");   // the folder the message names, below the data folder
    QTest::addColumn<QStringList>("files");
    // Whether MissingDataFileMessage still reports a problem after preparation.
    QTest::addColumn<bool>("missingFileMessage");

    // The fresh pair, given as paths relative to the data folder, as filesUnder reports them.
    const QString fresh = QStringLiteral("Data/Jb-Data.mdb,Data/Mm-Data.mdb");
    const QStringList both = fresh.split(u',');
    const QString cannotWrite = QStringLiteral("가계부 데이타 폴더에 쓸 수 없습니다");
    using A = Arrange;
    const QString none;
    QTest::newRow("first start: no folder yet") << A::Nothing << none << none << both << false;
    QTest::newRow("empty folder") << A::EmptyFolder << none << none << both << false;
    // An existing folder that cannot be written is expected to give the cannot-write message
    // naming the folder, to create no files, and to be reported as missing files afterwards.
    QTest::newRow("existing folder not writable")
        << A::ReadOnlyFolder << cannotWrite << QString() << QStringList() << true;
    // named appends /Data, so the message names the subfolder that was made read-only.
    QTest::newRow("Data/ not writable")
        << A::ReadOnlyData << cannotWrite << QStringLiteral("/Data") << QStringList() << true;
    QTest::newRow("a file where the folder goes")
        << A::NotAFolder << QStringLiteral("가계부 데이타 폴더를 만들 수 없습니다") << QString()
        << QStringList() << true;
    // The user's data is there but incomplete: no fresh file hides the loss.
    QTest::newRow("only the ledger file")
        << A::OnlyLedger << none << none << QStringList{QStringLiteral("Data/Jb-Data.mdb")} << true;
    QTest::newRow("only the memo file")
        << A::OnlyMemo << none << none << QStringList{QStringLiteral("Data/Mm-Data.mdb")} << true;
    QTest::newRow("both files kept") << A::BothFiles << none << none << both << false;
    // A portable folder is used as it is, as before: an empty Data/ gets no files.
    QTest::newRow("portable folder with empty Data/")
        << A::PortableEmptyData << none << none << QStringList() << true;
}

void TestDataFolder::userFolderReadied()
{
    QFETCH(Arrange, arrange);
    QFETCH(QString, message);
    QFETCH(QString, named);
    QFETCH(QStringList, files);
    QFETCH(bool, missingFileMessage);

    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    const QString app = scratch.filePath(QStringLiteral("program"));
    // The user folder sits two levels below scratch, so creating it also needs its parent share/.
    QString folder = scratch.filePath(QStringLiteral("share/sodam-ledger"));
    const QString data = folder + QStringLiteral("/Data");
    QVERIFY(QDir().mkpath(app));
    // Bytes that no database would contain, so any rewrite of a kept file can be detected.
    const QByteArray userData("the user's own bytes");
    switch (arrange) {
    case Arrange::Nothing:
        break;
    case Arrange::EmptyFolder:
        QVERIFY(QDir().mkpath(folder));
        break;
    case Arrange::ReadOnlyFolder:
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(QFile::setPermissions(folder, readOnly));
        break;
    case Arrange::ReadOnlyData:
        QVERIFY(QDir().mkpath(data));
        QVERIFY(QFile::setPermissions(data, readOnly));
        break;
    case Arrange::NotAFolder:
        writeFile(folder, userData);
        // The path now runs through a plain file, so nothing can be created there.
        folder += QStringLiteral("/inner");
        break;
    case Arrange::OnlyLedger:
        writeFile(TdmData::ledgerFile(folder), userData);
        break;
    case Arrange::OnlyMemo:
        writeFile(TdmData::memoFile(folder), userData);
        break;
    case Arrange::BothFiles:
        writeFile(TdmData::ledgerFile(folder), userData);
        writeFile(TdmData::memoFile(folder), userData);
        break;
    case Arrange::PortableEmptyData:
        // The program folder doubles as the data folder, so PrepareDataFolder receives the same
        // path twice.
        folder = app;
        QVERIFY(QDir(app).mkpath(QStringLiteral("Data")));
        break;
    }

    QString shown;
    {
        const ModeBitsHold modeBits;
        // PrepareDataFolder takes the data folder and the program folder, and returns an empty
        // string or the message to show.
        shown = PrepareDataFolder(folder, app);
    }
    // Both paths get write permission back whether or not they exist or were made read-only, so
    // the scratch tree can be removed.
    QFile::setPermissions(folder, writable);
    QFile::setPermissions(data, writable);

    QCOMPARE(shown, message.isEmpty() ? QString() : folderMessage(message, folder + named));
    // Skipped for NotAFolder, because folder then points beneath a file rather than at a folder.
    if (arrange != Arrange::NotAFolder)
        QCOMPARE(filesUnder(folder), files);
    // An incomplete pair, including a portable Data/ left empty, must still be reported by the
    // later check.
    QCOMPARE(!MissingDataFileMessage(folder).isEmpty(), missingFileMessage);
    // In these cases the kept ledger must come back byte for byte, showing that preparation did
    // not replace it.
    if (arrange == Arrange::BothFiles || arrange == Arrange::OnlyLedger) {
        QFile ledger(TdmData::ledgerFile(folder));
        QVERIFY(ledger.open(QIODevice::ReadOnly));
        QCOMPARE(ledger.readAll(), userData);
    }
}

void TestDataFolder::freshFilesMatchTheDataFileTool()
{
    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    const QString tool = scratch.filePath(QStringLiteral("tool"));
    const QString user = scratch.filePath(QStringLiteral("user/sodam-ledger"));
    // SODAM_MAKEDATA holds the path of the file-making tool. It is run with the target folder as
    // its one argument and must exit with 0.
    QCOMPARE(QProcess::execute(QStringLiteral(SODAM_MAKEDATA), {tool}), 0);
    QCOMPARE(PrepareDataFolder(user, scratch.filePath(QStringLiteral("program"))), QString());

    // Dumps are compared instead of bytes. Any difference in schema, version or rows still shows,
    // while differences in page layout do not.
    const QString ledger = dump(TdmData::ledgerFile(user));
    QCOMPARE(ledger, dump(TdmData::ledgerFile(tool)));
    QCOMPARE(dump(TdmData::memoFile(user)), dump(TdmData::memoFile(tool)));
    // The starter categories came along: "수입" first, its minors, the cash row.
    QVERIFY(ledger.contains(QStringLiteral("Group_Table:1|'수입'|1")));
    QVERIFY(ledger.contains(QStringLiteral("Item_Table:1|'1'|'급여'|1")));
    QVERIFY(ledger.contains(QStringLiteral("Hyun_Table:1|0")));
}

void TestDataFolder::failedFreshFileLeavesNoHalfPair()
{
    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    const QString folder = scratch.filePath(QStringLiteral("sodam-ledger"));
    // A folder where the memo file is built beside its name: the ledger is written, the memo
    // cannot be.
    QVERIFY(QDir().mkpath(TdmData::memoFile(folder) +
                          QStringLiteral(".new-%1").arg(QCoreApplication::applicationPid())));

    const QString shown = PrepareDataFolder(folder, scratch.filePath(QStringLiteral("program")));
    // The message must start with the file-creation problem and name the Data subfolder.
    QVERIFY2(shown.startsWith(QStringLiteral("가계부 데이타 파일을 만들 수 없습니다\r\n") + folder +
                              QStringLiteral("/Data\r\n")),
             qPrintable(shown));
    // The ledger written first must be gone again, so the folder holds no files rather than half a
    // pair.
    QCOMPARE(filesUnder(folder), QStringList());
}

void TestDataFolder::guardFollowsDataFolder()
{
    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    const QString mine = scratch.filePath(QStringLiteral("home-a/sodam-ledger"));
    const QString theirs = scratch.filePath(QStringLiteral("home-b/sodam-ledger"));
    QVERIFY(QDir().mkpath(mine));
    QVERIFY(QDir().mkpath(theirs));
    const QString link = scratch.filePath(QStringLiteral("link"));
    // A symbolic link to mine, giving the same folder a second spelling.
    QVERIFY(QFile::link(mine, link));
    // The lock files go with the scratch folder.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(scratch.path()));

    // One folder however it is spelt.
    const QString name = SingleCopyLockName(mine);
    // A trailing slash, a ".." detour and the link must all give the same name as the plain path.
    QCOMPARE(SingleCopyLockName(mine + u'/'), name);
    QCOMPARE(SingleCopyLockName(scratch.filePath(QStringLiteral("home-b/../home-a/sodam-ledger"))),
             name);
    QCOMPARE(SingleCopyLockName(link), name);
    // A folder the first start has yet to create, reached through a link, keeps its name.
    const QString later = QStringLiteral("/not-yet/sodam-ledger");
    // The name taken through the link while /not-yet is still absent must equal the one taken
    // through the real path after it has been made.
    const QString before = SingleCopyLockName(link + later);
    QVERIFY(QDir().mkpath(mine + later));
    QCOMPARE(SingleCopyLockName(mine + later), before);
    // Different folders, or a subfolder, must give different names.
    QVERIFY(before != name);
    QVERIFY(SingleCopyLockName(theirs) != name);
    QVERIFY(name.startsWith(AppTitle));

    // first holds the lock for the rest of the case. A guard for the same folder reached through
    // the link cannot acquire it, while a guard for another folder can.
    const SingleInstance first(name);
    QVERIFY(first.acquired());
    QVERIFY(!SingleInstance(SingleCopyLockName(link)).acquired());
    const SingleInstance other(SingleCopyLockName(theirs));
    QVERIFY(other.acquired());
    // The lock file lives directly in XDG_RUNTIME_DIR, which here is the scratch folder.
    QCOMPARE(QFileInfo(first.lockPath()).path(), scratch.path());
}

QTEST_GUILESS_MAIN(TestDataFolder)
#include "tst_datafolder.moc"
