/*
 * Checks `SpreadsheetExport`: how a file name and dialog filter choose the saved path and format,
 * and what saved files contain. `.xlsx` and `.csv` files are read back by Python helper scripts
 * run with `QProcess`, which print JSON. The helpers then compare every cell with the source
 * `TextRowsModel`, header row first. For `.xlsx`, texts in right-aligned columns that look like
 * amounts must come back as numbers with a number format. Failed saves must report an `Outcome`
 * and leave no file behind.
 */
#include "analysis/SpreadsheetExport.h"
#include "analysis/Summaries.h"
#include "store/TextTableModel.h"
#include "support/LedgerEntries.h"
#include "support/TestAppFolder.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using Format = SpreadsheetExport::Format;
using Outcome = SpreadsheetExport::Outcome;
using namespace Qt::StringLiterals;

namespace {

// Columns as the lists have them: names centred or left, amounts right-aligned.
std::vector<TextTableModel::Column> columns(const QString& alignments)
{
    // Each letter sets one column: 'r' right, 'c' centre, any other letter left. For example,
    // "clrr" gives four columns, the last two right-aligned. Headers read "열 1", "열 2" and so on.
    std::vector<TextTableModel::Column> list;
    for (qsizetype c = 0; c < alignments.size(); ++c) {
        const Qt::Alignment a = alignments[c] == u'r'   ? Qt::AlignRight
                                : alignments[c] == u'c' ? Qt::AlignCenter
                                                        : Qt::AlignLeft;
        list.push_back({u"열 %1"_s.arg(c + 1), a});
    }
    return list;
}

QJsonObject readWith(const char* script, const QString& path)
{
    QProcess python;
    // The script path is the first argument and the file path the second. The script's standard
    // output is parsed as a JSON object.
    python.start(u"/usr/bin/python3"_s, {QString::fromUtf8(script), path});
    // A timeout or a non-zero exit stops the whole run and prints the script's error output.
    if (!python.waitForFinished(120000) || python.exitCode() != 0)
        qFatal("%s: %s", script, python.readAllStandardError().constData());
    return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
}

// What a cell of an amount column must read back as from .xlsx: the amount as a number.
double amountOf(const QString& text)
{
    // Drops thousands separators and a leading '+', so "+1,000,000.50" becomes 1000000.5 and
    // "-12,000" becomes -12000.
    return QString(text).remove(u',').remove(u'+').toDouble();
}

bool looksLikeAmount(const QString& text)
{
    // An optional sign, then digits and commas, then an optional fraction. "1,2,3" matches, but
    // "12-000", "+" and "=1+2" do not.
    static const QRegularExpression amount(u"^[+-]?[\\d,]+(\\.\\d+)?$"_s);
    return amount.match(text).hasMatch();
}

// Compares every cell of the first sheet of an .xlsx with the table: the header row, then texts
// as texts and amounts of right-aligned columns as numbers; empty cells stay empty.
void compareXlsx(const TextTableModel& table, const QJsonObject& book)
{
    // Row 0 of the sheet is the header, so the sheet has one more row than the table and table row
    // r-1 is sheet row r.
    const QJsonArray rows = book[u"sheets"_s][0][u"rows"_s].toArray();
    QCOMPARE(rows.size(), table.rows() + 1);
    for (int r = 0; r <= table.rows(); ++r) {
        const QJsonArray cells = rows[r].toArray();
        for (int c = 0; c < table.columns(); ++c) {
            // A row read back shorter than the table counts as null for the missing cells, which
            // matches an expected empty cell.
            const QJsonValue actual = c < cells.size() ? cells[c] : QJsonValue();
            const QString expected = r == 0 ? table.headerText(c) : table.text(r - 1, c);
            const QString where = u"row %1 column %2"_s.arg(r).arg(c);
            if (expected.isEmpty())
                QVERIFY2(actual.isNull(), qPrintable(where));
            else if (r > 0 && (table.alignment(c) & Qt::AlignRight) && looksLikeAmount(expected))
                QVERIFY2(actual.isDouble() && actual.toDouble() == amountOf(expected),
                         qPrintable(where + u": "_s + expected));
            else
                QVERIFY2(actual.toString() == expected,
                         qPrintable(where + u": "_s + actual.toString() + u" != "_s + expected));
        }
    }
}

void compareCsv(const TextTableModel& table, const QJsonObject& file)
{
    // The CSV must start with a byte-order mark, and every record, header included, must have
    // exactly as many fields as the table has columns.
    QVERIFY(file[u"bom"_s].toBool());
    const QJsonArray records = file[u"records"_s].toArray();
    QCOMPARE(records.size(), table.rows() + 1);
    for (int r = 0; r <= table.rows(); ++r) {
        const QJsonArray fields = records[r].toArray();
        QCOMPARE(fields.size(), table.columns());
        for (int c = 0; c < table.columns(); ++c)
            QCOMPARE(fields[c].toString(), r == 0 ? table.headerText(c) : table.text(r - 1, c));
    }
}

} // namespace

