/*
 * GUI tests that drive the TfmMain main window against a temporary app folder and check what it
 * shows. Each test builds a Fixture, which pins today to 2007-02-19 and writes the money format to
 * the ini file. It then inserts Main_Table, account and memo rows through the same data module the
 * window uses. Only after that does it call show(), so the window reads everything while it is
 * being built. The helpers click grid rows, pick entry types the way a user would, and describe
 * which side panel is visible. ScriptedDialogs records every dialog the window raises and supplies
 * the answers.
 */
#include "app/AppSettings.h"
#include "app/IniFile.h"
#include "ledger/TfmMain.h"
#include "store/Presentation.h"
#include "store/Today.h"
#include "support/Controls.h"
#include "support/ScriptedDialogs.h"
#include "support/TestAppFolder.h"
#include "ui/DatePicker.h"
#include "ui/ModelGrid.h"
#include "ui/MoneyEdit.h"
#include "ui/StringGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSpinBox>
#include <QToolButton>
#include <QtTest>

namespace {

// Turns a u"" literal, used for all the Korean fixture text, into a QString.
QString s(const char16_t* text)
{
    return QString::fromUtf16(text);
}

// One Main_Table row as a fixture: "date|kind|group|item|gubun|won|tong|card|hal|content".
void addEntry(TestAppFolder& f, const QString& fields)
{
    // QStringList::value returns an empty string past the end, so a short fixture string binds
    // empty text to the missing columns. The trailing "||||" in most fixtures gives ten fields,
    // with the last four empty.
    const QStringList v = fields.split(u'|');
    Query q(f.dm().cnData);
    q.setSql(QStringLiteral("insert into Main_Table (Date_M, Kind, Group_Main, Item_Main, Gubun, "
                            "Won, Tong, Card, Hal, Content) values (:d, :k, :g, :i, :gb, :w, "
                            ":t, :c, :h, :ct)"));
    // The parameter order must match the field order in the fixture string: date, kind, group,
    // item, gubun, won, tong, card, hal, content.
    const char* names[] = {"d", "k", "g", "i", "gb", "w", "t", "c", "h", "ct"};
    for (int n = 0; n < 10; ++n)
        q.setText(QString::fromLatin1(names[n]), v.value(n));
    q.exec();
}

void addAccount(TestAppFolder& f, const QString& table, const QString& name, double won)
{
    Query q(f.dm().cnData);
    // Tong_Table keeps the name in its Tong column. Any other table name is written to a Card
    // column, which suits Card_Table.
    const QString column = table == u"Tong_Table" ? QStringLiteral("Tong") : QStringLiteral("Card");
    // arg(table, column) fills %1 with the table and %2 with the name column.
    q.setSql(QStringLiteral("insert into %1 (%2, Won) values (:n, :w)").arg(table, column));
    q.setText(QStringLiteral("n"), name);
    q.setFloat(QStringLiteral("w"), won);
    q.exec();
}

void addMemo(TestAppFolder& f, const QString& date, const QString& title)
{
    // Memos go through cnMemo, a connection separate from the ledger data on cnData.
    Query q(f.dm().cnMemo);
    q.setSql(QStringLiteral("insert into Memo_Table (ilja, title) values (:d, :t)"));
    q.setText(QStringLiteral("d"), date);
    q.setText(QStringLiteral("t"), title);
    q.exec();
}

// Collects every item text in order, so the whole type list can be compared at once.
QStringList items(const QComboBox* box)
{
    QStringList list;
    for (int i = 0; i < box->count(); ++i)
        list << box->itemText(i);
    return list;
}

void clickRow(ModelGrid* grid, int row)
{
    // Rows are counted as in cell(), where row 0 is the header, so grid row 1 is model row 0. The
    // click lands in the centre of the first column.
    const QRect rect = grid->visualRect(grid->model()->index(row - 1, 0));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, rect.center());
}

void chooseType(TfmMain& w, int index)
{
    auto* box = child<QComboBox>(w, "cbAcc");
    // setCurrentIndex does not emit activated, so the signal is emitted by hand to mimic a user
    // choosing the item.
    box->setCurrentIndex(index);
    emit box->activated(index);
}

// The shown side panel and its top inside the entry panel: "pnTong@62", or "" for none.
QString shownPanel(TfmMain& w)
{
    QStringList shown;
    // Only visible panels are listed, each with its y within its parent. If two were visible, the
    // names would be joined with commas.
    for (const char* name : {"pnTong", "pnCard", "pnMove"}) {
        auto* panel = child<QWidget>(w, name);
        if (panel->isVisible())
            shown << QStringLiteral("%1@%2").arg(QString::fromLatin1(name)).arg(panel->y());
    }
    return shown.join(u',');
}

