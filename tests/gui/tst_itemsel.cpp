/*
 * Tests the category picker TfmItemSel opened over a main window on a fresh ledger. Each test
 * builds its own Fixture, so no state carries over between tests. The picker writes the chosen
 * major and minor names into the main window's ebGroup and ebItem fields and sets its PickedKind,
 * which the tests read back. Clicks and keys go through QTest on the real viewport, so selection
 * runs as it would for a user, and closing is seen by flushing deferred deletes and checking a
 * QPointer.
 */
#include "ledger/TfmMain.h"
#include "masterdata/TfmItemSel.h"
#include "support/ScriptedDialogs.h"
#include "support/TestAppFolder.h"
#include "ui/StringGrid.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

namespace {

QString s(const char16_t* text)
{
    return QString::fromUtf16(text);
}

// Collects the first column of every data row, skipping the header row 0.
QStringList names(const StringGrid* grid)
{
    QStringList list;
    for (int r = 1; r < grid->rowCountWithHeader(); ++r)
        list << grid->cell(0, r);
    return list;
}

// Grid rows count the header as row 0 while model rows start at 0 with the first data row, hence
// row - 1.
QPoint rowCentre(StringGrid* grid, int row)
{
    return grid->visualRect(grid->model()->index(row - 1, 0)).center();
}

void clickRow(StringGrid* grid, int row)
{
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, rowCentre(grid, row));
}

// The main window and an open picker over a fresh ledger whose income major comes last by Seq.
struct Fixture {
    // Declared before main because members are built in declaration order and main's constructor
    // takes f.dm().
    TestAppFolder f;
    ScriptedDialogs dialogs;
    TfmMain main{f.dm()};
    // A QPointer, so closed() can tell when the picker has deleted itself.
    QPointer<TfmItemSel> picker;

    Fixture()
    {
        // Moves the income major to the end of the Seq order, so a picker that still lists income
        // first does so on purpose and not because of Seq.
        f.exec(QStringLiteral("update Group_Table set Seq = 99 where Group_Name = '수입'"));
        main.show();
        picker = new TfmItemSel(main);
        picker->show();
    }
    StringGrid* majors()
    {
        return picker->findChild<StringGrid*>(QStringLiteral("AdvStringGrid_G"));
    }
    StringGrid* minors()
    {
        return picker->findChild<StringGrid*>(QStringLiteral("AdvStringGrid_I"));
    }
    QString group() { return main.findChild<QLineEdit*>(QStringLiteral("ebGroup"))->text(); }
    QString item() { return main.findChild<QLineEdit*>(QStringLiteral("ebItem"))->text(); }
    // The picker closes with a deferred delete, so pending deletes are run before the QPointer is
    // read.
    bool closed()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return picker.isNull();
    }
};

} // namespace

class TestItemSel : public QObject {
    Q_OBJECT

private slots:
    void opensWithIncomeFirst();
    void clickingMajor_data();
    void clickingMajor();
    void clickingMinorKeepsPickerOpen_data();
    void clickingMinorKeepsPickerOpen();
    void doubleClickChoosesAndCloses();
    void closeButtonKeepsChoice();
    void keyboardChooses();
};

void TestItemSel::opensWithIncomeFirst()
{
    Fixture x;
    QCOMPARE(x.picker->objectName(), QStringLiteral("fmItemSel"));
    QCOMPARE(x.picker->windowTitle(), s(u"항목선택"));
    QVERIFY(x.picker->isModal());
    // Row 0 of each grid is the header holding the column title.
    QCOMPARE(x.majors()->cell(0, 0), s(u"대 분 류 명"));
    QCOMPARE(x.minors()->cell(0, 0), s(u"소 분 류 명"));
    QCOMPARE(x.majors()->columnWidth(0), 280);
    QVERIFY(x.majors()->isColumnHidden(1));
    const QStringList majors = names(x.majors());
    QCOMPARE(majors.first(), s(u"수입"));
    QCOMPARE(majors.at(1), s(u"식비"));
    // Eleven majors come from the fresh ledger, with income first and 식비 second.
    QCOMPARE(majors.size(), 11);
    QCOMPARE(names(x.minors()),
             (QStringList{s(u"급여"), s(u"상여금"), s(u"이자수입"), s(u"기타수입")}));
    // Row 1 is the first data row, so both grids open on their first entry.
    QCOMPARE(x.majors()->selectedRow(), 1);
    QCOMPARE(x.minors()->selectedRow(), 1);
    // Nothing reaches the main window before a click.
    QVERIFY(x.group().isEmpty());
    QVERIFY(x.main.PickedKind.isEmpty());
}

