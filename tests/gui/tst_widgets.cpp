/*
 * Qt Test suite that drives the program's own widgets through real key, mouse and input-method
 * events and checks what they show. MoneyEdit is checked for separators, sign and decimal rules,
 * caret placement and keeping a loaded amount, and LimitedLineEdit for its byte limit as counted
 * by Cp949::byteLength. StringGrid and ModelGrid are checked for their addressing, where row 0 is
 * the header and data rows count from 1, and for hidden slots, sorting and click signals. Each
 * *_data slot supplies rows to the test slot of the same name, and QTEST_MAIN runs every private
 * slot in declaration order.
 */
#include "store/Cp949.h"
#include "store/Presentation.h"
#include "store/TextTableModel.h"
#include "ui/AppFont.h"
#include "ui/DatePicker.h"
#include "ui/LimitedLineEdit.h"
#include "ui/ModelGrid.h"
#include "ui/MoneyEdit.h"
#include "ui/MonthCombo.h"
#include "ui/StringGrid.h"
#include "ui/YearSpin.h"

#include <QApplication>
#include <QFontInfo>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

// Each private slot is one test case; a slot ending in _data fills the table that QFETCH reads in
// the slot of the same name.
class TestWidgets : public QObject {
    Q_OBJECT

private slots:
    void moneyStartsAtZero();
    void moneyTyping_data();
    void moneyTyping();
    void moneyCaretInMiddle();
    void moneyBackspaceOverSeparator();
    void moneyPaste();
    void moneyValue();
    void moneyDecimalsChange();
    void moneyKeepsLoadedAmount_data();
    void moneyKeepsLoadedAmount();

    void yearSpinWraps();
    void yearSpinIgnoresTyping();
    void monthCombo();
    void datePicker();

    void gridHeaderRowAddressing();
    void gridHiddenSlots();
    void gridSelectedRow();
    void gridClickSignal();
    void gridTabLeavesList();
    void gridEnterAndSpaceActAsClick();
    void gridSortKeepsRowsTogether();
    void gridSortByText();
    void gridHeaderClickSorts();
    void gridColumnSum();
    void modelGridAddressingAndDrag();

    void limitedTyping_data();
    void limitedTyping();
    void limitedPasteKeepsWhatFits();
    void limitedCutsLongerText();

    void programFont();
};

// --- MoneyEdit -------------------------------------------------------------------------

void TestWidgets::moneyStartsAtZero()
{
    MoneyEdit edit;
    QCOMPARE(edit.text(), u"0"_s);
    QVERIFY(edit.alignment() & Qt::AlignRight);
    bool ok = false;
    // value() reports through ok whether the text parsed, so a shown "0" gives 0.0 with ok set to
    // true.
    QCOMPARE(edit.value(&ok), 0.0);
    QVERIFY(ok);
}

void TestWidgets::moneyTyping_data()
{
    QTest::addColumn<int>("decimals");
    QTest::addColumn<bool>("sign");
    QTest::addColumn<int>("maxChars");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");

    // Values follow the addColumn order: decimals, sign, maxChars, typed, shown.
    QTest::newRow("separators") << 0 << false << 12 << u"1234567"_s << u"1,234,567"_s;
    QTest::newRow("leading zeros dropped") << 0 << false << 12 << u"007"_s << u"7"_s;
    // Nine digits plus two separators make 11 characters, inside the limit of 12.
    QTest::newRow("12 characters fit") << 0 << false << 12 << u"999999999"_s << u"999,999,999"_s;
    // After nine digits the text is "123,456,789" (11 characters); a tenth digit would give
    // "1,234,567,890" (13), so it and every later digit are dropped.
    QTest::newRow("13th character refused")
        << 0 << false << 12 << u"12345678901"_s << u"123,456,789"_s;
    // Twelve digits with three separators make exactly 15 characters.
    QTest::newRow("15 characters") << 0 << false << 15 << u"123456789012"_s << u"123,456,789,012"_s;
    QTest::newRow("letters refused") << 0 << false << 12 << u"12a3"_s << u"123"_s;
    QTest::newRow("point refused without decimals") << 0 << false << 12 << u"12.5"_s << u"125"_s;
    QTest::newRow("two decimals") << 2 << false << 12 << u"1234.56"_s << u"1,234.56"_s;
    QTest::newRow("third decimal refused") << 2 << false << 12 << u"1234.567"_s << u"1,234.56"_s;
    // The second point is dropped, so "1.2.3" becomes "1.23", which also fills both decimals.
    QTest::newRow("second point refused") << 2 << false << 12 << u"1.2.3"_s << u"1.23"_s;
    QTest::newRow("leading point") << 2 << false << 12 << u".5"_s << u"0.5"_s;
    QTest::newRow("sign refused") << 0 << false << 12 << u"-12"_s << u"12"_s;
    QTest::newRow("sign allowed") << 0 << true << 12 << u"-1234"_s << u"-1,234"_s;
    // A minus typed after digits is refused even when a sign is allowed.
    QTest::newRow("sign only in front") << 0 << true << 12 << u"12-3"_s << u"123"_s;
}