// The main window on February 2007, with settings written before it is created.
struct Fixture {
    // The app folder holding the settings file and databases; the window's data module comes from
    // here.
    TestAppFolder f;
    ScriptedDialogs dialogs;
    // Created only in show(), so a test can insert rows and write settings first.
    std::unique_ptr<TfmMain> w;

    explicit Fixture(int moneyFormat = 0)
    {
        // Pinning today makes the window open on February 2007 with the date picker on the 19th.
        // The destructor resets it with a null QDate.
        SetToday(QDate(2007, 2, 19));
        IniFile ini(AppSettings::filePath());
        ini.writeInt(AppSettings::secOptions, AppSettings::keyMoney, moneyFormat);
    }
    ~Fixture() { SetToday(QDate()); }

    // Builds the window on the fixture's data module and shows it. The window reads settings and
    // rows here, not when the Fixture is built.
    TfmMain& show()
    {
        w = std::make_unique<TfmMain>(f.dm());
        w->show();
        return *w;
    }
    ModelGrid* list() { return child<ModelGrid>(*w, "AdvStringGrid_Main"); }
    // Reads a total field, such as edtIn, by object name.
    QString total(const char* name) { return child<QLineEdit>(*w, name)->text(); }
};

} // namespace

// Each private slot is a test, and a slot ending in _data supplies the rows for the slot of the
// same name.
class TestMainView : public QObject {
    Q_OBJECT

private slots:
    void emptyMonthShowsHeaderAndZeroTotals_data();
    void emptyMonthShowsHeaderAndZeroTotals();
    void monthRowsAndTotals_data();
    void monthRowsAndTotals();
    void settingsSetSwitchesAndOrder();
    void weekdaySuffixAndClickSetsDate();
    void entryTypeListShapes_data();
    void entryTypeListShapes();
    void choosingTypePlacesPanel_data();
    void choosingTypePlacesPanel();
    void clickingEntryLoadsPanel_data();
    void clickingEntryLoadsPanel();
    void balanceListRows();
    void cashRowWithoutStoredCash();
    void memoStrip_data();
    void memoStrip();
    void memoLineClickIsReported();
    void malformedStoredValueLeavesListPartlyFilled_data();
    void malformedStoredValueLeavesListPartlyFilled();
    void categoryFieldOpensOnePicker();
};

void TestMainView::emptyMonthShowsHeaderAndZeroTotals_data()
{
    QTest::addColumn<int>("moneyFormat");
    QTest::addColumn<QString>("zero");
    QTest::addColumn<int>("decimals");
    // Format 0 shows totals as "0" with whole-unit money fields, and format 1 uses "0.00" with two
    // decimals. Format 2 shows totals with decimals but keeps the money edits at whole units.
    QTest::newRow("whole units") << 0 << QStringLiteral("0") << 0;
    QTest::newRow("two decimals") << 1 << QStringLiteral("0.00") << 2;
    QTest::newRow("format 2: totals with decimals, fields whole")
        << 2 << QStringLiteral("0.00") << 0;
}

void TestMainView::emptyMonthShowsHeaderAndZeroTotals()
{
    QFETCH(int, moneyFormat);
    QFETCH(QString, zero);
    QFETCH(int, decimals);
    Fixture x(moneyFormat);
    // The only entry falls in March, so February shows just the header. The status line still
    // reports one record, because it counts the whole table.
    addEntry(x.f, s(u"2007-03-01|0|수입|급여|0|5000||||"));
    TfmMain& w = x.show();

    QCOMPARE(x.list()->rowCountWithHeader(), 1);
    const QStringList headers = {s(u"날 짜"),   s(u"대 분 류"), s(u"소 분 류"),
                                 s(u"유   형"), s(u"금   액"),  s(u"내  용")};
    // The type column fits its longest label; the remarks take the rest of the list's width.
    const int widths[] = {100, 124, 124, 72, 90};
    const int longestType = x.list()->fontMetrics().horizontalAdvance(s(u"본인 통장간 이체"));
    QCoreApplication::processEvents(); // the header fits itself to the laid-out list
    int used = 0;
    for (int c = 0; c < 6; ++c) {
        QCOMPARE(x.list()->cell(c, 0), headers.at(c));
        const int width = x.list()->columnWidth(c);
        // The type column may be wider than 72 but never narrower than its longest label.
        if (c == 3)
            QVERIFY(width >= std::max(widths[c], longestType));
        else if (c < 5)
            QCOMPARE(width, widths[c]);
        QVERIFY(!x.list()->isColumnHidden(c));
        used += width;
    }
    // The six visible widths add up exactly to the viewport width, which shows that column 5 fills
    // the remainder.
    QCOMPARE(used, x.list()->viewport()->width());
    // Columns 6 to 10 are the hidden slots that carry raw row values.
    for (int c = 6; c < 11; ++c)
        QVERIFY(x.list()->isColumnHidden(c));
    QCOMPARE(x.total("edtIn"), zero);
    QCOMPARE(x.total("edtOut"), zero);
    QCOMPARE(x.total("edtJan"), zero);
    QCOMPARE(child<MoneyEdit>(w, "ebMoney")->decimals(), decimals);
    QCOMPARE(child<MoneyEdit>(w, "ebMoney_C")->decimals(), decimals);
    QCOMPARE(child<QLabel>(w, "StatusCount")->text(), s(u" 총자료수: 1개"));
    QCOMPARE(child<QSpinBox>(w, "ebYear")->value(), 2007);
    QCOMPARE(child<QComboBox>(w, "cbMonth")->currentText(), s(u"02월"));
    QCOMPARE(child<DatePicker>(w, "DateTimePicker_Main")->date(), QDate(2007, 2, 19));
    // Loading an empty month raises no dialog.
    QVERIFY(x.dialogs.shown().empty());
}

