/*
 * Checks `Search` against a fixed ledger of ten entries. `initTestCase` writes the entries into
 * one `TestAppFolder`, which all cases share. `finds` runs each `SearchConditions` row, shows the
 * result through `SearchResultModel` and compares the joined cell texts and the formatted totals.
 * Other cases check that names become bound parameters, that header-click sorting works on the
 * model, and what the name and type lists contain. The helpers `period`, `everything` and `with`
 * build conditions by value, so each table row gets its own copy.
 */
#include "analysis/Search.h"
#include "store/Presentation.h"
#include "support/LedgerEntries.h"
#include "support/TestAppFolder.h"

#include <QtTest>

using Category = SearchConditions::Category;
Q_DECLARE_METATYPE(SearchConditions)

namespace {

// The group names that follow differ from this one only in letter case or in one character at the
// '_'. A match on this name therefore shows whether '%' and '_' act as wildcards and whether case
// is ignored.
const QString oddGroup = QStringLiteral("O'Neil's 50%_mart");
// Twenty Hangul syllables, used as major group, minor group and remark of a single entry.
const QString longGroup = QStringLiteral("가나다라마바사아자차카타파하가나다라마바");

void arrange(TestAppFolder& app)
{
    // The 2006-12-31 entry comes last here but must come first in an unbounded search, so the test
    // also checks that results are ordered by date and not by insertion order.
    const std::vector<EntryRow> rows = {
        {QStringLiteral("2007-02-19"), 0, 0, QStringLiteral("수입"), QStringLiteral("급여"),
         1000000, QStringLiteral("월급")},
        {QStringLiteral("2007-02-19"), 1, 1, QStringLiteral("식비"), QStringLiteral("외식"), 12000,
         QStringLiteral("점심")},
        {QStringLiteral("2007-02-20"), 1, 3, QStringLiteral("식비"), QStringLiteral("주식"), 30000,
         QStringLiteral("마트")},
        {QStringLiteral("2007-02-20"),
         2,
         4,
         QStringLiteral("현금입금"),
         QStringLiteral("국민"),
         50000,
         {}},
        {QStringLiteral("2007-03-01"),
         2,
         8,
         QStringLiteral("현금서비스"),
         QStringLiteral("삼성카드"),
         100000,
         {}},
        {QStringLiteral("2007-03-05"), 1, 7, oddGroup, QStringLiteral("Lunch"), 20000,
         QStringLiteral("it's 100%_")},
        {QStringLiteral("2007-03-06"),
         1,
         1,
         QStringLiteral("O'Neil's 50%Xmart"),
         QStringLiteral("lunch"),
         7000,
         {}},
        {QStringLiteral("2007-03-07"),
         1,
         1,
         QStringLiteral("o'neil's 50%_MART"),
         QStringLiteral("Lunch_"),
         6000,
         {}},
        {QStringLiteral("2007-03-08"), 1, 1, longGroup, longGroup, 4000, longGroup},
        {QStringLiteral("2006-12-31"),
         0,
         2,
         QStringLiteral("수입"),
         QStringLiteral("이자수입"),
         5000,
         {}},
    };
    for (const EntryRow& row : rows)
        addEntry(app, row);
}

// Both dates are parsed as ISO dates, and the period stays enabled by default. A `to` earlier than
// `from` is passed through unchanged, which the "start after end" row relies on.
SearchConditions period(const QString& from, const QString& to)
{
    SearchConditions c;
    c.from = QDate::fromString(from, Qt::ISODate);
    c.to = QDate::fromString(to, Qt::ISODate);
    return c;
}

// Turns the period off, so the search ignores the `from` and `to` dates.
SearchConditions everything()
{
    SearchConditions c;
    c.usePeriod = false;
    return c;
}

// Takes the conditions by value and overwrites category, name and type. A call that leaves out
// name and type resets them to empty and 0, so nothing carries over from the conditions passed in.
SearchConditions with(SearchConditions c, Category category, const QString& name = {},
                      int typeItem = 0)
{
    c.category = category;
    c.name = name;
    c.typeItem = typeItem;
    return c;
}

} // namespace

class TestSearch : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { delete m_app; }
    void finds_data();
    void finds();
    void namesAreBoundNeverSpliced();
    void headerClickSorting();
    void lists();

private:
    TestAppFolder* m_app = nullptr;
};

void TestSearch::initTestCase()
{
    // One folder is shared by every case and freed in `cleanupTestCase`, so no case may add
    // entries.
    m_app = new TestAppFolder;
    QVERIFY(m_app->isValid());
    arrange(*m_app);
}