void TestWidgets::moneyTyping()
{
    QFETCH(int, decimals);
    QFETCH(bool, sign);
    QFETCH(int, maxChars);
    QFETCH(QString, typed);
    QFETCH(QString, shown);

    MoneyEdit edit;
    edit.setDecimals(decimals);
    edit.setSignAllowed(sign);
    edit.setMaxChars(maxChars);
    // Selecting first makes the typed keys replace the starting "0".
    edit.selectAll();
    QTest::keyClicks(&edit, typed);
    QCOMPARE(edit.text(), shown);
    QVERIFY(edit.text().size() <= maxChars);
    // After typing, the caret sits at the end, past any separators that were inserted.
    QCOMPARE(edit.cursorPosition(), edit.text().size());
}

void TestWidgets::moneyCaretInMiddle()
{
    MoneyEdit edit;
    edit.setText(u"1,234"_s);
    edit.setCursorPosition(1); // after "1"
    QTest::keyClick(&edit, Qt::Key_5);
    // The separator moves after the insert, yet the caret stays just behind the typed digit.
    QCOMPARE(edit.text(), u"15,234"_s);
    QCOMPARE(edit.cursorPosition(), 2); // right after the typed 5
    QTest::keyClick(&edit, Qt::Key_6);
    QCOMPARE(edit.text(), u"156,234"_s);
    QCOMPARE(edit.cursorPosition(), 3);
}

void TestWidgets::moneyBackspaceOverSeparator()
{
    MoneyEdit edit;
    edit.setText(u"1,234"_s);
    edit.setCursorPosition(2); // just after the separator
    // Backspace just after the separator removes the digit in front of it, so "1,234" becomes
    // "234" and the caret moves to 0.
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QCOMPARE(edit.text(), u"234"_s);
    QCOMPARE(edit.cursorPosition(), 0);
    edit.setText(u"12,345"_s);
    edit.setCursorPosition(2); // just before the separator
    // Delete just before the separator removes the digit beyond it ("3"), and the text regroups to
    // "1,245".
    QTest::keyClick(&edit, Qt::Key_Delete);
    QCOMPARE(edit.text(), u"1,245"_s);
}

void TestWidgets::moneyPaste()
{
    MoneyEdit edit;
    edit.selectAll();
    edit.insert(u"1,234"_s);
    QCOMPARE(edit.text(), u"1,234"_s);
    edit.selectAll();
    edit.insert(u"12,345,678"_s);
    QCOMPARE(edit.text(), u"12,345,678"_s);
    edit.selectAll();
    edit.insert(u"1,234,567,890,123"_s); // too long for 12 characters: refused
    QCOMPARE(edit.text(), u"12,345,678"_s);
}

void TestWidgets::moneyValue()
{
    MoneyEdit edit;
    edit.setValue(1234567);
    QCOMPARE(edit.text(), u"1,234,567"_s);
    QCOMPARE(edit.value(), 1234567.0);
    // After setDecimals(2), setValue pads to two places, so 1234.5 is shown as "1,234.50".
    edit.setDecimals(2);
    edit.setValue(1234.5);
    QCOMPARE(edit.text(), u"1,234.50"_s);
    // Read-only totals show what they are given, negative included.
    edit.setValue(-30000);
    QCOMPARE(edit.text(), u"-30,000.00"_s);
    // Empty text does not parse, so ok is cleared even though it started out true.
    edit.clear();
    bool ok = true;
    edit.value(&ok);
    QVERIFY(!ok);
}

void TestWidgets::moneyDecimalsChange()
{
    MoneyEdit edit;
    edit.setDecimals(2);
    edit.setText(u"1,234.56"_s);
    edit.setDecimals(0);
    // Dropping to 0 decimals rounds 1,234.56 up to 1,235.
    QCOMPARE(edit.text(), u"1,235"_s);
    QCOMPARE(edit.decimals(), 0);
}

