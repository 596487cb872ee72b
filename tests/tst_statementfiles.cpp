/*
 * Checks that StatementFiles::read turns one small card statement into the same rows whether it is
 * stored as .xlsx, binary .xls, a bank's HTML page, UTF-8 text or CP949 text. It also checks that
 * damaged, oversized, password-protected or foreign input gets the matching StatementRefusals text
 * and no rows. The helpers in the anonymous namespace build each form inside the test's temporary
 * folder, using libxlsxwriter, xlwt through Python, libzip and CompoundFile, or by hand. The data
 * functions build the bytes, and the test slots write them to disk and read them back.
 * refusesBadInput_data reuses made-shared.xlsx from readsEveryForm_data, so the slots must run in
 * their declared order.
 */
#include "analysis/CompoundFile.h"
#include "statements/StatementFiles.h"
#include "statements/StatementRefusals.h"
#include "statements/StatementTable.h"
#include "statements/XlsxSheet.h"
#include "store/Cp949.h"

#include <QBuffer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <xlsxwriter.h>
#include <zip.h>

using namespace Qt::Literals::StringLiterals;
using Rows = QList<QStringList>;

namespace {

// The statement every file form below holds: a title, an empty row, the header and two lines.
const Rows Expected{
    {u"OO카드 이용내역"_s},
    {},
    {u"이용일자"_s, u"이용하신 곳"_s, u"이용금액"_s, u"할부개월"_s},
    {u"2026-12-01"_s, u"편의점 \"24시\""_s, u"4500"_s, u"일시불"_s},
    {u"2026-12-02 13:05:22"_s, u"가전, 마트"_s, u"900000.5"_s, u"3"_s},
};

// Gives an empty array when the file cannot be opened, so a helper whose writer made no file hands
// the test empty input instead of stopping.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failed QVERIFY or QCOMPARE here marks the running test failed but only returns from this
// helper; the caller goes on with whatever was written.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// The statement as an .xlsx written by libxlsxwriter; constant memory mode writes inline
// strings instead of the shared string table.
QByteArray xlsxStatement(const QString& path, bool inlineStrings)
{
    // Zero-initialised, so every option except constant_memory keeps libxlsxwriter's default.
    lxw_workbook_options options{};
    options.constant_memory = inlineStrings ? LXW_TRUE : LXW_FALSE;
    lxw_workbook* book = workbook_new_opt(QFile::encodeName(path).constData(), &options);
    lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
    lxw_format* date = workbook_add_format(book);
    format_set_num_format(date, "yyyy.mm.dd");
    lxw_format* dateTime = workbook_add_format(book);
    format_set_num_format(dateTime, "yyyy-mm-dd hh:mm:ss");
    lxw_format* amount = workbook_add_format(book);
    format_set_num_format(amount, "#,##0\"원\"");
    const auto text = [&](int r, int c, const QString& s) {
        worksheet_write_string(sheet, r, c, s.toUtf8().constData(), nullptr);
    };
    // Rows and columns are zero-based: the title goes to A1, row index 1 is never written and must
    // come back as the empty row, and the header fills row index 2.
    text(0, 0, Expected[0][0]);
    for (int c = 0; c < 4; ++c)
        text(2, c, Expected[2][c]);
    // The date cell carries a dotted display format, yet Expected holds ISO text, so the reader
    // must render dates from the stored value and not from the format.
    lxw_datetime first{2026, 12, 1, 0, 0, 0};
    worksheet_write_datetime(sheet, 3, 0, &first, date);
    text(3, 1, Expected[3][1]);
    // The thousands format with its 원 suffix must not leak into the read text: Expected holds the
    // bare number 4500.
    worksheet_write_number(sheet, 3, 2, 4500, amount);
    text(3, 3, Expected[3][3]);
    lxw_datetime second{2026, 12, 2, 13, 5, 22};
    worksheet_write_datetime(sheet, 4, 0, &second, dateTime);
    text(4, 1, Expected[4][1]);
    worksheet_write_number(sheet, 4, 2, 900000.5, amount);
    // An unformatted number, which must read back as plain 3 in the instalment column.
    worksheet_write_number(sheet, 4, 3, 3, nullptr);
    // qFatal aborts the whole run rather than letting a half-written workbook feed the
    // comparisons.
    if (workbook_close(book) != LXW_NO_ERROR)
        qFatal("libxlsxwriter could not write %s", qPrintable(path));
    return fileBytes(path);
}

// Runs a Python helper with Debian's modules; its output is the file it writes.
QByteArray python(const QString& script, const QStringList& arguments)
{
    QProcess process;
    // With -c, Python puts "-c" in sys.argv[0], so the extra arguments reach the script as
    // sys.argv[1] onward.
    process.start(u"/usr/bin/python3"_s, QStringList{u"-c"_s, script} + arguments);
    // A run that takes longer than 60 seconds or exits nonzero aborts the test binary and shows
    // Python's error output.
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        qFatal("python: %s", process.readAllStandardError().constData());
    return process.readAllStandardOutput();
}

// The statement as a binary .xls written by xlwt; "D:" cells are dates, "T:" date-times.
// With obfuscated, the workbook's INTERFACEHDR record (2 bytes) is turned into a FILEPASS
// record of the same size, as a workbook saved with a password starts.
QByteArray xlsStatement(const QString& path, bool obfuscated = false)
{
    // Reads the JSON rows from argv[2] and writes each cell with its own type. Prefixed strings
    // become datetimes with a date or date-time format, other strings and numbers are written as
    // they are, and an empty row writes nothing. Only after saving does argv[3] decide whether the
    // saved bytes get the record swap described above.
    static const QString script = uR"(
import datetime, json, sys, xlwt
book = xlwt.Workbook(encoding='utf-8')
sheet = book.add_sheet('sheet')
date = xlwt.easyxf(num_format_str='YYYY-MM-DD')
stamp = xlwt.easyxf(num_format_str='YYYY-MM-DD HH:MM:SS')
for r, row in enumerate(json.loads(sys.argv[2])):
    for c, v in enumerate(row):
        if isinstance(v, str) and v.startswith('D:'):
            sheet.write(r, c, datetime.datetime.strptime(v[2:], '%Y-%m-%d'), date)
        elif isinstance(v, str) and v.startswith('T:'):
            sheet.write(r, c, datetime.datetime.strptime(v[2:], '%Y-%m-%d %H:%M:%S'), stamp)
        else:
            sheet.write(r, c, v)
book.save(sys.argv[1])
if sys.argv[3] == 'obfuscated':
    data = open(sys.argv[1], 'rb').read()
    at = data.index(b'\xe1\x00\x02\x00')
    open(sys.argv[1], 'wb').write(data[:at] + b'\x2f\x00\x02\x00' + data[at + 4:])
)"_s;
    // The cells go to Python as compact JSON. Numbers stay JSON numbers, so xlwt stores them as
    // numeric cells, while the two dates carry the D: and T: prefixes the script looks for.
    QJsonArray rows;
    rows.append(QJsonArray{Expected[0][0]});
    rows.append(QJsonArray{});
    rows.append(QJsonArray::fromStringList(Expected[2]));
    rows.append(QJsonArray{u"D:2026-12-01"_s, Expected[3][1], 4500, Expected[3][3]});
    rows.append(QJsonArray{u"T:2026-12-02 13:05:22"_s, Expected[4][1], 900000.5, 3});
    // The path, the JSON rows and the mode fill argv[1] to argv[3].
    python(script, {path, QString::fromUtf8(QJsonDocument(rows).toJson(QJsonDocument::Compact)),
                    obfuscated ? u"obfuscated"_s : u"plain"_s});
    return fileBytes(path);
}

