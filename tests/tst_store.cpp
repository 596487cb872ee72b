/*
 * Tests the storage layer. A Query takes SQL text through setSql and addLine and binds named
 * parameters. It then either runs with exec, opens a buffered result stepped with first, next and
 * eof, or streams rows to each. Connection opens a database file, and Transaction scopes work on
 * it, with nesting allowed. TestAppFolder supplies a fresh folder whose TdmData connections and
 * queries are ready, and its scalar reads a one-row "v" column as text. The failures tested here
 * surface as StoreError carrying SQLite's message. The last test runs the external data-making
 * tool against an existing folder.
 */
#include "store/Database.h"
#include "store/TdmData.h"
#include "support/TestAppFolder.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Converts a null-terminated UTF-16 literal, used for the Korean text, into a QString.
QString s(const char16_t* text)
{
    return QString::fromUtf16(text);
}

// Inserts one Main_Table row with the given date, amount text and remark; returns its Id.
qint64 addEntry(Query& q, const QString& date, const QString& amount = QStringLiteral("1,000"),
                const QString& content = {})
{
    // The SQL is set afresh on every call, so the same Query can be reused after any earlier
    // statement. Kind is bound as the text "1", and the amount goes through setAmount's parsing.
    q.setSql(QStringLiteral("insert into Main_Table (Date_M, Kind, Group_Main, Item_Main, Gubun, "
                            "Won, Content)"));
    q.addLine(QStringLiteral("values (:tDate, :kind, :group, :item, :gubun, :won, :content)"));
    q.setText(QStringLiteral("tDate"), date);
    q.setText(QStringLiteral("kind"), QStringLiteral("1"));
    q.setText(QStringLiteral("group"), s(u"식비"));
    q.setText(QStringLiteral("item"), s(u"외식"));
    q.setInt(QStringLiteral("gubun"), 1);
    q.setAmount(QStringLiteral("won"), amount);
    q.setText(QStringLiteral("content"), content);
    q.exec();
    return q.lastInsertId();
}

} // namespace

// Every test builds its own TestAppFolder, so no data carries over from one test to the next.
class TestStore : public QObject {
    Q_OBJECT

private slots:
    void freshLedgerHasStarterData();
    void emptyMonthReadsEmpty();
    void amountStoredAsNumber_data();
    void amountStoredAsNumber();
    void numberReadsAsPlainText_data();
    void numberReadsAsPlainText();
    void invalidAmountRaises_data();
    void invalidAmountRaises();
    void monthPatternSelectsOneMonth();
    void parameterNamesIgnoreCase_data();
    void parameterNamesIgnoreCase();
    void unknownOrMissingParameterRaises();
    void textComparisonIgnoresLatinCase_data();
    void textComparisonIgnoresLatinCase();
    void textBoundToIntegerColumnIsNumber();
    void boundTextStoredVerbatim_data();
    void boundTextStoredVerbatim();
    void failingStatementCarriesSqliteMessage();
    void fileThatIsNotADatabaseIsRefused();
    void missingFileIsRefused();
    void uncommittedTransactionLeavesNothing();
    void nestedTransactionRollsBackAlone();
    void reopenKeepsData();
    void recordStepping();
    void columnNamesIgnoreCase();
    void makedataKeepsExistingFiles();
};

// A new ledger has its Seq-1 group, a Hyun value of 0, an empty Pass_Table and more than ten
// items. Each item's Uniq holds its group's Id as text.
void TestStore::freshLedgerHasStarterData()
{
    TestAppFolder app;
    QVERIFY(app.isValid());
    QCOMPARE(
        app.scalar(QStringLiteral("select Seq as v from Group_Table where Group_Name = '수입'")),
        QStringLiteral("1"));
    QCOMPARE(app.scalar(QStringLiteral("select Hyun as v from Hyun_Table")), QStringLiteral("0"));
    QCOMPARE(app.scalar(QStringLiteral("select count(*) as v from Pass_Table")),
             QStringLiteral("0"));
    // Every minor belongs to an existing major, and minor names are unique.
    QCOMPARE(app.scalar(QStringLiteral("select count(*) as v from Item_Table where Uniq not in "
                                       "(select cast(Id as text) from Group_Table)")),
             QStringLiteral("0"));
    // count(*) minus count(distinct Item_Name) is zero only when no item name repeats.
    QCOMPARE(app.scalar(QStringLiteral("select count(*) - count(distinct Item_Name) as v from "
                                       "Item_Table")),
             QStringLiteral("0"));
    QVERIFY(app.scalar(QStringLiteral("select count(*) as v from Item_Table")).toInt() > 10);
}