void TestMainView::monthRowsAndTotals_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QStringList>("amounts"); // column 4 of the rows, in list order
    QTest::addColumn<QStringList>("totals");  // 월수입, 월지출, 월차액
    // Income is shown with "+" and spending with "-". The difference is 100,000 − 130,000 =
    // −30,000.
    QTest::newRow("income below spending")
        << QStringList{s(u"2007-02-01|0|수입|급여|0|100000||||"),
                       s(u"2007-02-03|1|식비|외식|1|130000||||")}
        << QStringList{QStringLiteral("+100,000"), QStringLiteral("-130,000")}
        << QStringList{QStringLiteral("100,000"), QStringLiteral("130,000"),
                       QStringLiteral("-30,000")};
    // A kind-2 row shows its amount unsigned and is left out of both totals, so income is 0,
    // spending is 500 and the difference is −500.
    QTest::newRow("excluded transfer counts in neither total")
        << QStringList{s(u"2007-02-02|2|본인 통장간 이체|가 > 나|6|2000|가>나|||"),
                       s(u"2007-02-05|1|식비|외식|1|500||||")}
        << QStringList{QStringLiteral("2,000"), QStringLiteral("-500")}
        << QStringList{QStringLiteral("0"), QStringLiteral("500"), QStringLiteral("-500")};
    // Only 2007-02 rows are listed. January 31 and February 2008 are dropped, which leaves "+9"
    // and totals of 9 / 0 / 9.
    QTest::newRow("other months left out")
        << QStringList{s(u"2007-01-31|0|수입|급여|0|7||||"), s(u"2007-02-28|0|수입|급여|0|9||||"),
                       s(u"2008-02-01|0|수입|급여|0|7||||")}
        << QStringList{QStringLiteral("+9")}
        << QStringList{QStringLiteral("9"), QStringLiteral("0"), QStringLiteral("9")};
}

void TestMainView::monthRowsAndTotals()
{
    QFETCH(QStringList, entries);
    QFETCH(QStringList, amounts);
    QFETCH(QStringList, totals);
    Fixture x;
    for (const QString& e : entries)
        addEntry(x.f, e);
    x.show();

    // One header row, plus one row for each expected amount.
    QCOMPARE(x.list()->rowCountWithHeader(), amounts.size() + 1);
    for (int r = 1; r <= amounts.size(); ++r)
        QCOMPARE(x.list()->cell(4, r), amounts.at(r - 1));
    QCOMPARE((QStringList{x.total("edtIn"), x.total("edtOut"), x.total("edtJan")}), totals);
}

