/*
 * Writes table models to .xls files with SpreadsheetExport, then reads each file back through a
 * Python script that prints the workbook as JSON and compares the header and every cell. readBack
 * turns the script's output into a ReadBack. compareCells works out how the table's rows must
 * spread over sheets before comparing. Further cases cover failed saves with their outcomes and
 * message texts, replacing a file already on disk, and CompoundFile::write on a device that runs
 * out of room.
 */
#include "analysis/CompoundFile.h"
#include "analysis/SpreadsheetExport.h"
#include "analysis/Summaries.h"
#include "store/TextTableModel.h"
#include "support/LedgerEntries.h"
#include "support/TestAppFolder.h"

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using Outcome = SpreadsheetExport::Outcome;

namespace {

// Headers number the columns from 1. The first column is centred, the second right-aligned and the
// rest left-aligned, so exports meet all three alignments.
std::vector<TextTableModel::Column> columns(int count)
{
    std::vector<TextTableModel::Column> list;
    for (int c = 0; c < count; ++c)
        list.push_back({QStringLiteral("열 %1").arg(c + 1),
                        c == 0 ? Qt::AlignCenter : (c == 1 ? Qt::AlignRight : Qt::AlignLeft)});
    return list;
}

// The workbook as xlrd reads it: per sheet its name and rows of cell texts.
struct ReadBack {
    QStringList names;
    std::vector<std::vector<QStringList>> sheets;
    // One flag per sheet, true only if every header cell the script reported is bold; a sheet with
    // no headerBold entries counts as bold.
    std::vector<bool> headersBold;
    // Standard error of the script when it failed or did not finish within 60 seconds, and empty
    // otherwise.
    QString error;
};

ReadBack readBack(const QString& path)
{
    ReadBack out;
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral(SODAM_TEST_DATA "/read_xls.py"), path});
    // A timeout or a nonzero exit leaves names and sheets empty, so compareCells stops at its
    // error check and shows the script's own message.
    if (!python.waitForFinished(60000) || python.exitCode() != 0) {
        out.error = QString::fromUtf8(python.readAllStandardError());
        return out;
    }
    const QJsonObject root = QJsonDocument::fromJson(python.readAllStandardOutput()).object();
    for (const QJsonValue& sheet : root.value(QStringLiteral("sheets")).toArray()) {
        out.names << sheet[QStringLiteral("name")].toString();
        std::vector<QStringList> rows;
        for (const QJsonValue& row : sheet[QStringLiteral("rows")].toArray()) {
            QStringList cells;
            // Each cell arrives as a string; any JSON value that is not a string becomes an empty
            // text.
            for (const QJsonValue& cell : row.toArray())
                cells << cell.toString();
            rows.push_back(cells);
        }
        out.sheets.push_back(std::move(rows));
        bool bold = true;
        for (const QJsonValue& b : sheet[QStringLiteral("headerBold")].toArray())
            bold = bold && b.toBool();
        out.headersBold.push_back(bold);
    }
    return out;
}

// What the workbook must hold: the header row then the table's rows, on sheets of 65,536 rows;
// columns as wide as the table (xlrd drops trailing empty cells of no row, but keeps the grid
// as wide as its widest row).
void compareCells(const TextTableModel& table, const ReadBack& book)
{
    QVERIFY2(book.error.isEmpty(), qPrintable(book.error));
    // Data rows per sheet, which together with the header makes 65,536 rows.
    const int perSheet = 65535;
    // Rounds up and keeps at least one sheet. 66,000 rows give (66,000 + 65,534) / 65,535 = 2
    // sheets, the second with 465 data rows, and an empty table still gives one sheet holding only
    // the header.
    const int sheets = std::max(1, (table.rows() + perSheet - 1) / perSheet);
    QCOMPARE(static_cast<int>(book.sheets.size()), sheets);
    for (int s = 0; s < sheets; ++s) {
        const std::vector<QStringList>& rows = book.sheets[static_cast<size_t>(s)];
        const int first = s * perSheet;
        const int count = std::min(perSheet, table.rows() - first);
        // count + 1, because every sheet starts with the header row again.
        QCOMPARE(static_cast<int>(rows.size()), count + 1);
        QVERIFY(book.headersBold[static_cast<size_t>(s)]);
        for (int r = 0; r <= count; ++r) {
            const QStringList& cells = rows[static_cast<size_t>(r)];
            for (int c = 0; c < table.columns(); ++c) {
                const QString expected =
                    r == 0 ? table.headerText(c) : table.text(first + r - 1, c);
                // Cells past the end of a row that was read back count as empty, matching the
                // trailing empty cells the reader drops.
                const QString actual = c < cells.size() ? cells[c] : QString();
                if (actual != expected)
                    QFAIL(qPrintable(QStringLiteral("sheet %1 row %2 column %3: %4 != %5")
                                         .arg(s)
                                         .arg(r)
                                         .arg(c)
                                         .arg(actual, expected)));
            }
        }
    }
}