// An opened result with no rows has eof set, recordCount 0 and recNo 0. Reading any field then
// gives empty text or 0 instead of raising.
void TestStore::emptyMonthReadsEmpty()
{
    TestAppFolder app;
    Query& q = app.dm().qrMain;
    q.setSql(QStringLiteral("select * from Main_Table where Date_M like :tDate"));
    q.setText(QStringLiteral("tDate"), QStringLiteral("2007-02%"));
    q.open();
    QVERIFY(q.isOpen());
    QVERIFY(q.eof());
    QCOMPARE(q.recordCount(), 0);
    QCOMPARE(q.recNo(), 0);
    QCOMPARE(q.text(QStringLiteral("Won")), QString());
    QCOMPARE(q.number(QStringLiteral("Won")), 0.0);
    QCOMPARE(q.integer(QStringLiteral("Kind")), 0);

    // sum over no rows is SQL NULL, which reads as empty text and as 0.
    q.setSql(QStringLiteral("select sum(Won) as total from Main_Table where Date_M like :m"));
    q.setText(QStringLiteral("m"), QStringLiteral("2007-02%"));
    q.open();
    QCOMPARE(q.text(QStringLiteral("total")), QString());
    QCOMPARE(q.number(QStringLiteral("total")), 0.0);
}

// setAmount drops thousands separators wherever they stand ("1,2,3" gives 123) and accepts a sign
// or a leading point. Reading back as text trims a zero fraction, so "12,345.50" reads "12345.5".
void TestStore::amountStoredAsNumber_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("asText");
    QTest::addColumn<double>("asNumber");
    QTest::newRow("separators") << QStringLiteral("1,234,567") << QStringLiteral("1234567")
                                << 1234567.0;
    QTest::newRow("decimals") << QStringLiteral("12,345.50") << QStringLiteral("12345.5")
                              << 12345.5;
    QTest::newRow("cents") << QStringLiteral("0.01") << QStringLiteral("0.01") << 0.01;
    QTest::newRow("large") << QStringLiteral("1,234,567,890,123") << QStringLiteral("1234567890123")
                           << 1234567890123.0;
    QTest::newRow("plus") << QStringLiteral("+500") << QStringLiteral("500") << 500.0;
    QTest::newRow("minus") << QStringLiteral("-1,000") << QStringLiteral("-1000") << -1000.0;
    QTest::newRow("zero") << QStringLiteral("0") << QStringLiteral("0") << 0.0;
    QTest::newRow("leading point") << QStringLiteral(".5") << QStringLiteral("0.5") << 0.5;
    QTest::newRow("odd separators") << QStringLiteral("1,2,3") << QStringLiteral("123") << 123.0;
}

void TestStore::amountStoredAsNumber()
{
    QFETCH(QString, amount);
    QFETCH(QString, asText);
    QFETCH(double, asNumber);
    TestAppFolder app;
    Query& q = app.dm().qrMain;
    addEntry(q, QStringLiteral("2007-02-01"), amount);
    // The amount is stored as real even when whole, so it is bound as a floating value rather than
    // an integer.
    QCOMPARE(app.scalar(QStringLiteral("select typeof(Won) as v from Main_Table")),
             QStringLiteral("real"));
    q.setSql(QStringLiteral("select Won from Main_Table"));
    q.open();
    QCOMPARE(q.text(QStringLiteral("Won")), asText);
    QCOMPARE(q.number(QStringLiteral("Won")), asNumber);
}