QByteArray csvStatement(bool cp949)
{
    // Both variants spell the same Expected rows in different CSV dialects. The CP949 one uses
    // tabs and CRLF, so "가전, 마트" needs no quotes; the UTF-8 one uses commas, LF and no final
    // newline, so that field is quoted. In both, a doubled quote inside a quoted field stands for
    // one quote, and the blank line must read as an empty row.
    const QString text =
        cp949 ? u"OO카드 이용내역\r\n\r\n이용일자\t이용하신 곳\t이용금액\t할부개월\r\n"
                u"2026-12-01\t\"편의점 \"\"24시\"\"\"\t4500\t일시불\r\n"
                u"2026-12-02 13:05:22\t가전, 마트\t900000.5\t3\r\n"_s
              : u"OO카드 이용내역\n\n이용일자,이용하신 곳,이용금액,할부개월\n"
                u"2026-12-01,\"편의점 \"\"24시\"\"\",4500,일시불\n"
                u"2026-12-02 13:05:22,\"가전, 마트\",900000.5,3"_s;
    // Only the UTF-8 form gets the byte order mark; the CP949 form has none, so the reader must
    // tell its encoding from the bytes alone.
    return cp949 ? Cp949::encode(text) : "\xEF\xBB\xBF" + text.toUtf8();
}