// What happens after a stored amount of 100.25 is loaded into a whole-unit field ("100").
void TestWidgets::moneyKeepsLoadedAmount_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("amount");
    // Only typing or setting a new value drops 100.25; typing the same "100" still gives "100",
    // and a new loadValue(7) gives "7.00".
    QTest::newRow("left alone") << u"none"_s << u"100.25"_s;
    QTest::newRow("decimals change") << u"decimals"_s << u"100.25"_s;
    QTest::newRow("same text typed") << u"retype"_s << u"100"_s;
    QTest::newRow("other text typed") << u"type"_s << u"101"_s;
    QTest::newRow("set by the program") << u"program"_s << u"0"_s;
    QTest::newRow("loaded anew") << u"reload"_s << u"7.00"_s;
}

void TestWidgets::moneyKeepsLoadedAmount()
{
    QFETCH(QString, action);
    MoneyEdit edit;
    // loadValue shows 100.25 rounded to whole units but keeps the exact amount, which
    // keepsLoadedValue reports.
    edit.loadValue(100.25);
    QCOMPARE(edit.text(), u"100"_s);
    QVERIFY(edit.keepsLoadedValue());
    if (action == u"decimals") {
        edit.setDecimals(2);
        edit.setDecimals(0);
    } else if (action == u"retype") {
        edit.selectAll();
        QTest::keyClicks(&edit, u"100"_s);
    } else if (action == u"type") {
        edit.selectAll();
        QTest::keyClicks(&edit, u"101"_s);
    } else if (action == u"program") {
        edit.setValue(0);
    } else if (action == u"reload") {
        edit.loadValue(7);
    }
    // QTEST compares against the "amount" column of the current data row.
    QTEST(edit.amountText(), "amount");
}

// --- choosers --------------------------------------------------------------------------

void TestWidgets::yearSpinWraps()
{
    YearSpin spin;
    // A YearSpin built with defaults spans 1990 to 2100.
    QCOMPARE(spin.minimum(), 1990);
    QCOMPARE(spin.maximum(), 2100);
    spin.setValue(2100);
    // Stepping past either end wraps around to the other end.
    spin.stepUp();
    QCOMPARE(spin.value(), 1990);
    QCOMPARE(spin.yearText(), u"1990"_s);
    spin.stepDown();
    QCOMPARE(spin.value(), 2100);
    QTest::keyClick(&spin, Qt::Key_Up);
    QCOMPARE(spin.value(), 1990);
    QCOMPARE(spin.text(), u"1990"_s); // no thousands separator

    // A range given to the constructor wraps the same way: down from 2000 lands on 2100.
    YearSpin summary(nullptr, 2000, 2100);
    summary.setValue(2000);
    summary.stepDown();
    QCOMPARE(summary.value(), 2100);
}

void TestWidgets::yearSpinIgnoresTyping()
{
    YearSpin spin;
    spin.setValue(2007);
    // Typed digits are ignored; only stepping changes the year.
    QTest::keyClicks(&spin, u"19"_s);
    QCOMPARE(spin.value(), 2007);
}

void TestWidgets::monthCombo()
{
    MonthCombo combo;
    QCOMPARE(combo.count(), 12);
    // Months are shown zero-padded with the 월 suffix, and item index 0 is month 1.
    QCOMPARE(combo.itemText(0), u"01월"_s);
    QCOMPARE(combo.itemText(1), u"02월"_s);
    QCOMPARE(combo.itemText(11), u"12월"_s);
    combo.setMonth(2);
    QCOMPARE(combo.monthText(), u"02월"_s);
    QCOMPARE(combo.month(), 2);
    // MonthPattern joins the year and the month number into a "yyyy-MM" prefix ending in %.
    QCOMPARE(MonthPattern(u"2007"_s, combo.monthText()), u"2007-02%"_s);
}

void TestWidgets::datePicker()
{
    DatePicker picker;
    picker.setDate(QDate(2007, 2, 19));
    // The date is shown as year, month and day with Korean units, and month and day zero-padded.
    QCOMPARE(picker.text(), u"2007년 02월 19일"_s);
    QVERIFY(picker.calendarPopup());
}

// --- StringGrid ------------------------------------------------------------------------