// Reals read as text in their shortest decimal form, without exponent or binary noise. So 0.1 +
// 0.2 reads "0.3", 12345.67 * 3 reads "37037.01", 1e20 is written out in full, and NULL reads as a
// null QString.
void TestStore::numberReadsAsPlainText_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("asText");
    QTest::newRow("whole real") << QStringLiteral("1234567.0") << QStringLiteral("1234567");
    QTest::newRow("binary noise") << QStringLiteral("0.1 + 0.2") << QStringLiteral("0.3");
    QTest::newRow("sum of cents") << QStringLiteral("12345.67 * 3") << QStringLiteral("37037.01");
    QTest::newRow("negative") << QStringLiteral("-0.5") << QStringLiteral("-0.5");
    QTest::newRow("no exponent") << QStringLiteral("1e20")
                                 << QStringLiteral("100000000000000000000");
    QTest::newRow("integer") << QStringLiteral("123") << QStringLiteral("123");
    QTest::newRow("null") << QStringLiteral("null") << QString();
}

void TestStore::numberReadsAsPlainText()
{
    QFETCH(QString, expression);
    QFETCH(QString, asText);
    TestAppFolder app;
    QCOMPARE(app.scalar(QStringLiteral("select %1 as v").arg(expression)), asText);

    // A streamed row reads each field as the buffered rows do; the parameters stay bound.
    Query& q = app.dm().qrAcc;
    q.setSql(QStringLiteral("select %1 as v, :p as p").arg(expression));
    q.setText(QStringLiteral("p"), QStringLiteral("kept"));
    q.open();
    const QString text = q.text(QStringLiteral("v"));
    const double number = q.number(QStringLiteral("v"));
    const qint64 whole = q.integer(QStringLiteral("v"));
    q.setText(QStringLiteral("p"), QStringLiteral("kept"));
    int rows = 0;
    // Row fields are read by column index: 0 is the expression and 1 the parameter. They must
    // equal the buffered named reads, and counting rows shows the callback runs exactly once.
    q.each([&](const Query::Row& row) {
        ++rows;
        QCOMPARE(row.text(0), text);
        QCOMPARE(row.number(0), number);
        QCOMPARE(row.integer(0), whole);
        QCOMPARE(row.text(1), QStringLiteral("kept"));
    });
    QCOMPARE(rows, 1);
}

// Each text here is refused by setAmount when bound, before any statement runs. An inner blank is
// refused even though commas are accepted anywhere.
void TestStore::invalidAmountRaises_data()
{
    QTest::addColumn<QString>("amount");
    QTest::newRow("empty") << QString();
    QTest::newRow("letters") << QStringLiteral("abc");
    QTest::newRow("trailing letter") << QStringLiteral("12a");
    QTest::newRow("two points") << QStringLiteral("1.2.3");
    QTest::newRow("blank inside") << QStringLiteral("1 000");
    QTest::newRow("two signs") << QStringLiteral("--1");
    QTest::newRow("sign only") << QStringLiteral("-");
    QTest::newRow("exponent") << QStringLiteral("1e6");
}

void TestStore::invalidAmountRaises()
{
    QFETCH(QString, amount);
    TestAppFolder app;
    Query& q = app.dm().qrAcc;
    q.setSql(QStringLiteral("update Hyun_Table set Hyun = :won"));
    QVERIFY_THROWS_EXCEPTION(StoreError, q.setAmount(QStringLiteral("won"), amount));
}

void TestStore::monthPatternSelectsOneMonth()
{
    TestAppFolder app;
    Query& q = app.dm().qrMain;
    // The dates sit on both sides of February 2007, fall in Februaries of other years, and include
    // December 2nd. The pattern "2007-02%" must therefore match only as a prefix of the whole
    // date.
    for (const char16_t* date : {u"2007-01-31", u"2007-02-01", u"2007-02-15", u"2007-02-28",
                                 u"2007-03-01", u"2006-02-10", u"2017-02-10", u"2007-12-02"})
        addEntry(q, s(date));
    q.setSql(QStringLiteral("select Date_M from Main_Table where Date_M like :tDate"));
    q.addLine(QStringLiteral("Order By Date_M"));
    q.setText(QStringLiteral("tDate"), QStringLiteral("2007-02%"));
    q.open();
    QStringList dates;
    // first rewinds to the opening row; the loop ends once next steps past the last row.
    for (q.first(); !q.eof(); q.next())
        dates << q.text(QStringLiteral("Date_M"));
    QCOMPARE(dates, (QStringList{QStringLiteral("2007-02-01"), QStringLiteral("2007-02-15"),
                                 QStringLiteral("2007-02-28")}));
}