class TestSpreadsheetFormats : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }
    void target_data();
    void target();
    void yearSummaryReadsBack_data();
    void yearSummaryReadsBack();
    void texts_data();
    void texts();
    void xlsxAmountsAreNumbersShownAsListed();
    void csvQuotesOnlyWhatNeedsIt();
    void failureLeavesNothing_data();
    void failureLeavesNothing();

private:
    QTemporaryDir m_dir;
};

void TestSpreadsheetFormats::target_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("saved");
    QTest::addColumn<Format>("format");
    const QString xls = u"엑셀파일(*.xls)"_s;
    const QString xlsx = u"엑셀 통합 문서(*.xlsx)"_s;
    const QString csv = u"CSV 파일(*.csv)"_s;
    // With no extension typed, the chosen filter's extension is appended. With no filter either,
    // the file is saved as `.xls`.
    QTest::newRow("bare name, legacy type")
        << u"/t/집계"_s << xls << u"/t/집계.xls"_s << Format::Xls;
    QTest::newRow("bare name, xlsx type")
        << u"/t/집계"_s << xlsx << u"/t/집계.xlsx"_s << Format::Xlsx;
    QTest::newRow("bare name, csv type") << u"/t/집계"_s << csv << u"/t/집계.csv"_s << Format::Csv;
    QTest::newRow("bare name, type unknown")
        << u"/t/a"_s << QString() << u"/t/a.xls"_s << Format::Xls;
    // A typed `.xls`, `.xlsx` or `.csv` extension decides the format in any letter case, whatever
    // the filter says, and the path keeps the typed spelling.
    QTest::newRow("typed csv wins over the type")
        << u"/t/a.CSV"_s << xls << u"/t/a.CSV"_s << Format::Csv;
    QTest::newRow("typed xlsx wins") << u"/t/a.xlsx"_s << csv << u"/t/a.xlsx"_s << Format::Xlsx;
    QTest::newRow("typed xls in capitals") << u"/t/a.XLS"_s << csv << u"/t/a.XLS"_s << Format::Xls;
    QTest::newRow("typed xls wins") << u"/t/a.xls"_s << xlsx << u"/t/a.xls"_s << Format::Xls;
    // An unknown extension, or a dot that is part of the name, is kept, and the filter's extension
    // is appended after it.
    QTest::newRow("another extension")
        << u"/t/a.txt"_s << xlsx << u"/t/a.txt.xlsx"_s << Format::Xlsx;
    QTest::newRow("a dot in the name")
        << u"/t/2007.02"_s << csv << u"/t/2007.02.csv"_s << Format::Csv;
}

void TestSpreadsheetFormats::target()
{
    QFETCH(QString, typed);
    QFETCH(QString, filter);
    // Each filter in the table must be one of the filters offered to the dialog, so the table
    // stays in line with `dialogFilters`.
    QVERIFY(SpreadsheetExport::dialogFilters().split(u";;"_s).contains(filter) || filter.isEmpty());
    const SpreadsheetExport::Target t = SpreadsheetExport::target(typed, filter);
    QTEST(t.path, "saved");
    QTEST(t.format, "format");
}