namespace {

// A ledger-like grid: date, amount, remark visible; kind and Id in hidden slots.
void fillLedger(StringGrid& grid)
{
    // Three visible columns followed by two hidden slots give colCount 5, with columns 3 and 4
    // hidden.
    grid.setColumns(3, 2);
    grid.setHeader(0, u"날 짜"_s, 100);
    grid.setHeader(1, u"금   액"_s, 90);
    grid.setHeader(2, u"내  용"_s, 208);
    grid.setColumnAlignment(1, Qt::AlignRight);
    const QStringList rows[] = {
        {u"2007-02-03"_s, u"+1,000"_s, u"월급"_s, u"0"_s, u"11"_s},
        {u"2007-02-01"_s, u"-250"_s, u"점심"_s, u"1"_s, u"12"_s},
        {u"2007-02-02"_s, u"-12,500"_s, u"책"_s, u"1"_s, u"13"_s},
        {u"2007-02-04"_s, u"2,000"_s, u"이체"_s, u"2"_s, u"14"_s},
    };
    // Five rows counting the header leave rows 1 to 4 for the ledger entries.
    grid.setRowCountWithHeader(5);
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 5; ++c)
            grid.setCell(c, r + 1, rows[r][c]);
    }
}

// Starts at row 1 so the header text is never included.
QStringList column(const StringGrid& grid, int col)
{
    QStringList out;
    for (int r = 1; r < grid.rowCountWithHeader(); ++r)
        out << grid.cell(col, r);
    return out;
}

} // namespace

void TestWidgets::gridHeaderRowAddressing()
{
    StringGrid grid;
    grid.setColumns(3);
    // Even an empty grid counts its header row, so the count is 1.
    QCOMPARE(grid.rowCountWithHeader(), 1);
    grid.setHeader(0, u"날 짜"_s, 100);
    QCOMPARE(grid.cell(0, 0), u"날 짜"_s);
    QCOMPARE(grid.columnWidth(0), 100);
    QCOMPARE(grid.horizontalHeaderItem(0)->textAlignment(), int(Qt::AlignCenter));

    grid.setRowCountWithHeader(3);
    // rowCount() counts only table rows, so 3 rows with the header are 2 table rows.
    QCOMPARE(grid.rowCount(), 2);
    grid.setCell(1, 2, u"x"_s);
    // Grid row 2 is table row 1: grid rows are offset by one for the header.
    QCOMPARE(grid.item(1, 1)->text(), u"x"_s);
    QCOMPARE(grid.cell(1, 2), u"x"_s);
    // A cell that was never set reads as a null QString.
    QCOMPARE(grid.cell(2, 1), QString());

    grid.setColumnAlignment(1, Qt::AlignRight);
    QVERIFY(Qt::Alignment(grid.item(1, 1)->textAlignment()) & Qt::AlignRight);

    // Writing to row 4 grows the grid to 5 rows with the header.
    grid.setCell(0, 4, u"grows"_s);
    QCOMPARE(grid.rowCountWithHeader(), 5);

    grid.clearRows();
    QCOMPARE(grid.rowCountWithHeader(), 1);
    QCOMPARE(grid.cell(0, 0), u"날 짜"_s);
    // Asking for 0 rows is clamped to 1, because the header row always stays.
    grid.setRowCountWithHeader(0);
    QCOMPARE(grid.rowCountWithHeader(), 1);

    QVERIFY(grid.verticalHeader()->isHidden());
    QCOMPARE(grid.selectionBehavior(), QAbstractItemView::SelectRows);
    QCOMPARE(grid.selectionMode(), QAbstractItemView::SingleSelection);
    QCOMPARE(grid.editTriggers(), QAbstractItemView::NoEditTriggers);
}

void TestWidgets::gridHiddenSlots()
{
    StringGrid grid;
    fillLedger(grid);
    QCOMPARE(grid.colCount(), 5);
    QVERIFY(!grid.isColumnHidden(2));
    QVERIFY(grid.isColumnHidden(3));
    QVERIFY(grid.isColumnHidden(4));
    QCOMPARE(grid.cell(4, 2), u"12"_s);
}

void TestWidgets::gridSelectedRow()
{
    StringGrid grid;
    fillLedger(grid);
    // 0 means nothing is selected, since row 0 is the header.
    QCOMPARE(grid.selectedRow(), 0);
    // selectRow1 takes a row number that counts the header, like cell().
    grid.selectRow1(3);
    QCOMPARE(grid.selectedRow(), 3);
    QCOMPARE(grid.cell(4, grid.selectedRow()), u"13"_s);
    grid.clearRows();
    QCOMPARE(grid.selectedRow(), 0);
}