void TestSearch::finds_data()
{
    QTest::addColumn<SearchConditions>("conditions");
    QTest::addColumn<QStringList>("rows");   // date|major|minor|type|amount|remark
    QTest::addColumn<QStringList>("totals"); // income, spending, difference

    // A one-day period: `from` and `to` are the same day, and both ends are included, since both
    // 2007-02-19 entries are expected.
    const SearchConditions feb19 =
        period(QStringLiteral("2007-02-19"), QStringLiteral("2007-02-19"));
    const SearchConditions y2007 =
        period(QStringLiteral("2007-01-01"), QStringLiteral("2007-12-31"));
    const QString r1 = QStringLiteral("2007-02-19|수입|급여|현금수입|+1,000,000|월급");
    const QString r2 = QStringLiteral("2007-02-19|식비|외식|현금지출|-12,000|점심");
    const QString r3 = QStringLiteral("2007-02-20|식비|주식|통장지출|-30,000|마트");
    const QString r4 = QStringLiteral("2007-02-20|현금입금|국민|통장입금|-50,000|");
    const QString r5 = QStringLiteral("2007-03-01|현금서비스|삼성카드|현금서비스|-100,000|");
    // `r6` has no date, so the rows that expect it prefix "2007-03-05|".
    const QString r6 = oddGroup + QStringLiteral("|Lunch|카드지출|-20,000|it's 100%_");
    const QString r0 = QStringLiteral("2006-12-31|수입|이자수입|통장수입|+5,000|");
    const QString r7 = QStringLiteral("2007-03-06|O'Neil's 50%Xmart|lunch|현금지출|-7,000|");
    const QString r8 = QStringLiteral("2007-03-07|o'neil's 50%_MART|Lunch_|현금지출|-6,000|");
    const QString r9 = QStringLiteral("2007-03-08|") + longGroup + u'|' + longGroup +
                       QStringLiteral("|현금지출|-4,000|") + longGroup;

    QTest::newRow("one day, everything")
        << feb19 << QStringList{r1, r2}
        << QStringList{QStringLiteral("1,000,000"), QStringLiteral("12,000"),
                       QStringLiteral("988,000")};
    // Income 1,005,000 = 1,000,000 + 5,000. Spending 79,000 = 12,000 + 30,000 + 20,000 + 7,000 +
    // 6,000 + 4,000. The 50,000 deposit and the 100,000 cash advance are listed but added to
    // neither total, so the difference is 926,000.
    QTest::newRow("no period: the whole ledger, oldest first")
        << everything()
        << QStringList{r0, r1, r2, r3, r4, r5, QStringLiteral("2007-03-05|") + r6, r7, r8, r9}
        << QStringList{QStringLiteral("1,005,000"), QStringLiteral("79,000"),
                       QStringLiteral("926,000")};
    QTest::newRow("income in a period")
        << with(y2007, Category::Income) << QStringList{r1}
        << QStringList{QStringLiteral("1,000,000"), QStringLiteral("0"),
                       QStringLiteral("1,000,000")};
    // The 현금입금 and 현금서비스 entries are absent here even though they show a minus sign, which matches
    // their being left out of spending.
    QTest::newRow("expense in a period, no excluded entries")
        << with(y2007, Category::Expense)
        << QStringList{r2, r3, QStringLiteral("2007-03-05|") + r6, r7, r8, r9}
        << QStringList{QStringLiteral("0"), QStringLiteral("79,000"), QStringLiteral("-79,000")};
    QTest::newRow("bank expense type in a period")
        << with(y2007, Category::All, {}, 4) << QStringList{r3}
        << QStringList{QStringLiteral("0"), QStringLiteral("30,000"), QStringLiteral("-30,000")};
    QTest::newRow("cash advances without a period")
        << with(everything(), Category::All, {}, 9) << QStringList{r5}
        << QStringList{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")};
    QTest::newRow("a cash deposit reads 통장입금 and changes no total")
        << with(period(QStringLiteral("2007-02-20"), QStringLiteral("2007-02-20")), Category::All,
                {}, 5)
        << QStringList{r4}
        << QStringList{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")};
    QTest::newRow("major name exactly")
        << with(everything(), Category::Major, QStringLiteral("식비")) << QStringList{r2, r3}
        << QStringList{QStringLiteral("0"), QStringLiteral("42,000"), QStringLiteral("-42,000")};
    // Only the exact name matches. `r7` (an 'X' at the '_') and `r8` (other letter case) would
    // also match if the name went through LIKE or a case-blind comparison.
    QTest::newRow("major with quote, percent and underscore: no wildcard, letter case counts")
        << with(y2007, Category::Major, oddGroup) << QStringList{QStringLiteral("2007-03-05|") + r6}
        << QStringList{QStringLiteral("0"), QStringLiteral("20,000"), QStringLiteral("-20,000")};
    // "Lunch" and "Lunch_" are both left out, so the minor-group match is also exact and
    // case-sensitive.
    QTest::newRow("minor name, letter case counts")
        << with(everything(), Category::Minor, QStringLiteral("lunch")) << QStringList{r7}
        << QStringList{QStringLiteral("0"), QStringLiteral("7,000"), QStringLiteral("-7,000")};
    // A long multi-byte name combined with a type item must still match its single entry, so the
    // name is not cut or mangled.
    QTest::newRow("40-byte Hangul name with a type, no period")
        << with(everything(), Category::Minor, longGroup, 2) << QStringList{r9}
        << QStringList{QStringLiteral("0"), QStringLiteral("4,000"), QStringLiteral("-4,000")};
    QTest::newRow("major and a type that does not match")
        << with(everything(), Category::Major, QStringLiteral("식비"), 8) << QStringList{}
        << QStringList{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")};
    // A reversed period gives an empty result and zero totals rather than an error.
    QTest::newRow("start after end finds nothing")
        << period(QStringLiteral("2007-02-20"), QStringLiteral("2007-02-19")) << QStringList{}
        << QStringList{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")};
    // The quote in this name must not change the query, so it finds nothing instead of every
    // entry.
    QTest::newRow("a name that would close the quote finds nothing")
        << with(everything(), Category::Major, QStringLiteral("x' or '1'='1")) << QStringList{}
        << QStringList{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")};
}

// Each result row is shown as the model's cells joined by '|', so the expected strings also check
// the column order and the amount formatting, sign included.
void TestSearch::finds()
{
    QFETCH(SearchConditions, conditions);
    Search search(m_app->dm());
    const SearchResult result = search.run(conditions);
    SearchResultModel model;
    model.setRows(result.rows);
    QStringList shown;
    for (int r = 0; r < model.rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < model.columns(); ++c)
            cells << model.text(r, c);
        shown << cells.join(u'|');
    }
    QFETCH(QStringList, rows);
    QCOMPARE(shown, rows);
    QFETCH(QStringList, totals);
    // The difference comes from `difference()`, so this also checks that it equals income minus
    // spending, e.g. 1,000,000 − 12,000 = 988,000.
    QCOMPARE((QStringList{FormatMoney(result.income), FormatMoney(result.spending),
                          FormatMoney(result.difference())}),
             totals);
}

// The generated SQL must hold neither the name nor any single quote, and one bound parameter must
// carry the name unchanged, for both major and minor searches.
void TestSearch::namesAreBoundNeverSpliced()
{
    const QString name = QStringLiteral("x' or '1'='1");
    for (Category category : {Category::Major, Category::Minor}) {
        SearchConditions c = with(everything(), category, name, 3);
        const SearchStatement s = Search::statement(c);
        QVERIFY(!s.sql.contains(name));
        QVERIFY(!s.sql.contains(u'\''));
        QVERIFY(std::any_of(s.params.begin(), s.params.end(),
                            [&](const auto& p) { return p.second.toString() == name; }));
    }
}

void TestSearch::headerClickSorting()
{
    Search search(m_app->dm());
    SearchResultModel model;
    model.setRows(search.run(everything()).rows);
    auto column = [&](int col) {
        QStringList out;
        for (int r = 0; r < model.rows(); ++r)
            out << model.text(r, col);
        return out;
    };
    // As text, "+1,000,000" sorts before "-100,000" ('+' comes before '-'). Expecting -100,000
    // first and +1,000,000 last shows the sort uses the signed amount.
    model.sort(SearchResultModel::AmountCol, Qt::AscendingOrder);
    QCOMPARE(column(SearchResultModel::AmountCol).first(), QStringLiteral("-100,000"));
    QCOMPARE(column(SearchResultModel::AmountCol).last(), QStringLiteral("+1,000,000"));
    model.sort(SearchResultModel::AmountCol, Qt::DescendingOrder);
    QCOMPARE(column(SearchResultModel::AmountCol).first(), QStringLiteral("+1,000,000"));
    QCOMPARE(model.sortOrder(), Qt::DescendingOrder);
    // Equal keys keep their date order.
    model.sort(SearchResultModel::GroupCol, Qt::AscendingOrder);
    const QStringList dates = column(SearchResultModel::DateCol);
    const QStringList groups = column(SearchResultModel::GroupCol);
    // `indexOf` finds the first 식비 row. With a stable sort, the two 식비 entries stay next to each
    // other in date order.
    const qsizetype food = groups.indexOf(QStringLiteral("식비"));
    QCOMPARE(dates.mid(food, 2),
             (QStringList{QStringLiteral("2007-02-19"), QStringLiteral("2007-02-20")}));
    // A new result comes in date order again.
    model.setRows(search.run(everything()).rows);
    QCOMPARE(model.text(0, SearchResultModel::DateCol), QStringLiteral("2006-12-31"));
    QCOMPARE(model.sortColumn(), -1);
}

// `majorNames` must come back sorted. The type list is fixed at ten items and does not depend on
// the ledger.
void TestSearch::lists()
{
    Search search(m_app->dm());
    const QStringList majors = search.majorNames();
    QVERIFY(majors.contains(QStringLiteral("수입")));
    QVERIFY(std::is_sorted(majors.begin(), majors.end()));
    const QStringList minors = search.minorNames();
    QVERIFY(minors.contains(QStringLiteral("외식")));
    QCOMPARE(Search::typeItems().size(), 10);
}

QTEST_GUILESS_MAIN(TestSearch)
#include "tst_search.moc"