// A device that takes only so many bytes, as a full disk would.
class FullDevice : public QIODevice {
public:
    // Opens itself for writing, so the writer can use it at once; room is the total number of
    // bytes it will ever accept.
    explicit FullDevice(qint64 room) : m_room(room) { open(QIODevice::WriteOnly); }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64 len) override
    {
        // A write that does not fit is refused whole and uses up nothing, so a later smaller write
        // can still land.
        if (m_room < len)
            return -1;
        m_room -= len;
        return len;
    }

private:
    qint64 m_room;
};

} // namespace

class TestXlsExport : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }
    void yearSummaryReadsBackCellForCell();
    void texts_data();
    void texts();
    void bigTables_data();
    void bigTables();
    void failures_data();
    void failures();
    void replacesAnExistingFile();
    void fullDeviceIsReported();

private:
    QTemporaryDir m_dir;
};

void TestXlsExport::yearSummaryReadsBackCellForCell()
{
    TestAppFolder app;
    QVERIFY(app.isValid());
    addHouseholdYear(app.dm().cnData, 2007);
    TextRowsModel table(columns(15));
    table.setRows(Summaries(app.dm()).yearByItem(QStringLiteral("2007")));
    // Guards that the fixture produced a table of some size before the comparison.
    QVERIFY(table.rows() > 20);
    const QString path = m_dir.filePath(QStringLiteral("년 집계.xls"));
    QCOMPARE(SpreadsheetExport::save(path, table, QStringLiteral("2007년 집계")), Outcome::Saved);
    const ReadBack book = readBack(path);
    compareCells(table, book);
    // Exactly one sheet, named with the title passed to save.
    QCOMPARE(book.names, QStringList{QStringLiteral("2007년 집계")});
}

void TestXlsExport::texts_data()
{
    QTest::addColumn<QStringList>("cells");
    QTest::newRow("Hangul, quotes, percent, underscore, signs")
        << QStringList{QStringLiteral("가나다라마바사아자차카타파하가나다라마바"),
                       QStringLiteral("O'Neil's \"50%_off\""), QStringLiteral("-1,234,567.00"),
                       QStringLiteral("똠방각하 뷁")};
    QTest::newRow("empty cells between filled ones")
        << QStringList{QStringLiteral("수 입 합 계"), QString(), QString(), QStringLiteral("+0")};
    QTest::newRow("characters outside the basic plane, tabs and line breaks")
        << QStringList{QStringLiteral("😀 한글 😀"), QStringLiteral("a\tb"),
                       QStringLiteral("line\nbreak"), QStringLiteral("€ ¥ ₩")};
    // Each repetition of the pattern takes three UTF-16 units, so 3,000 repeats make a 9,000-unit
    // text with surrogate pairs at many places where a split could fall.
    QTest::newRow("one text longer than a record, split with its wide characters intact")
        << QStringList{QStringLiteral("가😀").repeated(3000), QStringLiteral("끝"), QString(),
                       QStringLiteral("x").repeated(9000)};
}

void TestXlsExport::texts()
{
    QFETCH(QStringList, cells);
    TextRowsModel table(columns(static_cast<int>(cells.size())));
    // Two copies of the row under test, then a one-cell row tagged IncomeTotal, so repeated texts
    // and a tagged row shorter than the column count are both exported.
    table.setRows(
        {{cells}, {cells}, {{QStringLiteral("마지막 행")}, TextTableModel::RowTag::IncomeTotal}});
    const QString path = m_dir.filePath(QStringLiteral("texts.xls"));
    QCOMPARE(SpreadsheetExport::save(path, table, QStringLiteral("검색결과")), Outcome::Saved);
    compareCells(table, readBack(path));
}

void TestXlsExport::bigTables_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("cols");
    QTest::addColumn<int>("length"); // characters of each text
    // About 0.4 MB: several FAT sectors and a string table over many records.
    QTest::newRow("several FAT sectors") << 6000 << 6 << 12;
    // More than 65,535 data rows: a second worksheet that starts with the header row again.
    QTest::newRow("second worksheet") << 66000 << 1 << 8;
    // About 9 MB: more FAT sectors than the header lists, so DIFAT sectors.
    QTest::newRow("DIFAT sectors") << 300 << 1 << 15000;
}