void TestMainView::settingsSetSwitchesAndOrder()
{
    Fixture x;
    {
        IniFile ini(AppSettings::filePath());
        // Sort off means newest first. The width goes to the position section and sets the window
        // width.
        ini.writeBool(AppSettings::secOptions, AppSettings::keySort, false);
        ini.writeInt(AppSettings::secPosition, AppSettings::keyWidth, 1000);
    }
    addEntry(x.f, s(u"2007-02-01|0|수입|급여|0|1|가|카드|3|첫째"));
    // Gubun 7 appears in column 3 as the card-expense label. Gubun does not reappear in the hidden
    // slots.
    addEntry(x.f, s(u"2007-02-09|1|식비|외식|7|2|나|카드|3|둘째"));
    TfmMain& w = x.show();

    QVERIFY(!child<QCheckBox>(w, "cbSort")->isChecked());
    QVERIFY(!child<QCheckBox>(w, "cbWeek")->isChecked());
    QCOMPARE(w.width(), 1000);
    // Newest first, and every row carries its hidden slots.
    QCOMPARE(x.list()->cell(0, 1), QStringLiteral("2007-02-09"));
    QCOMPARE(x.list()->cell(3, 1), s(u"카드지출"));
    QStringList hidden;
    for (int c = 6; c < 11; ++c)
        hidden << x.list()->cell(c, 1);
    // The hidden slots hold kind, raw won, tong, card and hal, in that order.
    QCOMPARE(hidden, (QStringList{QStringLiteral("1"), QStringLiteral("2"), s(u"나"), s(u"카드"),
                                  QStringLiteral("3")}));

    // Checking the sort box re-lists the month oldest first.
    child<QCheckBox>(w, "cbSort")->click();
    QCOMPARE(x.list()->cell(0, 1), QStringLiteral("2007-02-01"));
    // Another month holds neither fixture row, so only the header remains.
    child<QComboBox>(w, "cbMonth")->setCurrentIndex(0);
    QCOMPARE(x.list()->rowCountWithHeader(), 1);
}

void TestMainView::weekdaySuffixAndClickSetsDate()
{
    Fixture x;
    addEntry(x.f, s(u"2007-02-18|0|수입|급여|0|1000||||"));
    TfmMain& w = x.show();
    auto* picker = child<DatePicker>(w, "DateTimePicker_Main");
    // The picker is moved away from the entry's date, so the click's effect can be seen.
    picker->setDate(QDate(2007, 2, 1));

    // Turns on the weekday suffix. 2007-02-18 was a Sunday, and its suffix is appended to the date
    // cell.
    child<QCheckBox>(w, "cbWeek")->click();
    QCOMPARE(x.list()->cell(0, 1), s(u"2007-02-18 (일)"));
    // Clicking a row moves the picker to that row's date, with the suffix ignored, and selects the
    // row.
    clickRow(x.list(), 1);
    QCOMPARE(picker->date(), QDate(2007, 2, 18));
    QCOMPARE(x.list()->selectedRow(), 1);
    // From the keyboard, Enter loads the row under the cursor.
    picker->setDate(QDate(2007, 2, 1));
    QTest::keyClick(x.list(), Qt::Key_Return);
    QCOMPARE(picker->date(), QDate(2007, 2, 18));

    auto* today = child<QToolButton>(w, "SpeedButton1");
    // The today button must be wider than its text, and it carries an accessible name.
    QVERIFY(today->width() > today->fontMetrics().horizontalAdvance(today->text()));
    QCOMPARE(today->accessibleName(), s(u"오늘날짜로 이동"));
    // Jumps to the pinned today, 2007-02-19, not to the system date.
    today->click();
    QCOMPARE(picker->date(), QDate(2007, 2, 19));
}

void TestMainView::entryTypeListShapes_data()
{
    QTest::addColumn<int>("accounts");
    QTest::addColumn<int>("cards");
    QTest::addColumn<QStringList>("expected");
    const QStringList all = {s(u"현금수입"),         s(u"현금지출"), s(u"통장수입"),
                             s(u"통장지출"),         s(u"현금입금"), s(u"현금인출"),
                             s(u"본인 통장간 이체"), s(u"카드지출"), s(u"현금서비스")};
    // With no accounts or cards, only the two cash types are offered. Accounts add five more, and
    // both together give all nine. Each index in the full list matches the gubun value stored with
    // an entry.
    QTest::newRow("no account, no card") << 0 << 0 << all.mid(0, 2);
    QTest::newRow("accounts only") << 2 << 0 << all.mid(0, 7);
    // With cards but no accounts, the list is a different two-item list, not a slice of the full
    // one.
    QTest::newRow("cards only") << 0 << 1 << QStringList{s(u"현금"), s(u"카드")};
    QTest::newRow("both") << 1 << 1 << all;
}

void TestMainView::entryTypeListShapes()
{
    QFETCH(int, accounts);
    QFETCH(int, cards);
    QFETCH(QStringList, expected);
    Fixture x;
    for (int i = 0; i < accounts; ++i)
        addAccount(x.f, QStringLiteral("Tong_Table"), QStringLiteral("T%1").arg(i), 0);
    for (int i = 0; i < cards; ++i)
        addAccount(x.f, QStringLiteral("Card_Table"), QStringLiteral("C%1").arg(i), 0);
    TfmMain& w = x.show();
    auto* box = child<QComboBox>(w, "cbAcc");
    QCOMPARE(items(box), expected);
    QCOMPARE(box->currentIndex(), 0);
    QCOMPARE(box->maxVisibleItems(), 12);
    // No kind is picked until a type is actually chosen, even though index 0 is current.
    QVERIFY(w.pickedKind().isEmpty());
}