// The statement as a bank's HTML page saved as .xls, in CP949 with its meta tag: a logo table
// above, blanks and line breaks inside cells, a title spanning the columns.
QByteArray htmlStatement()
{
    // Each quirk has a reading that Expected demands. The logo table yields no rows, the colspan
    // title stays one cell, and a cell holding only &nbsp; becomes an empty row. &nbsp; plus a
    // space, and a newline with indent, each collapse to one space. <b> and &quot; give plain
    // text, and the table nested in the last cell adds neither text nor rows, leaving "3".
    const QString page =
        u"<!DOCTYPE html>\n<html><head><meta http-equiv=\"Content-Type\" "
        u"content=\"text/html; charset=euc-kr\"></head><body>"
        u"<table><tr><td><img src=\"logo.gif\">은행</td></tr></table>"
        u"<table border=1><tr><td colspan=\"4\">OO카드&nbsp; 이용내역</td></tr>"
        u"<tr><td colspan=\"4\">&nbsp;</td></tr>"
        u"<thead><tr><th>이용일자</th><th>이용하신\n  곳</th><th>이용금액</th><th>할부개월</th>"
        u"</tr></thead><tbody>"
        u"<tr><td>2026-12-01</td><td>편의점 &quot;24시&quot;</td><td>4500</td><td>일시불</td></tr>"
        u"<tr><td>2026-12-02 13:05:22</td><td><b>가전,</b> 마트</td><td>900000.5</td>"
        u"<td>3<table><tr><td>x</td></tr><tr><td>y</td></tr><tr><td>z</td></tr></table></td>"
        u"</tr></tbody></table></body></html>"_s;
    return Cp949::encode(page);
}

// A zip of the given parts, written with libzip.
QByteArray zipOf(const QString& path, const QList<std::pair<const char*, QByteArray>>& parts)
{
    int error = 0;
    // ZIP_TRUNCATE discards any archive already at the path, so each call starts from an empty
    // archive.
    zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!zip)
        qFatal("zip_open %d", error);
    for (const auto& [name, bytes] : parts) {
        // With freep set to 0, libzip does not take ownership of the buffer. The bytes must stay
        // alive until zip_close, and they do, because the parts list outlives that call.
        zip_source_t* source = zip_source_buffer(zip, bytes.constData(), bytes.size(), 0);
        if (!source || zip_file_add(zip, name, source, ZIP_FL_OVERWRITE) < 0)
            qFatal("zip_file_add %s", name);
    }
    // The archive reaches disk only here, so errors from reading the buffers also surface at this
    // call.
    if (zip_close(zip) != 0)
        qFatal("zip_close %s", zip_strerror(zip));
    return fileBytes(path);
}

// A workbook made by hand around the given sheet XML, for damaged parts.
QByteArray xlsxAround(const QString& path, const QByteArray& sheetData,
                      const QByteArray& strings = {}, bool withSheet = true)
{
    // The sheet is reached through relationship rId7 to worksheets/first.xml rather than a usual
    // file name, so the reader must follow workbook.xml.rels to find it. The package has no
    // content-types part.
    const QByteArray ns = R"( xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main")";
    QList<std::pair<const char*, QByteArray>> parts{
        {"xl/workbook.xml",
         "<workbook" + ns +
             R"( xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
             R"(<sheets><sheet name="A" sheetId="1" r:id="rId7"/></sheets></workbook>)"},
        {"xl/_rels/workbook.xml.rels",
         R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
         R"(<Relationship Id="rId7" Target="worksheets/first.xml"/></Relationships>)"},
    };
    // With withSheet false, the relationship still points at worksheets/first.xml, which then does
    // not exist.
    if (withSheet)
        parts.append({"xl/worksheets/first.xml",
                      "<worksheet" + ns + "><sheetData>" + sheetData + "</sheetData></worksheet>"});
    // Shared strings are added only when given, so an empty argument means a workbook without that
    // part.
    if (!strings.isEmpty())
        parts.append({"xl/sharedStrings.xml", "<sst" + ns + ">" + strings + "</sst>"});
    return zipOf(path, parts);
}

} // namespace