void TestWidgets::gridClickSignal()
{
    StringGrid grid;
    fillLedger(grid);
    grid.resize(500, 300);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    QSignalSpy spy(&grid, &StringGrid::cellClicked1);
    // Model row 1 is grid row 2, and column 2 is the remark column.
    const QRect rect = grid.visualRect(grid.model()->index(1, 2));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, rect.center());
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), 2); // column
    QCOMPARE(spy.at(0).at(1).toInt(), 2); // data row 2
    QCOMPARE(grid.selectedRow(), 2);
}

void TestWidgets::gridEnterAndSpaceActAsClick()
{
    StringGrid grid;
    fillLedger(grid);
    QSignalSpy clicks(&grid, &StringGrid::cellClicked1);
    QTest::keyClick(&grid, Qt::Key_Return); // nothing selected: no click
    QCOMPARE(clicks.count(), 0);
    grid.selectRow1(2);
    QTest::keyClick(&grid, Qt::Key_Return);
    QTest::keyClick(&grid, Qt::Key_Space);
    QCOMPARE(clicks.count(), 2);
    QCOMPARE(clicks.at(1).at(1).toInt(), 2);
    // Down moves the selection to row 3, and the keypad Enter key also counts as a click.
    QTest::keyClick(&grid, Qt::Key_Down);
    QTest::keyClick(&grid, Qt::Key_Enter);
    QCOMPARE(clicks.count(), 3);
    QCOMPARE(clicks.at(2).at(1).toInt(), 3);
}

void TestWidgets::gridTabLeavesList()
{
    QWidget window;
    // Both children are owned by window and are destroyed with it.
    auto* grid = new StringGrid(&window);
    auto* next = new QLineEdit(&window);
    grid->setGeometry(0, 0, 500, 200);
    next->setGeometry(0, 210, 200, 24);
    fillLedger(*grid);
    grid->selectRow1(1);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    grid->setFocus();
    // Tab moves focus to the next widget instead of to the next cell, and the selection stays
    // where it was.
    QTest::keyClick(grid, Qt::Key_Tab);
    QVERIFY(next->hasFocus());
    QCOMPARE(grid->selectedRow(), 1);
}

void TestWidgets::gridSortKeepsRowsTogether()
{
    StringGrid grid;
    fillLedger(grid);
    grid.selectRow1(1); // the row with Id 11
    // Amounts sort by value with their sign and separators: -12,500 < -250 < +1,000 < 2,000, and
    // the hidden columns move with their rows.
    grid.sortByColumn1(1, Qt::AscendingOrder);
    QCOMPARE(column(grid, 1), (QStringList{u"-12,500"_s, u"-250"_s, u"+1,000"_s, u"2,000"_s}));
    QCOMPARE(column(grid, 4), (QStringList{u"13"_s, u"12"_s, u"11"_s, u"14"_s}));
    QCOMPARE(column(grid, 2), (QStringList{u"책"_s, u"점심"_s, u"월급"_s, u"이체"_s}));
    // The selection follows the row whose Id is 11, which is now grid row 3.
    QCOMPARE(grid.cell(4, grid.selectedRow()), u"11"_s);
    // Table row 0 is the first data row; the right alignment of the column survives the sort.
    QVERIFY(Qt::Alignment(grid.item(0, 1)->textAlignment()) & Qt::AlignRight);

    grid.sortByColumn1(1, Qt::DescendingOrder);
    QCOMPARE(column(grid, 4), (QStringList{u"14"_s, u"11"_s, u"12"_s, u"13"_s}));
}

void TestWidgets::gridSortByText()
{
    StringGrid grid;
    fillLedger(grid);
    grid.sortByColumn1(0, Qt::AscendingOrder);
    QCOMPARE(column(grid, 0),
             (QStringList{u"2007-02-01"_s, u"2007-02-02"_s, u"2007-02-03"_s, u"2007-02-04"_s}));
    // The hidden kind column moved together with the dates.
    QCOMPARE(column(grid, 3), (QStringList{u"1"_s, u"1"_s, u"0"_s, u"2"_s}));
    // Numbers that are not all the same width still sort by value.
    grid.setCell(1, 1, u"9"_s);
    grid.setCell(1, 2, u"10"_s);
    grid.setCell(1, 3, QString());
    grid.setCell(1, 4, u"100"_s);
    grid.sortByColumn1(1, Qt::AscendingOrder);
    // Compared as numbers, 9 < 10 < 100, and the empty cell sorts first in ascending order.
    QCOMPARE(column(grid, 1), (QStringList{QString(), u"9"_s, u"10"_s, u"100"_s}));
}