void TestMainView::choosingTypePlacesPanel_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("selected"); // first item chosen in the panel's list(s)
    QTest::newRow("cash income") << 0 << QString() << s(u"수입") << QString();
    QTest::newRow("bank expense below categories")
        << 3 << QStringLiteral("pnTong@112") << s(u"지출") << s(u"급여 통장");
    QTest::newRow("cash withdrawal over categories")
        << 5 << QStringLiteral("pnTong@62") << s(u"제외") << s(u"급여 통장");
    // A transfer starts both its from and to lists on the first account.
    QTest::newRow("transfer") << 6 << QStringLiteral("pnMove@62") << s(u"제외")
                              << s(u"급여 통장/급여 통장");
    // A card expense also shows the instalment list, whose single-digit month counts carry a
    // leading blank. A cash advance shows only the card.
    QTest::newRow("card expense with instalments")
        << 7 << QStringLiteral("pnCard@112") << s(u"제외") << s(u"국민/ 1개월");
    QTest::newRow("cash advance") << 8 << QStringLiteral("pnCard@62") << s(u"제외") << s(u"국민");
}

void TestMainView::choosingTypePlacesPanel()
{
    QFETCH(int, type);
    QFETCH(QString, panel);
    QFETCH(QString, kind);
    QFETCH(QString, selected);
    Fixture x;
    // Two accounts and one card are enough for the full nine-item type list.
    addAccount(x.f, QStringLiteral("Tong_Table"), s(u"급여 통장"), 0);
    addAccount(x.f, QStringLiteral("Tong_Table"), s(u"적금"), 0);
    addAccount(x.f, QStringLiteral("Card_Table"), s(u"국민"), 0);
    TfmMain& w = x.show();
    // Text typed in the content field must survive a change of type.
    child<QLineEdit>(w, "edtContent_T")->setText(QStringLiteral("kept"));

    chooseType(w, type);
    QCOMPARE(shownPanel(w), panel);
    QCOMPARE(w.pickedKind(), kind);
    // The rows under the panel are out of the keyboard's reach as well.
    QCOMPARE(child<QWidget>(w, "ebMoney")->isVisible(), panel.isEmpty());
    QCOMPARE(child<QWidget>(w, "ebGroup")->isVisible(), !panel.endsWith(u"@62"));
    QCOMPARE(child<QLineEdit>(w, "edtContent_T")->text(), QStringLiteral("kept"));
    QStringList chosen;
    if (panel.startsWith(u"pnTong"))
        chosen << child<QComboBox>(w, "cbTong")->currentText();
    if (panel.startsWith(u"pnMove"))
        chosen << child<QComboBox>(w, "cbFrom")->currentText()
               << child<QComboBox>(w, "cbTo")->currentText();
    if (panel.startsWith(u"pnCard")) {
        chosen << child<QComboBox>(w, "cbCard")->currentText();
        auto* halbu = child<QComboBox>(w, "cbHalbu");
        // The instalment list always has 36 items, ending at 36 months, even when it is hidden.
        QCOMPARE(halbu->count(), 36);
        QCOMPARE(halbu->itemText(35), s(u"36개월"));
        // Counting the instalment choice only while it is visible is what tells a card expense
        // from a cash advance.
        if (halbu->isVisible())
            chosen << halbu->currentText();
    }
    QCOMPARE(chosen.join(u'/'), selected);

    // A reload hides the panels again; the type list is back on its first item.
    w.LoadMainView();
    QCOMPARE(shownPanel(w), QString());
    QVERIFY(child<QWidget>(w, "ebMoney")->isVisible());
    QCOMPARE(child<QComboBox>(w, "cbAcc")->currentIndex(), 0);
}