void TestSpreadsheetFormats::yearSummaryReadsBack_data()
{
    QTest::addColumn<Format>("format");
    QTest::newRow("xlsx") << Format::Xlsx;
    QTest::newRow("csv") << Format::Csv;
}

void TestSpreadsheetFormats::yearSummaryReadsBack()
{
    QFETCH(Format, format);
    TestAppFolder app;
    QVERIFY(app.isValid());
    addHouseholdYear(app.dm().cnData, 2007);
    // Two centred name columns and thirteen right-aligned amount columns. More than 20 rows shows
    // the year summary really filled the table.
    TextRowsModel table(columns(u"cc"_s + QString(13, u'r')));
    table.setRows(Summaries(app.dm()).yearByItem(u"2007"_s));
    QVERIFY(table.rows() > 20);
    const QString path =
        m_dir.filePath(format == Format::Xlsx ? u"년 집계.xlsx"_s : u"년 집계.csv"_s);
    QCOMPARE(SpreadsheetExport::save(path, table, u"2007년 집계"_s, format), Outcome::Saved);
    if (format == Format::Xlsx) {
        const QJsonObject book = readWith(SODAM_TEST_DATA "/read_xlsx.py", path);
        compareXlsx(table, book);
        // The title passed to `save` becomes the sheet name, and every header cell must be bold.
        QCOMPARE(book[u"sheets"_s][0][u"name"_s].toString(), u"2007년 집계"_s);
        for (const QJsonValue bold : book[u"sheets"_s][0][u"headerBold"_s].toArray())
            QVERIFY(bold.toBool());
    } else {
        compareCsv(table, readWith(SODAM_TEST_DATA "/read_csv.py", path));
    }
}

void TestSpreadsheetFormats::texts_data()
{
    QTest::addColumn<Format>("format");
    QTest::addColumn<QStringList>("cells");
    const QStringList awkward{u"O'Neil's \"50%_off\", 가게"_s, u"line\r\nbreak"_s,
                              u"가나다라마바사아자차카타파하가나다라마바"_s, u"😀 한글 ₩"_s};
    const QStringList signs{u"2007-02-19"_s, u"식비"_s, u"-12,000"_s, u"+1,000,000.50"_s};
    // "=1+2" sits in a left-aligned column and must be stored as text, not as a formula. "12-000"
    // and "+" sit in right-aligned columns but do not look like amounts, so they stay text too.
    const QStringList notAmounts{u"1,2,3"_s, u"=1+2"_s, u"12-000"_s, u"+"_s};
    for (const Format f : {Format::Xlsx, Format::Csv}) {
        const char* name = f == Format::Xlsx ? "xlsx" : "csv";
        QTest::addRow("%s: quotes, commas, line breaks, Hangul", name) << f << awkward;
        QTest::addRow("%s: signed amounts", name) << f << signs;
        QTest::addRow("%s: texts that only look like numbers", name) << f << notAmounts;
        QTest::addRow("%s: empty cells between filled ones", name)
            << f << QStringList{u"수 입 합 계"_s, QString(), QString(), u"0"_s};
    }
}

void TestSpreadsheetFormats::texts()
{
    QFETCH(Format, format);
    QFETCH(QStringList, cells);
    TextRowsModel table(columns(u"clrr"_s));
    // The same cells fill two rows, so the reader is checked past the first data row as well.
    table.setRows({{cells}, {cells}});
    const QString path = m_dir.filePath(format == Format::Xlsx ? u"texts.xlsx"_s : u"texts.csv"_s);
    QCOMPARE(SpreadsheetExport::save(path, table, u"검색결과"_s, format), Outcome::Saved);
    if (format == Format::Xlsx)
        compareXlsx(table, readWith(SODAM_TEST_DATA "/read_xlsx.py", path));
    else
        compareCsv(table, readWith(SODAM_TEST_DATA "/read_csv.py", path));
}