void TestStore::parameterNamesIgnoreCase_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("as written") << QStringLiteral("tDate");
    QTest::newRow("upper") << QStringLiteral("TDATE");
    QTest::newRow("lower") << QStringLiteral("tdate");
    QTest::newRow("with colon") << QStringLiteral(":TDate");
}

// :tDate and :TDATE are one parameter, because names match ignoring case and a leading colon given
// to setText is accepted. Both bounds become 2007-02-01, so only that row counts.
void TestStore::parameterNamesIgnoreCase()
{
    QFETCH(QString, name);
    TestAppFolder app;
    Query& q = app.dm().qrMain;
    addEntry(q, QStringLiteral("2007-02-01"));
    addEntry(q, QStringLiteral("2007-03-01"));
    // The same name twice, written in two letter cases: both occurrences take the value.
    q.setSql(QStringLiteral("select count(*) as n from Main_Table"));
    q.addLine(QStringLiteral("where Date_M >= :tDate and Date_M <= :TDATE "));
    q.setText(name, QStringLiteral("2007-02-01"));
    q.open();
    QCOMPARE(q.integer(QStringLiteral("n")), 1);
}

// Parameter names are found only outside string literals and comments. Binding a name that appears
// only in those, or a name not present at all, raises. Opening while :real is unbound raises too.
void TestStore::unknownOrMissingParameterRaises()
{
    TestAppFolder app;
    Query& q = app.dm().qrMain;
    q.setSql(QStringLiteral("select ':inQuotes' as v, Date_M from Main_Table -- :inComment"));
    q.addLine(QStringLiteral("where Date_M = :real"));
    QVERIFY_THROWS_EXCEPTION(StoreError, q.setText(QStringLiteral("other"), QString()));
    QVERIFY_THROWS_EXCEPTION(StoreError, q.setText(QStringLiteral("inQuotes"), QString()));
    QVERIFY_THROWS_EXCEPTION(StoreError, q.setText(QStringLiteral("inComment"), QString()));
    QVERIFY_THROWS_EXCEPTION(StoreError, q.open()); // :real has no value
    // Bound through another letter case; no Date_M equals 'x', so the result is empty.
    q.setText(QStringLiteral("REAL"), QStringLiteral("x"));
    q.open();
    QVERIFY(q.eof());
}

// = and like ignore Latin letter case: "KB Card" equals "kb card" and "%FLIX%" matches "Netflix".
// The underscore in "A_B" matches the single '-' in "a-b". Hangul matches exactly.
void TestStore::textComparisonIgnoresLatinCase_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("found");
    QTest::newRow("= other case") << QStringLiteral("KB Card") << QStringLiteral("Card = :v")
                                  << QStringLiteral("kb card") << true;
    QTest::newRow("= differs") << QStringLiteral("KB Card") << QStringLiteral("Card = :v")
                               << QStringLiteral("KB Car") << false;
    QTest::newRow("like other case")
        << QStringLiteral("Netflix") << QStringLiteral("Content like :v")
        << QStringLiteral("%FLIX%") << true;
    QTest::newRow("= hangul") << s(u"우리은행") << QStringLiteral("Tong = :v") << s(u"우리은행")
                              << true;
    QTest::newRow("like hangul") << s(u"우리은행") << QStringLiteral("Tong like :v") << s(u"%은행")
                                 << true;
    QTest::newRow("underscore wildcard")
        << QStringLiteral("a-b") << QStringLiteral("Content like :v") << QStringLiteral("A_B")
        << true;
}

void TestStore::textComparisonIgnoresLatinCase()
{
    QFETCH(QString, stored);
    QFETCH(QString, where);
    QFETCH(QString, value);
    QFETCH(bool, found);
    TestAppFolder app;
    Query& q = app.dm().qrMain;
    // :v, :v and :V are one parameter, so a single setText fills Tong, Card and Content.
    q.setSql(QStringLiteral("insert into Main_Table (Date_M, Tong, Card, Content) "
                            "values ('2007-02-01', :v, :v, :V)"));
    q.setText(QStringLiteral("v"), stored);
    q.exec();
    q.setSql(QStringLiteral("select Id from Main_Table where ") + where);
    q.setText(QStringLiteral("v"), value);
    q.open();
    QCOMPARE(q.recordCount(), found ? 1 : 0);
}