void TestMainView::clickingEntryLoadsPanel_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("money");    // "field=text"
    QTest::addColumn<QString>("selected"); // "list=text,..."
    QTest::newRow("cash expense") << s(u"2007-02-10|1|식비|외식|1|5000||||점심") << 1 << QString()
                                  << s(u"지출") << QStringLiteral("ebMoney=5,000") << QString();
    QTest::newRow("bank income") << s(u"2007-02-10|0|수입|급여|2|250000|급여 통장|||월급") << 2
                                 << QStringLiteral("pnTong@112") << s(u"수입")
                                 << QStringLiteral("ebMoney_T=250,000") << s(u"cbTong=급여 통장");
    QTest::newRow("cash deposit") << s(u"2007-02-10|2|현금입금|적금|4|1000|적금|||") << 4
                                  << QStringLiteral("pnTong@62") << s(u"제외")
                                  << QStringLiteral("ebMoney_T=1,000") << s(u"cbTong=적금");
    // The transfer item is written "from > to". The expected names match a split of the item at "
    // > ". A split at the first bare ">" would break the last transfer row.
    QTest::newRow("transfer") << s(u"2007-02-10|2|본인 통장간 이체|적금 > 보통|6|3000|적금>보통|||")
                              << 6 << QStringLiteral("pnMove@62") << s(u"제외")
                              << QStringLiteral("ebMoney_M=3,000") << s(u"cbFrom=적금,cbTo=보통");
    QTest::newRow("transfer from a name with a blank")
        << s(u"2007-02-10|2|본인 통장간 이체|급여 통장 > 적금|6|3000|급여 통장>적금|||") << 6
        << QStringLiteral("pnMove@62") << s(u"제외") << QStringLiteral("ebMoney_M=3,000")
        << s(u"cbFrom=급여 통장,cbTo=적금");
    QTest::newRow("transfer between names holding \">\"")
        << s(u"2007-02-10|2|본인 통장간 이체|적금>정기 > 보통|6|3000|적금>정기>보통|||") << 6
        << QStringLiteral("pnMove@62") << s(u"제외") << QStringLiteral("ebMoney_M=3,000")
        << s(u"cbFrom=적금>정기,cbTo=보통");
    QTest::newRow("card expense of 3 months")
        << s(u"2007-02-10|1|식비|외식|7|30000||국민|3|") << 7 << QStringLiteral("pnCard@112")
        << s(u"지출") << QStringLiteral("ebMoney_C=30,000") << s(u"cbCard=국민,cbHalbu= 3개월");
    QTest::newRow("cash advance") << s(u"2007-02-10|2|현금서비스|국민|8|50000||국민||") << 8
                                  << QStringLiteral("pnCard@62") << s(u"제외")
                                  << QStringLiteral("ebMoney_C=50,000") << s(u"cbCard=국민");
    // The stored account is not in Tong_Table. The panel is still placed, but its list shows empty
    // text.
    QTest::newRow("account no longer there")
        << s(u"2007-02-10|1|식비|외식|3|700|없는통장|||") << 3 << QStringLiteral("pnTong@112")
        << s(u"지출") << QStringLiteral("ebMoney_T=700") << QStringLiteral("cbTong=");
}

void TestMainView::clickingEntryLoadsPanel()
{
    QFETCH(QString, entry);
    QFETCH(int, type);
    QFETCH(QString, panel);
    QFETCH(QString, kind);
    QFETCH(QString, money);
    QFETCH(QString, selected);
    Fixture x;
    // The four account names include one containing a blank and one containing ">", for the
    // transfer rows.
    for (const QString& name : {s(u"급여 통장"), s(u"적금"), s(u"보통"), s(u"적금>정기")})
        addAccount(x.f, QStringLiteral("Tong_Table"), name, 0);
    addAccount(x.f, QStringLiteral("Card_Table"), s(u"삼성"), 0);
    addAccount(x.f, QStringLiteral("Card_Table"), s(u"국민"), 0);
    // With default settings this February 1 row lists above the February 10 entry, so it is row 1.
    addEntry(x.f, s(u"2007-02-01|2|현금서비스|삼성|8|10||삼성||"));
    addEntry(x.f, entry);
    TfmMain& w = x.show();

    // A cash-advance row first, so the instalment list has been hidden before.
    clickRow(x.list(), 1);
    QVERIFY(!child<QComboBox>(w, "cbHalbu")->isVisible());
    clickRow(x.list(), 2);

    QCOMPARE(child<QComboBox>(w, "cbAcc")->currentIndex(), type);
    QCOMPARE(shownPanel(w), panel);
    QCOMPARE(w.pickedKind(), kind);
    // The category edits take their text from columns 1 and 2 of the clicked row.
    QCOMPARE(child<QLineEdit>(w, "ebGroup")->text(), x.list()->cell(1, 2));
    QCOMPARE(child<QLineEdit>(w, "ebItem")->text(), x.list()->cell(2, 2));
    const QStringList field = money.split(u'=');
    // "ebMoney_T=250,000" becomes the field ebMoney_T and its expected text. Amounts use thousands
    // separators.
    QCOMPARE(child<QLineEdit>(w, field.at(0).toLatin1().constData())->text(), field.at(1));
    // SkipEmptyParts means an empty expectation checks no lists. "cbTong=" splits into the name
    // and an empty expected text.
    for (const QString& pair : selected.split(u',', Qt::SkipEmptyParts)) {
        const QStringList kv = pair.split(u'=');
        auto* box = child<QComboBox>(w, kv.at(0).toLatin1().constData());
        QVERIFY(box->isVisible());
        QCOMPARE(box->currentText(), kv.at(1));
    }
    QVERIFY(x.dialogs.shown().empty());
}