void TestWidgets::gridHeaderClickSorts()
{
    StringGrid grid;
    fillLedger(grid);
    grid.setSortOnHeaderClick(true);
    grid.resize(500, 300);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    QHeaderView* header = grid.horizontalHeader();
    // A point 10 pixels inside the amount section, halfway down the header.
    const QPoint amountHeader(header->sectionViewportPosition(1) + 10, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, amountHeader);
    // The first click sorts ascending; the second click on the same header sorts descending.
    QCOMPARE(column(grid, 4), (QStringList{u"13"_s, u"12"_s, u"11"_s, u"14"_s}));
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, amountHeader);
    QCOMPARE(column(grid, 4), (QStringList{u"14"_s, u"11"_s, u"12"_s, u"13"_s}));
    QCOMPARE(grid.cell(1, 0), u"금   액"_s); // the header row never moves
}

// The list over a model: the grid's addressing, hidden slots that stay hidden when the rows
// are replaced, and a mouse drag to another row reported as a click on it.
void TestWidgets::modelGridAddressingAndDrag()
{
    // One header spec per model column; the third, empty spec gives the Id column, which is hidden
    // later.
    TextRowsModel model({{u"날 짜"_s, Qt::AlignCenter}, {u"금   액"_s, Qt::AlignRight}, {}});
    // Builds three rows whose Ids are 11, 12 and last; the date and the third column are both
    // built from that Id.
    const auto rows = [](const QString& last) {
        std::vector<TextRow> list;
        for (const QString& id : {u"11"_s, u"12"_s, last})
            list.push_back({{u"2007-02-"_s + id, u"+1,000"_s, id}});
        return list;
    };
    model.setRows(rows(u"13"_s));
    ModelGrid grid;
    grid.setModel(&model);
    // Only the first two columns are shown, so column 2 holding the Id becomes hidden.
    grid.setVisibleColumns(2);
    grid.resize(400, 300);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    QCOMPARE(grid.rowCountWithHeader(), 4);
    QCOMPARE(grid.cell(1, 0), u"금   액"_s);
    QCOMPARE(grid.cell(2, 3), u"13"_s);
    QVERIFY(grid.isColumnHidden(2));

    QSignalSpy clicks(&grid, &ModelGrid::cellClicked1);
    // Grid row n maps to model row n - 1, because the header is not a model row.
    const auto centre = [&](int row) { return grid.visualRect(model.index(row - 1, 0)).center(); };
    // Pressing on row 1 and releasing on row 3 selects row 3 and emits a single click for it.
    QTest::mousePress(grid.viewport(), Qt::LeftButton, {}, centre(1));
    QTest::mouseMove(grid.viewport(), centre(3));
    QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, centre(3));
    QCOMPARE(grid.selectedRow(), 3);
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(clicks.at(0).at(1).toInt(), 3);

    // After the rows are replaced, column 2 is still hidden and the selection is back to 0.
    model.setRows(rows(u"14"_s));
    QCOMPARE(grid.cell(2, 3), u"14"_s);
    QVERIFY(grid.isColumnHidden(2));
    QCOMPARE(grid.selectedRow(), 0);
}

void TestWidgets::gridColumnSum()
{
    StringGrid grid;
    fillLedger(grid);
    // Signs and separators are parsed, so the sum is 1000 - 250 - 12500 + 2000 = -9750.
    QCOMPARE(grid.columnSum(1), 1000.0 - 250.0 - 12500.0 + 2000.0);
    grid.setCell(1, 1, u"0.1"_s);
    grid.setCell(1, 2, u"0.2"_s);
    grid.setCell(1, 3, u"text"_s);
    grid.setCell(1, 4, QString());
    // Text and empty cells add nothing; QCOMPARE on doubles uses a fuzzy compare, so 0.1 + 0.2
    // matches 0.3.
    QCOMPARE(grid.columnSum(1), 0.3);
    grid.clearRows();
    // With only the header row left, the sum is 0.
    QCOMPARE(grid.columnSum(1), 0.0);
}