// Text that looks like a whole number, bound to the integer Kind column, is stored as an integer
// under SQLite column affinity. So Kind = 1 matches it and the sum is 1000.
void TestStore::textBoundToIntegerColumnIsNumber()
{
    TestAppFolder app;
    Query& q = app.dm().qrMain;
    addEntry(q, QStringLiteral("2007-02-01")); // Kind bound as the text "1"
    QCOMPARE(app.scalar(QStringLiteral("select typeof(Kind) as v from Main_Table")),
             QStringLiteral("integer"));
    q.setSql(QStringLiteral("select sum(Won) as v from Main_Table where Kind = 1"));
    q.open();
    QCOMPARE(q.number(QStringLiteral("v")), 1000.0);
}

// Bound values are data only. Quotes, percent signs, text shaped like SQL or like a parameter
// name, and surrounding blanks reach the column unchanged and leave the statement as written.
void TestStore::boundTextStoredVerbatim_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("quote") << QStringLiteral("It's mine");
    QTest::newRow("percent") << QStringLiteral("100% 할인");
    QTest::newRow("double quotes") << QStringLiteral("\"quoted\"");
    QTest::newRow("statement") << QStringLiteral("'); delete from Main_Table; --");
    QTest::newRow("colon name") << QStringLiteral(":tDate");
    QTest::newRow("hangul") << s(u"점심 식사 (김밥천국)");
    QTest::newRow("leading blank") << QStringLiteral(" padded ");
}

void TestStore::boundTextStoredVerbatim()
{
    QFETCH(QString, text);
    TestAppFolder app;
    Query& q = app.dm().qrMain;
    const qint64 id = addEntry(q, QStringLiteral("2007-02-01"), QStringLiteral("1"), text);
    q.setSql(QStringLiteral("select Content from Main_Table where Id = :tid"));
    // The Id is bound as text, and recordCount 1 shows it still finds the integer Id.
    q.setText(QStringLiteral("tid"), QString::number(id));
    q.open();
    QCOMPARE(q.recordCount(), 1);
    QCOMPARE(q.text(QStringLiteral("Content")), text);
    // An equality search with the same text finds exactly one row, so nothing was escaped, trimmed
    // or altered on the way in.
    q.setSql(QStringLiteral("select count(*) as n from Main_Table where Content = :c"));
    q.setText(QStringLiteral("c"), text);
    q.open();
    QCOMPARE(q.integer(QStringLiteral("n")), 1);
}

// A failed open raises StoreError whose message includes SQLite's own text, and the query is left
// closed. exec and Connection::execute raise in the same way.
void TestStore::failingStatementCarriesSqliteMessage()
{
    TestAppFolder app;
    Query& q = app.dm().qrMain;
    q.setSql(QStringLiteral("select * from No_Table"));
    try {
        q.open();
        QFAIL("no error raised");
    } catch (const StoreError& error) {
        QVERIFY2(error.message().contains(QStringLiteral("no such table: No_Table")),
                 qPrintable(error.message()));
    }
    QVERIFY(!q.isOpen());
    q.setSql(QStringLiteral("insert into Main_Table (NoColumn) values (1)"));
    QVERIFY_THROWS_EXCEPTION(StoreError, q.exec());
    QVERIFY_THROWS_EXCEPTION(StoreError, app.dm().cnData.execute(QStringLiteral("bogus")));
}

// A file of arbitrary bytes under a database name is refused with SQLite's "file is not a
// database", and the connection stays closed.
void TestStore::fileThatIsNotADatabaseIsRefused()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Jb-Data.mdb"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(4096, 'x'));
    file.close();
    Connection cn(QStringLiteral("cnData"));
    try {
        cn.open(path);
        QFAIL("no error raised");
    } catch (const StoreError& error) {
        QVERIFY2(error.message().contains(QStringLiteral("file is not a database")),
                 qPrintable(error.message()));
    }
    QVERIFY(!cn.isOpen());
}