void TestMainView::balanceListRows()
{
    Fixture x;
    // Stores a cash amount of 12345, which the balance grid shows first.
    x.f.exec(QStringLiteral("update Hyun_Table set Hyun = 12345"));
    addAccount(x.f, QStringLiteral("Tong_Table"), s(u"급여통장"), 1500000);
    addAccount(x.f, QStringLiteral("Tong_Table"), s(u"적금"), 0);
    addAccount(x.f, QStringLiteral("Card_Table"), s(u"국민"), -35000);
    TfmMain& w = x.show();
    auto* grid = child<StringGrid>(w, "AdvStringGrid_J");

    // Header, cash, two accounts and one card make five rows.
    QCOMPARE(grid->rowCountWithHeader(), 5);
    QCOMPARE(grid->cell(0, 0), s(u" 계 정 명  "));
    QCOMPARE(grid->cell(1, 0), s(u"잔  액  "));
    QCOMPARE(grid->columnWidth(0), 137);
    QCOMPARE(grid->columnWidth(1), 110);
    // Names carry one leading blank and amounts two trailing blanks. The cash row comes first,
    // then accounts, then cards, in insertion order.
    const QStringList expected = {
        s(u" 현금총액"), QStringLiteral("12,345  "), s(u" 급여통장"), QStringLiteral("1,500,000  "),
        s(u" 적금"),     QStringLiteral("0  "),      s(u" 국민"),     QStringLiteral("-35,000  ")};
    QStringList shown;
    for (int r = 1; r <= 4; ++r)
        shown << grid->cell(0, r) << grid->cell(1, r);
    QCOMPARE(shown, expected);
    QVERIFY(grid->item(0, 1)->textAlignment() & Qt::AlignRight);

    // A card removed elsewhere: the next refresh drops its row.
    x.f.exec(QStringLiteral("delete from Card_Table"));
    // Re-reads the tables, so the deleted card's row disappears.
    w.ShowAccountBalances();
    QCOMPARE(grid->rowCountWithHeader(), 4);
}

void TestMainView::cashRowWithoutStoredCash()
{
    Fixture x;
    // With no stored cash row, the cash total comes from entries across all months.
    x.f.exec(QStringLiteral("delete from Hyun_Table"));
    addEntry(x.f, s(u"2006-12-01|0|수입|급여|0|1000||||"));
    addEntry(x.f, s(u"2007-02-01|0|수입|급여|0|250.5||||"));
    addEntry(x.f, s(u"2007-02-02|1|식비|외식|0|50||||"));
    addEntry(x.f, s(u"2007-02-03|1|식비|외식|1|999||||")); // cash expense: not counted
    addEntry(x.f, s(u"2007-02-04|0|수입|급여|2|777|가|||"));
    TfmMain& w = x.show();
    auto* grid = child<StringGrid>(w, "AdvStringGrid_J");
    QCOMPARE(grid->cell(0, 1), s(u" 현금총액"));
    // 1,201 is 1000 + 250.5 − 50 = 1200.5 rounded. That is the gubun-0 rows, kind 0 added and kind
    // 1 subtracted. The gubun-1 and gubun-2 rows are left out.
    QCOMPARE(grid->cell(1, 1), QStringLiteral("1,201  "));
    // The status count includes the December row, so all five are counted.
    QCOMPARE(child<QLabel>(w, "StatusCount")->text(), s(u" 총자료수: 5개"));
}

void TestMainView::memoStrip_data()
{
    QTest::addColumn<int>("memos");
    QTest::addColumn<QStringList>("lines");
    const QString one = s(u"2007-02-03 - 셋째");
    const QString two = s(u"2007-02-02 - 둘째");
    const QString three = s(u"2007-02-01 - 첫째");
    // With no memos, only the middle line shows the empty message and the other two stay blank.
    QTest::newRow("none") << 0 << QStringList{QString(), s(u"저장된 메모가 없습니다"), QString()};
    // Lines run newest first, at most three. A fourth memo pushes out the oldest.
    QTest::newRow("one") << 1 << QStringList{three, QString(), QString()};
    QTest::newRow("two") << 2 << QStringList{two, three, QString()};
    QTest::newRow("three") << 3 << QStringList{one, two, three};
    QTest::newRow("four") << 4 << QStringList{s(u"2007-02-04 - 넷째"), one, two};
}