void TestXlsExport::bigTables()
{
    QFETCH(int, rows);
    QFETCH(int, cols);
    QFETCH(int, length);
    TextRowsModel table(columns(cols));
    std::vector<TextRow> list;
    list.reserve(static_cast<size_t>(rows));
    for (int r = 0; r < rows; ++r) {
        QStringList cells;
        for (int c = 0; c < cols; ++c) {
            const QString text = QStringLiteral("행%1 열%2 ").arg(r).arg(c);
            // The prefix plus three times length characters of filler is always longer than
            // length, so left(length) makes every cell exactly length characters.
            cells << (text + QStringLiteral("가계부").repeated(length)).left(length);
        }
        list.push_back({cells});
    }
    table.setRows(std::move(list));
    const QString path = m_dir.filePath(QStringLiteral("big.xls"));
    QCOMPARE(SpreadsheetExport::save(path, table, QStringLiteral("검색결과")), Outcome::Saved);
    const ReadBack book = readBack(path);
    compareCells(table, book);
    // Only the 66,000-row case spills onto a second sheet, named like the first with " (2)" added.
    if (rows > 65535)
        QCOMPARE(book.names,
                 (QStringList{QStringLiteral("검색결과"), QStringLiteral("검색결과 (2)")}));
    if (length > 10000)
        QVERIFY(QFileInfo(path).size() > 109 * 128 * 512);
}

void TestXlsExport::failures_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing folder")
        << m_dir.filePath(QStringLiteral("없는 폴더/a.xls")) << Outcome::NoFolder
        << QStringLiteral("저장할 폴더가 없습니다\r\n\r\n") +
               m_dir.filePath(QStringLiteral("없는 폴더"));
    // /proc takes no new files, so the folder exists but the save cannot write there.
    QTest::newRow("folder that takes no files")
        << QStringLiteral("/proc/a.xls") << Outcome::NotWritable
        << QStringLiteral(
               "이 폴더에는 파일을 저장할 수 없습니다\r\n폴더의 쓰기 권한을 확인해 주십시오"
               "\r\n\r\n/proc");
    // Made here, before the row is added, so the target path names an existing folder.
    QDir(m_dir.path()).mkdir(QStringLiteral("folder.xls"));
    QTest::newRow("a name that is a folder")
        << m_dir.filePath(QStringLiteral("folder.xls")) << Outcome::NotWritable
        << QStringLiteral(
               "이 폴더에는 파일을 저장할 수 없습니다\r\n폴더의 쓰기 권한을 확인해 주십시오"
               "\r\n\r\n") +
               m_dir.path();
}

void TestXlsExport::failures()
{
    QFETCH(QString, path);
    QFETCH(Outcome, outcome);
    TextRowsModel table(columns(2));
    table.setRows({{{QStringLiteral("a"), QStringLiteral("b")}}});
    // Listed before saving, so the check below sees any file the failed save left.
    const QStringList before = QDir(m_dir.path()).entryList(QDir::Files);
    QCOMPARE(SpreadsheetExport::save(path, table, QStringLiteral("집계")), outcome);
    QFETCH(QString, message);
    QCOMPARE(SpreadsheetExport::failureText(outcome, path), message);
    if (path.startsWith(m_dir.path())) // nothing left behind, not even a temporary
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files), before);
}

void TestXlsExport::replacesAnExistingFile()
{
    const QString path = m_dir.filePath(QStringLiteral("again.xls"));
    // Puts a file that is not a workbook at the path first; save must replace it, and the
    // read-back must show only the new row.
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("an older file");
    old.close();
    TextRowsModel table(columns(1));
    table.setRows({{{QStringLiteral("새 내용")}}});
    QCOMPARE(SpreadsheetExport::save(path, table, QStringLiteral("집계")), Outcome::Saved);
    compareCells(table, readBack(path));
}

void TestXlsExport::fullDeviceIsReported()
{
    const QByteArray stream(200000, 'x');
    // Every room is too small. The 200,000-byte stream fills 391 sectors of 512, which is 200,192
    // bytes, and the 512-byte header brings it to 200,704, already more than the largest room of
    // 200,511.
    for (qint64 room : {0, 511, 4000, 150000, 200511}) {
        FullDevice device(room);
        QVERIFY(!CompoundFile::write(device, QStringLiteral("Workbook"), stream));
    }
    QBuffer whole;
    whole.open(QIODevice::WriteOnly);
    QVERIFY(CompoundFile::write(whole, QStringLiteral("Workbook"), stream));
    // Without a limit the write succeeds, and the result is a whole number of 512-byte sectors.
    QCOMPARE(whole.size() % 512, 0);
}

QTEST_GUILESS_MAIN(TestXlsExport)
#include "tst_xlsexport.moc"