// open never creates a missing file: it raises, stays closed, and no file appears at the path.
void TestStore::missingFileIsRefused()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Jb-Data.mdb"));
    Connection cn(QStringLiteral("cnData"));
    QVERIFY_THROWS_EXCEPTION(StoreError, cn.open(path));
    QVERIFY(!cn.isOpen());
    QVERIFY(!QFile::exists(path));
}

// The failing update throws before commit, so the Transaction's destructor discards the insert
// made inside it and the count stays 0. The second block commits, so its row stays.
void TestStore::uncommittedTransactionLeavesNothing()
{
    TestAppFolder app;
    Connection& cn = app.dm().cnData;
    Query& q = app.dm().qrMain;
    try {
        Transaction transaction(cn);
        addEntry(q, QStringLiteral("2007-02-01"));
        q.setSql(QStringLiteral("update No_Table set x = 1"));
        q.exec();
        transaction.commit();
    } catch (const StoreError&) {
    }
    QCOMPARE(app.scalar(QStringLiteral("select count(*) as v from Main_Table")),
             QStringLiteral("0"));
    {
        Transaction transaction(cn);
        addEntry(q, QStringLiteral("2007-02-01"));
        transaction.commit();
    }
    QCOMPARE(app.scalar(QStringLiteral("select count(*) as v from Main_Table")),
             QStringLiteral("1"));
}

// An inner Transaction left uncommitted discards only its own insert (2007-02-02), while the outer
// insert and the committed inner one survive. In the second block the inner one commits but the
// outer one does not, so 2007-02-04 is discarded too and the count stays 2.
void TestStore::nestedTransactionRollsBackAlone()
{
    TestAppFolder app;
    Connection& cn = app.dm().cnData;
    Query& q = app.dm().qrMain;
    {
        Transaction outer(cn);
        addEntry(q, QStringLiteral("2007-02-01"));
        {
            Transaction inner(cn);
            addEntry(q, QStringLiteral("2007-02-02"));
        }
        {
            Transaction inner(cn);
            addEntry(q, QStringLiteral("2007-02-03"));
            inner.commit();
        }
        outer.commit();
    }
    QCOMPARE(app.scalar(QStringLiteral("select group_concat(Date_M) as v from Main_Table")),
             QStringLiteral("2007-02-01,2007-02-03"));
    {
        Transaction outer(cn);
        Transaction inner(cn);
        addEntry(q, QStringLiteral("2007-02-04"));
        inner.commit();
    }
    QCOMPARE(app.scalar(QStringLiteral("select count(*) as v from Main_Table")),
             QStringLiteral("2"));
}

// reopenAll closes and reopens both connections on the same files; the ledger row and the memo
// survive, and the table and column names read case-insensitively. After closeAll a query on the
// closed connection raises, and openAll with the folder path opens them again.
void TestStore::reopenKeepsData()
{
    TestAppFolder app;
    TdmData& dm = app.dm();
    addEntry(dm.qrMain, QStringLiteral("2007-02-01"));
    dm.qrMemo.setSql(QStringLiteral("insert into Memo_Table (ilja, title, content) "
                                    "values (:d, :t, :c)"));
    dm.qrMemo.setText(QStringLiteral("d"), QStringLiteral("2007-02-01"));
    dm.qrMemo.setText(QStringLiteral("t"), s(u"제목"));
    dm.qrMemo.setText(QStringLiteral("c"), s(u"내용"));
    dm.qrMemo.exec();
    dm.reopenAll();
    QVERIFY(dm.cnData.isOpen());
    QVERIFY(dm.cnMemo.isOpen());
    QCOMPARE(dm.cnData.filePath(), TdmData::ledgerFile(app.path()));
    QCOMPARE(app.scalar(QStringLiteral("select count(*) as v from Main_Table")),
             QStringLiteral("1"));
    dm.qrMemo.setSql(QStringLiteral("select * from memo_Table"));
    dm.qrMemo.open();
    QCOMPARE(dm.qrMemo.text(QStringLiteral("Title")), s(u"제목"));
    dm.closeAll();
    QVERIFY(!dm.cnData.isOpen());
    QVERIFY_THROWS_EXCEPTION(StoreError, dm.qrMain.open());
    dm.openAll(app.path());
    QVERIFY(dm.cnMemo.isOpen());
}