void TestMainView::memoStrip()
{
    QFETCH(int, memos);
    QFETCH(QStringList, lines);
    Fixture x;
    const QStringList titles = {s(u"첫째"), s(u"둘째"), s(u"셋째"), s(u"넷째")};
    // Memo i gets the date 2007-02-0(i+1), so later titles are newer.
    for (int i = 0; i < memos; ++i)
        addMemo(x.f, QStringLiteral("2007-02-0%1").arg(i + 1), titles.at(i));
    TfmMain& w = x.show();
    QCOMPARE((QStringList{child<QLabel>(w, "lbMemo1")->text(), child<QLabel>(w, "lbMemo2")->text(),
                          child<QLabel>(w, "lbMemo3")->text()}),
             lines);
    // The first memo label has a fixed size.
    QCOMPARE(child<QLabel>(w, "lbMemo1")->size(), QSize(238, 18));
}

void TestMainView::memoLineClickIsReported()
{
    Fixture x;
    TfmMain& w = x.show();
    // A click on the second line reports index 1, even when no memos are stored.
    QSignalSpy spy(&w, &TfmMain::recentMemoClicked);
    QTest::mouseClick(child<QLabel>(w, "lbMemo2"), Qt::LeftButton);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), 1);
}

void TestMainView::malformedStoredValueLeavesListPartlyFilled_data()
{
    QTest::addColumn<QString>("bad");
    QTest::addColumn<bool>("weekdays");
    // A non-numeric amount in one row, or, with weekdays on, a date that cannot be read for its
    // suffix.
    QTest::newRow("amount") << s(u"2007-02-05|1|식비|외식|1|abc||||") << false;
    QTest::newRow("date with weekdays") << s(u"2007-02-05x|1|식비|외식|1|10||||") << true;
}

void TestMainView::malformedStoredValueLeavesListPartlyFilled()
{
    QFETCH(QString, bad);
    QFETCH(bool, weekdays);
    Fixture x;
    {
        IniFile ini(AppSettings::filePath());
        ini.writeBool(AppSettings::secOptions, AppSettings::keyWeek, weekdays);
    }
    addEntry(x.f, s(u"2007-02-01|0|수입|급여|0|100||||"));
    addEntry(x.f, bad);
    addEntry(x.f, s(u"2007-02-09|0|수입|급여|0|100||||"));
    // Answers OK to the single error dialog that loading raises.
    x.dialogs.answer(DialogService::Answer::Ok);
    x.show();

    QCOMPARE(x.dialogs.shown().size(), size_t(1));
    // The grid already has a row for each of the three entries, but filling stops early.
    QVERIFY(x.list()->rowCountWithHeader() == 4);
    QVERIFY(!x.list()->cell(3, 1).isEmpty());
    // The first row's type cell is filled, while the third row's stays empty.
    QVERIFY(x.list()->cell(3, 3).isEmpty());
    // The totals field is left empty rather than showing a sum of half the month.
    QCOMPARE(x.total("edtIn"), QString()); // no half-month totals
}

void TestMainView::categoryFieldOpensOnePicker()
{
    Fixture x;
    TfmMain& w = x.show();
    // Counts only direct children of the window named fmItemSel.
    const auto pickers = [&] {
        return w.findChildren<QWidget*>(QStringLiteral("fmItemSel"), Qt::FindDirectChildrenOnly)
            .size();
    };
    QTest::mouseClick(child<QLineEdit>(w, "ebGroup"), Qt::LeftButton);
    QCOMPARE(pickers(), 1);
    // Clicking the item field while a picker is open does not open a second one.
    QTest::mouseClick(child<QLineEdit>(w, "ebItem"), Qt::LeftButton);
    QCOMPARE(pickers(), 1);
    QWidget* picker = w.findChild<QWidget*>(QStringLiteral("fmItemSel"));
    picker->close();
    // The closed picker is removed through a deferred delete, so those events are sent before
    // counting.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(pickers(), 0);

    // The keyboard reaches it too.
    QTest::keyClick(child<QLineEdit>(w, "ebItem"), Qt::Key_Space);
    QCOMPARE(pickers(), 1);
    picker = w.findChild<QWidget*>(QStringLiteral("fmItemSel"));
    // The picker opened from the keyboard is the same window, with its title and visible.
    QCOMPARE(picker->windowTitle(), s(u"항목선택"));
    QVERIFY(picker->isVisible());
}

// Creates the application and runs every private slot. The moc include is needed because Q_OBJECT
// is declared in this .cpp file.
QTEST_MAIN(TestMainView)
#include "tst_mainview.moc"