void TestSpreadsheetFormats::xlsxAmountsAreNumbersShownAsListed()
{
    TextRowsModel table(columns(u"lr"_s));
    table.setRows({{{u"a"_s, u"1,234"_s}},
                   {{u"b"_s, u"-12,000.50"_s}},
                   {{u"c"_s, u"+7,000"_s}},
                   {{u"2007"_s, u"0.00"_s}}});
    const QString path = m_dir.filePath(u"numbers.xlsx"_s);
    QCOMPARE(SpreadsheetExport::save(path, table, u"검색결과"_s, Format::Xlsx), Outcome::Saved);
    const QJsonObject sheet =
        readWith(SODAM_TEST_DATA "/read_xlsx.py", path)[u"sheets"_s][0].toObject();
    const QJsonArray rows = sheet[u"rows"_s].toArray();
    const QJsonArray formats = sheet[u"formats"_s].toArray();
    // Index 1 is the first data row, because row 0 holds the header.
    QCOMPARE(rows[1][1].toDouble(), 1234.);
    // A whole amount gets "#,##0", one with a fraction gets "#,##0.00", and one written with '+'
    // gets a format that shows the sign. So the cell looks as the text did while holding a number.
    QCOMPARE(formats[1][1].toString(), u"#,##0"_s);
    QCOMPARE(rows[2][1].toDouble(), -12000.5);
    QCOMPARE(formats[2][1].toString(), u"#,##0.00"_s);
    QCOMPARE(rows[3][1].toDouble(), 7000.);
    QCOMPARE(formats[3][1].toString(), u"+#,##0;-#,##0;+0"_s);
    QCOMPARE(rows[4][1].toDouble(), 0.);
    QCOMPARE(rows[4][0].toString(), u"2007"_s); // a name column keeps its text
}

void TestSpreadsheetFormats::csvQuotesOnlyWhatNeedsIt()
{
    TextRowsModel table(columns(u"lll"_s));
    table.setRows({{{u"식비"_s, u"say \"hi\""_s, u"1,000"_s}}});
    const QString path = m_dir.filePath(u"quoted.csv"_s);
    QCOMPARE(SpreadsheetExport::save(path, table, {}, Format::Csv), Outcome::Saved);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Only fields holding a quote or a comma are quoted, and their quotes are doubled. "식비" stays
    // bare, and "1,000" is quoted as text even though it looks like an amount, because this column
    // is left-aligned. Every line ends with CRLF.
    QCOMPARE(file.readAll(), QByteArray("\xEF\xBB\xBF") + u"열 1,열 2,열 3\r\n"_s.toUtf8() +
                                 u"식비,\"say \"\"hi\"\"\",\"1,000\"\r\n"_s.toUtf8());
}

void TestSpreadsheetFormats::failureLeavesNothing_data()
{
    QTest::addColumn<Format>("format");
    QTest::addColumn<QString>("name");
    QTest::addColumn<Outcome>("outcome");
    // The folder is made while the table is built, so the "over a folder" row finds it already in
    // place.
    QDir(m_dir.path()).mkdir(u"folder.xlsx"_s);
    QTest::newRow("xlsx into a missing folder")
        << Format::Xlsx << u"없는 폴더/a.xlsx"_s << Outcome::NoFolder;
    QTest::newRow("csv into a missing folder")
        << Format::Csv << u"없는 폴더/a.csv"_s << Outcome::NoFolder;
    QTest::newRow("xlsx over a folder") << Format::Xlsx << u"folder.xlsx"_s << Outcome::NotWritable;
}

void TestSpreadsheetFormats::failureLeavesNothing()
{
    QFETCH(Format, format);
    QFETCH(QString, name);
    TextRowsModel table(columns(u"lr"_s));
    table.setRows({{{u"a"_s, u"1"_s}}});
    // `QDir::Files` lists files only. An unchanged list shows that a failed save left neither a
    // partial file nor a temporary one.
    const QStringList before = QDir(m_dir.path()).entryList(QDir::Files);
    QTEST(SpreadsheetExport::save(m_dir.filePath(name), table, u"집계"_s, format), "outcome");
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files), before);
}

QTEST_GUILESS_MAIN(TestSpreadsheetFormats)
#include "tst_spreadsheetformats.moc"