// Test slots run in declaration order and share m_dir, so a file made by one data function is
// still there for the next.
class TestStatementFiles : public QObject {
    Q_OBJECT

private:
    // One temporary folder for the whole object; QTemporaryDir deletes it, with its contents, when
    // the test object is destroyed.
    QTemporaryDir m_dir;

    QString file(const QString& name) const { return m_dir.filePath(name); }

private slots:
    void readsEveryForm_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        // The workbook is written to made-shared.xlsx and its bytes later go to a.xlsx, so the
        // original stays for the rows that reuse it.
        QTest::newRow("xlsx with shared strings")
            << u"a.xlsx"_s << xlsxStatement(file(u"made-shared.xlsx"_s), false);
        QTest::newRow("xlsx with inline strings")
            << u"b.xlsx"_s << xlsxStatement(file(u"made-inline.xlsx"_s), true);
        QTest::newRow("binary xls") << u"c.xls"_s << xlsStatement(file(u"made.xls"_s));
        QTest::newRow("html saved as xls") << u"d.xls"_s << htmlStatement();
        QTest::newRow("csv in UTF-8 with BOM") << u"e.csv"_s << csvStatement(false);
        QTest::newRow("csv in CP949 with tabs") << u"f.csv"_s << csvStatement(true);
        // These two rows give a mismatched extension: CSV bytes under .xls here, and xlsx bytes
        // under .csv below, so the reader has to go by content.
        QTest::newRow("csv saved as xls") << u"g.xls"_s << csvStatement(false);
        // Reads the made-shared.xlsx written two rows earlier, so the order of these rows matters.
        QTest::newRow("xlsx saved as csv") << u"h.csv"_s << fileBytes(file(u"made-shared.xlsx"_s));
    }

    void readsEveryForm()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        // Each row's bytes are written under the name from its row, so the extension the reader
        // sees is the one under test.
        writeBytes(file(name), bytes);
        const StatementRead read = StatementFiles::read(file(name));
        QCOMPARE(read.refusal, QString());
        QCOMPARE(read.sheet.rows, Expected);

        // The header is found at row index 2, below the title and the empty row.
        const StatementColumns columns = StatementTable::recognise(read.sheet);
        QCOMPARE(columns.headerRow, 2);
        const QList<StatementLine> lines = StatementTable::lines(read.sheet, columns);
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines[1].date, QDate(2026, 12, 2));
        // 900000.5 won comes back as 90000050 cents: 900000.5 × 100.
        QCOMPARE(lines[1].cents, 90000050);
        QCOMPARE(lines[1].instalmentMonths, 3);
        QCOMPARE(lines[1].problem, QString());
    }

    void refusesBadInput_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("refusal");
        // The refusal texts are fetched once and compared as strings, so each row names the exact
        // refusal expected.
        const QString damaged = StatementRefusals::damaged();
        const QString notStatement = StatementRefusals::notStatement();
        const QString tooLarge = StatementRefusals::tooLarge();
        const QString password = StatementRefusals::passwordProtected();
        // Needs the file written by readsEveryForm_data; if this slot ran alone, these bytes would
        // be empty.
        const QByteArray xlsx = fileBytes(file(u"made-shared.xlsx"_s));
        const QByteArray xls = xlsStatement(file(u"bad.xls"_s));
        // A single inline-string cell at A1, the minimal sheet used by rows that change something
        // else.
        const QByteArray cell = R"(<row r="1"><c r="A1" t="inlineStr"><is><t>x</t></is></c></row>)";

        QTest::newRow("empty file") << QByteArray() << StatementRefusals::empty();
        // A fixed byte pattern, the same on every run, expected to be refused as not a statement.
        QByteArray junk;
        for (int i = 0; i < 4096; ++i)
            junk.append(char(i * 7919 % 256));
        QTest::newRow("binary junk") << junk << notStatement;
        // Half an xlsx keeps the start of the zip but loses its central directory, which sits at
        // the end, so it reads as damaged and not as a non-statement.
        QTest::newRow("truncated xlsx") << xlsx.left(xlsx.size() / 2) << damaged;
        // A readable zip that holds no workbook is a non-statement, unlike the damaged workbooks
        // below.
        QTest::newRow("zip of other files")
            << zipOf(file(u"other.zip"_s), {{"readme.txt", "hello"}}) << notStatement;
        QTest::newRow("zip without its sheet")
            << xlsxAround(file(u"nosheet.xlsx"_s), cell, {}, false) << damaged;
        // The <v> element is never closed, so the sheet XML does not parse.
        QTest::newRow("broken sheet XML")
            << xlsxAround(file(u"broken.xlsx"_s), R"(<row r="1"><c r="A1"><v>1</c></row>)")
            << damaged;
        // With one <si> element only index 0 exists, so index 1 here and index -1 in the next row
        // must both be refused as damaged.
        QTest::newRow("shared string out of range")
            << xlsxAround(file(u"sst.xlsx"_s), R"(<row r="1"><c r="A1" t="s"><v>1</v></c></row>)",
                          "<si><t>only</t></si>")
            << damaged;
        QTest::newRow("negative shared string")
            << xlsxAround(file(u"sst2.xlsx"_s), R"(<row r="1"><c r="A1" t="s"><v>-1</v></c></row>)",
                          "<si><t>only</t></si>")
            << damaged;
        // A cell in the last column, a cell in the last row, or a reference longer than any valid
        // one is refused as too large rather than sized.
        QTest::newRow("cell in the last column")
            << xlsxAround(file(u"wide.xlsx"_s),
                          R"(<row r="1"><c r="XFD1" t="inlineStr"><is><t>x</t></is></c></row>)")
            << tooLarge;
        // This cell carries no reference of its own, so only the row's r attribute gives its
        // position.
        QTest::newRow("cell in the last row")
            << xlsxAround(file(u"deep.xlsx"_s), R"(<row r="1048576"><c t="inlineStr">)"
                                                R"(<is><t>x</t></is></c></row>)")
            << tooLarge;
        QTest::newRow("overlong cell reference")
            << xlsxAround(file(u"ref.xlsx"_s), R"(<row><c r="AAAAAAAAAAAAAAAAAAAA99999999999999)"
                                               R"(99999999" t="inlineStr"><is><t>x</t></is></c>)"
                                               R"(</row>)")
            << tooLarge;
        // A dimension element claiming the whole grid over a one-cell sheet must not be refused:
        // the empty expected refusal means the size comes from the cells actually present.
        QTest::newRow("huge dimension claim is only a claim")
            << xlsxAround(file(u"claim.xlsx"_s), cell)
                   .replace("<sheetData>", R"(<dimension ref="A1:XFD1048576"/><sheetData>)")
            << QString();
        // A compound-file signature followed by junk counts as damaged, not as a non-statement.
        QTest::newRow("OLE2 garbage")
            << QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1") + junk << damaged;
        // Cut at three fifths of its length, so the start of the file is intact but the rest is
        // missing.
        QTest::newRow("truncated xls") << xls.left(xls.size() * 3 / 5) << damaged;
        // freexl would read 65,535 bytes of a name the directory entry holds in 64.
        QByteArray longName = xls;
        const qsizetype root = longName.indexOf(QByteArray("R\0o\0o\0t\0 \0E\0", 12));
        // QVERIFY stops this data function if the entry is not found, so no row is built from an
        // unmodified file; the checks after each later search do the same.
        QVERIFY(root > 0);
        longName.replace(root + 64, 2, "\xFF\xFF");
        QTest::newRow("directory name longer than its entry") << longName << damaged;
        QByteArray shortRecord = xls;
        const qsizetype dimension = shortRecord.indexOf(QByteArray("\x00\x02\x0E\x00", 4));
        QVERIFY(dimension > 0);
        shortRecord[dimension + 2] = 0; // a DIMENSION record without its rows and columns
        QTest::newRow("record shorter than its kind") << shortRecord << damaged;
        // The sheet's LEFTMARGIN and RIGHTMARGIN records (24 bytes) become a second DIMENSION
        // and a GRIDSET record: freexl would lose the cells it allocated at the first.
        QByteArray twoDimensions = xls;
        const qsizetype margins = twoDimensions.indexOf(QByteArray("\x26\x00\x08\x00", 4));
        // The margin records must come after the DIMENSION record found above. The 18 copied bytes
        // plus a 6-byte record exactly fill the 24 replaced, so every later offset in the stream
        // stays put.
        QVERIFY(margins > dimension);
        twoDimensions.replace(margins, 24,
                              xls.mid(dimension, 18) + QByteArray("\x82\x00\x02\x00\x01\x00", 6));
        QTest::newRow("second DIMENSION record") << twoDimensions << damaged;
        QByteArray twoValues = xls;
        const qsizetype label =
            twoValues.indexOf(QByteArray("\xFD\x00\x0A\x00\x03\x00\x01\x00", 8));
        QVERIFY(label > 0);
        twoValues[label + 6] = 0; // the text of B4 given to A4, which holds the date already
        QTest::newRow("two values for one cell") << twoValues << damaged;
        QByteArray manyRows = xls;
        manyRows.replace(dimension + 8, 4, QByteArray("\x00\x00\x02\x00", 4)); // 131,072 rows
        QTest::newRow("sheet claiming every row") << manyRows << tooLarge;
        // CompoundFile::write builds a compound file holding one EncryptedPackage stream of 5000
        // filler bytes; that stream is all this row gives the reader to recognise a password-saved
        // xlsx.
        QByteArray encrypted;
        QBuffer buffer(&encrypted);
        buffer.open(QIODevice::WriteOnly);
        CompoundFile::write(buffer, u"EncryptedPackage"_s, QByteArray(5000, 'e'));
        QTest::newRow("xlsx saved with a password") << encrypted << password;
        QTest::newRow("xls saved with a password")
            << xlsStatement(file(u"filepass.xls"_s), true) << password;
        // The quote opened on the second line never closes before the end of the input.
        QTest::newRow("csv with unclosed quote") << QByteArray("a,b\n\"c,d\n") << damaged;
        QTest::newRow("neither UTF-8 nor CP949")
            << QByteArray("a,b\n\xFF\x41,\x80\n") << StatementRefusals::unknownEncoding();
        QTest::newRow("html without a table")
            << QByteArray("<html><body><p>없음</p></body></html>") << notStatement;
        // 20,000 levels of <table><tr><td>, never closed. The empty expected refusal means this
        // input must be read and returned without a refusal.
        QTest::newRow("deeply nested tables")
            << QByteArray("<table><tr><td>").repeated(20000) << QString();
    }

    void refusesBadInput()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, refusal);
        // Every row is written as input.xls whatever its form, so detection cannot rely on the
        // extension.
        writeBytes(file(u"input.xls"_s), bytes);
        const StatementRead read = StatementFiles::read(file(u"input.xls"_s));
        QCOMPARE(read.refusal, refusal);
        // A refusal must come with no rows; rows expected to pass are only checked for an empty
        // refusal.
        if (!refusal.isEmpty())
            QVERIFY(read.sheet.rows.isEmpty());
    }

    void refusesPartsThatInflatePastTheLimit()
    {
        // One real row followed by XlsxSheet::MaxPartBytes spaces inflates past the limit, while
        // the run of spaces compresses to under 1 MiB. The refusal must therefore come from
        // counting inflated bytes, not from the file size.
        QByteArray sheet = "<row><c><v>1</v></c></row>";
        sheet.append(QByteArray(XlsxSheet::MaxPartBytes, ' '));
        const QByteArray bomb = xlsxAround(file(u"bomb.xlsx"_s), sheet);
        QVERIFY(bomb.size() < 1024 * 1024);
        QCOMPARE(StatementFiles::read(file(u"bomb.xlsx"_s)).refusal, StatementRefusals::tooLarge());
    }

    void refusesLargeFilesBeforeReading()
    {
        QFile big(file(u"big.csv"_s));
        QVERIFY(big.open(QIODevice::WriteOnly));
        // One byte over StatementFiles::MaxFileBytes; the file is sparse, so the refusal is
        // expected from its size alone.
        QVERIFY(big.resize(StatementFiles::MaxFileBytes + 1)); // sparse: nothing to read
        big.close();
        QCOMPARE(StatementFiles::read(big.fileName()).refusal, StatementRefusals::tooLarge());
        // A missing file gets some refusal; the test does not check which text.
        QVERIFY(!StatementFiles::read(file(u"missing.csv"_s)).refusal.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestStatementFiles)
#include "tst_statementfiles.moc"