// Rows are inserted out of order, and Order By returns them sorted. recNo counts from 1 and stays
// at 3 on the last row; next past it sets eof, first rewinds, and close drops the row count to 0.
void TestStore::recordStepping()
{
    TestAppFolder app;
    Query& q = app.dm().qrMain;
    for (const char16_t* date : {u"2007-02-03", u"2007-02-01", u"2007-02-02"})
        addEntry(q, s(date));
    q.setSql(QStringLiteral("select Date_M from Main_Table Order By Date_M"));
    q.open();
    QCOMPARE(q.recordCount(), 3);
    QCOMPARE(q.recNo(), 1);
    QCOMPARE(q.text(QStringLiteral("Date_M")), QStringLiteral("2007-02-01"));
    q.next();
    QCOMPARE(q.recNo(), 2);
    q.next();
    QCOMPARE(q.recNo(), 3);
    QVERIFY(!q.eof());
    QCOMPARE(q.text(QStringLiteral("Date_M")), QStringLiteral("2007-02-03"));
    q.next();
    QVERIFY(q.eof());
    q.first();
    QVERIFY(!q.eof());
    QCOMPARE(q.recNo(), 1);
    q.close();
    QVERIFY(!q.isOpen());
    QCOMPARE(q.recordCount(), 0);
}

// Result column names match ignoring case, the same field reads as integer or text, and an unknown
// column name raises.
void TestStore::columnNamesIgnoreCase()
{
    TestAppFolder app;
    Query& q = app.dm().qrItem;
    q.setSql(QStringLiteral("select group_name, SEQ from Group_Table where Seq = 1"));
    q.open();
    QCOMPARE(q.text(QStringLiteral("Group_Name")), s(u"수입"));
    QCOMPARE(q.integer(QStringLiteral("seq")), 1);
    QCOMPARE(q.text(QStringLiteral("Seq")), QStringLiteral("1"));
    QVERIFY_THROWS_EXCEPTION(StoreError, q.text(QStringLiteral("NoColumn")));
}

void TestStore::makedataKeepsExistingFiles()
{
    TestAppFolder app;
    addEntry(app.dm().qrMain, QStringLiteral("2007-02-01"));
    // The connections are closed before the tool runs, so it works on files this process no longer
    // holds open.
    app.dm().closeAll();
    // A memo file replaced by something else: the tool must leave it exactly as it is.
    const QString memo = TdmData::memoFile(app.path());
    QVERIFY(QFile::remove(memo));
    QFile file(memo);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("user data");
    file.close();

    // SODAM_MAKEDATA is a macro that supplies the tool's path. Given the folder, the tool exits 0
    // and leaves the existing memo file byte-for-byte.
    QCOMPARE(QProcess::execute(QStringLiteral(SODAM_MAKEDATA), {app.path()}), 0);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("user data"));
    file.close();
    // Only the ledger is reopened; the memo file still holds the plain bytes written above.
    app.dm().cnData.open(TdmData::ledgerFile(app.path()));
    QCOMPARE(app.scalar(QStringLiteral("select count(*) as v from Main_Table")),
             QStringLiteral("1"));
    // The Data folder holds exactly the two files, so the tool added no others.
    QCOMPARE(QDir(app.file(QStringLiteral("Data"))).entryList(QDir::Files).size(), 2);

    // A missing file is written while the other is kept.
    app.dm().closeAll();
    QVERIFY(QFile::remove(memo));
    QCOMPARE(QProcess::execute(QStringLiteral(SODAM_MAKEDATA), {app.path()}), 0);
    // openAll succeeds, so the tool wrote a usable memo file in place of the removed one, and the
    // ledger row is still there.
    app.dm().openAll(app.path());
    QCOMPARE(app.scalar(QStringLiteral("select count(*) as v from Main_Table")),
             QStringLiteral("1"));

    // Run with no folder argument, the tool exits with a non-zero code.
    QVERIFY(QProcess::execute(QStringLiteral(SODAM_MAKEDATA), {}) != 0);
}

// The moc include is needed because the Q_OBJECT class is declared in this .cpp.
QTEST_GUILESS_MAIN(TestStore)
#include "tst_store.moc"