void TestItemSel::clickingMajor_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("firstMinor");
    QTest::addColumn<QString>("kind");
    // Rows are counted with the header as row 0, so 1 is the first major and 3 the third.
    QTest::newRow("income major") << 1 << s(u"수입") << s(u"급여") << s(u"수입");
    QTest::newRow("expense major") << 3 << s(u"주거/통신") << s(u"관리비") << s(u"지출");
}

void TestItemSel::clickingMajor()
{
    QFETCH(int, row);
    QFETCH(QString, group);
    QFETCH(QString, firstMinor);
    QFETCH(QString, kind);
    Fixture x;
    // Pre-filled so the test proves that picking a major clears the minor field.
    x.main.findChild<QLineEdit*>(QStringLiteral("ebItem"))->setText(QStringLiteral("old"));
    clickRow(x.majors(), 2); // away from row 1 first, so every case is a real switch
    clickRow(x.majors(), row);
    QCOMPARE(x.group(), group);
    QCOMPARE(x.item(), QString());
    QCOMPARE(x.minors()->cell(0, 1), firstMinor);
    QCOMPARE(x.main.PickedKind, kind);
}

void TestItemSel::clickingMinorKeepsPickerOpen_data()
{
    QTest::addColumn<int>("majorRow");
    QTest::addColumn<QString>("expected"); // group/item/kind
    QTest::newRow("income minor") << 1 << s(u"수입/상여금/수입");
    QTest::newRow("expense minor") << 2 << s(u"식비/부식/지출");
}

void TestItemSel::clickingMinorKeepsPickerOpen()
{
    QFETCH(int, majorRow);
    QFETCH(QString, expected);
    Fixture x;
    // Row 1 is already selected when the picker opens, so it is clicked only for the other majors.
    if (majorRow != 1)
        clickRow(x.majors(), majorRow);
    clickRow(x.minors(), 2);
    QCOMPARE(QStringList({x.group(), x.item(), x.main.PickedKind}).join(u'/'), expected);
    // A single click on a minor writes the choice but leaves the picker open.
    QVERIFY(!x.closed());
}

void TestItemSel::doubleClickChoosesAndCloses()
{
    Fixture x;
    clickRow(x.majors(), 4);
    // The double click arrives after the press of its first click.
    clickRow(x.minors(), 3);
    // Cleared after the single click, so the item read below is the one written by the double
    // click itself.
    x.main.findChild<QLineEdit*>(QStringLiteral("ebItem"))->clear();
    QTest::mouseDClick(x.minors()->viewport(), Qt::LeftButton, {}, rowCentre(x.minors(), 3));
    QCOMPARE(x.group(), s(u"교통"));
    QCOMPARE(x.item(), s(u"택시"));
    QCOMPARE(x.main.PickedKind, s(u"지출"));
    QVERIFY(x.closed());
}

void TestItemSel::closeButtonKeepsChoice()
{
    Fixture x;
    clickRow(x.minors(), 1);
    // BitBtn1 closes the picker without undoing the choice already written by the click.
    x.picker->findChild<QPushButton*>(QStringLiteral("BitBtn1"))->click();
    QVERIFY(x.closed());
    QCOMPARE(x.group(), s(u"수입"));
    QCOMPARE(x.item(), s(u"급여"));
    QVERIFY(x.dialogs.shown().empty());
}

void TestItemSel::keyboardChooses()
{
    Fixture x;
    // Space on a major picks it and clears the item; Space on a minor picks it and keeps the
    // picker open; Return on a minor picks it and closes.
    x.majors()->selectRow1(4);
    QTest::keyClick(x.majors(), Qt::Key_Space);
    QCOMPARE(x.group(), s(u"교통"));
    QCOMPARE(x.item(), QString());
    x.minors()->selectRow1(3);
    QTest::keyClick(x.minors(), Qt::Key_Space);
    QCOMPARE(x.item(), s(u"택시"));
    QVERIFY(!x.closed());
    x.minors()->selectRow1(2);
    QTest::keyClick(x.minors(), Qt::Key_Return);
    QCOMPARE(x.main.PickedKind, s(u"지출"));
    QVERIFY(x.closed());
}

QTEST_MAIN(TestItemSel)
#include "tst_itemsel.moc"