// --- LimitedLineEdit -------------------------------------------------------------------

namespace {

// Types like a user with a Korean input method: Hangul arrives as committed composition text.
void typeText(QWidget* widget, const QString& text)
{
    for (const QChar c : text) {
        // ASCII goes through as ordinary key clicks.
        if (c.unicode() < 0x80) {
            QTest::keyClick(widget, c.toLatin1());
        } else {
            // Any other character arrives as a committed input-method string, the same way a
            // Korean input method delivers a finished syllable.
            QInputMethodEvent commit;
            commit.setCommitString(QString(c));
            QApplication::sendEvent(widget, &commit);
        }
    }
}

} // namespace

void TestWidgets::limitedTyping_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    const QString hangul20 = QString(20, QChar(0xAC00)); // 가 x 20 = 40 bytes
    const QString ascii40 = QString(40, u'a');
    QTest::newRow("20 Hangul fit") << hangul20 << hangul20;
    // A 21st syllable would need 42 bytes, more than the 40 allowed.
    QTest::newRow("21st Hangul refused") << hangul20 + u"나"_s << hangul20;
    QTest::newRow("40 ASCII fit") << ascii40 << ascii40;
    QTest::newRow("41st ASCII refused") << ascii40 + u"b"_s << ascii40;
    QTest::newRow("Hangul refused at 39 bytes, ASCII fits")
        << QString(39, u'a') + u"가b"_s << QString(39, u'a') + u"b"_s;
    // 4 + 7 + 4 = 15 bytes, well under the limit.
    QTest::newRow("mixed") << u"점심 lunch 김밥"_s << u"점심 lunch 김밥"_s;
}

void TestWidgets::limitedTyping()
{
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    LimitedLineEdit edit(40);
    typeText(&edit, typed);
    QCOMPARE(edit.text(), kept);
    // Cp949::byteLength counts each Hangul syllable as 2 bytes and each ASCII character as 1.
    QVERIFY(Cp949::byteLength(edit.text()) <= 40);
}

void TestWidgets::limitedPasteKeepsWhatFits()
{
    LimitedLineEdit edit(10);
    edit.insert(u"ab"_s);
    edit.setCursorPosition(1);
    edit.insert(u"가나다라마"_s); // 10 bytes into 2 used: 4 syllables fit
    QCOMPARE(edit.text(), u"a가나다라b"_s);
    // The caret ends after the kept part of the paste: one ASCII character plus four syllables
    // puts it at 5.
    QCOMPARE(edit.cursorPosition(), 5);
    edit.insert(u"x"_s); // full: refused
    QCOMPARE(edit.text(), u"a가나다라b"_s);
}

void TestWidgets::limitedCutsLongerText()
{
    LimitedLineEdit edit(40);
    edit.setText(QString(25, QChar(0xAC00)));
    // setText cuts 25 syllables down to the 20 that fit in 40 bytes.
    QCOMPARE(edit.text(), QString(20, QChar(0xAC00)));
    edit.setText(u"가나다"_s);
    QCOMPARE(edit.text(), u"가나다"_s);
    edit.setMaxBytes(5);
    QCOMPARE(edit.maxBytes(), 5);
    // Lowering the limit to 5 bytes trims the existing text to "가나" (4 bytes), because a third
    // syllable would make 6.
    QCOMPARE(edit.text(), u"가나"_s);
}

// --- font ------------------------------------------------------------------------------

void TestWidgets::programFont()
{
    // Saves the current application font so that the other tests do not run with the changed one.
    const QFont before = QApplication::font();
    ApplyProgramFont(*qApp);
    const QFont font = QApplication::font();
    QCOMPARE(font.family(), u"굴림체"_s);
    QCOMPARE(font.pointSize(), 9);
    // The family name is looked up through QFont substitutes, so the name has to map to the Nanum
    // face.
    QVERIFY(QFont::substitutes(u"굴림체"_s).contains(u"NanumGothicCoding"_s, Qt::CaseInsensitive));
    // Resolves to an installed Korean face.
    QVERIFY2(QFontInfo(font).family().startsWith(u"Nanum"_s), qPrintable(QFontInfo(font).family()));
    // Restores the saved font.
    QApplication::setFont(before);
}

// QTEST_MAIN creates the QApplication and runs the slots; the moc include is needed because
// Q_OBJECT is declared in this .cpp file.
QTEST_MAIN(TestWidgets)
#include "tst_widgets.moc"
