/*
 * Runs the category editor: two StringGrids list the majors and the minors of the selected major,
 * and buttons add, rename, delete and reorder them through CategoryStore. Each row carries a
 * visible name plus hidden Id and position columns. Every reload reads rows back from the store,
 * so each change first stores the on-screen order with saveScreenOrder and then refills. Choosing
 * another major stores the current minors' order, and closing stores both lists. When the store
 * reports an income major it sits on row 1: its edit, delete and move actions stay off, and no
 * other major can move above it.
 */
#include "masterdata/Tfm_Item.h"

#include "store/TdmData.h"
#include "ui/DialogService.h"
#include "ui/LimitedLineEdit.h"
#include "ui/StringGrid.h"
#include "ui/Themes.h"
#include "ui/WindowParts.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// Columns of both lists: the name is shown; the key and the position travel out of sight.
constexpr int colName = 0;
// Hidden columns: colId is the store key each change uses, and colPos is the 1-based position that
// renumber rewrites after each order save.
constexpr int colId = 1;
constexpr int colPos = 2;
constexpr int nameWidth = 270;

// Questions come in the standard information dialog, titled as such.
const QString kInformation = QStringLiteral("Information");

// Builds a list for either side; with a 16-pixel scroll bar and a 1-pixel frame its fixed width
// comes to 270 + 16 + 2 × 1 = 288 pixels.
StringGrid* makeList(const QString& name, const QString& accessibleName, QWidget* parent)
{
    auto* grid = new StringGrid(parent);
    grid->setObjectName(name);
    grid->setAccessibleName(accessibleName);
    // One visible column and two hidden ones, matching colName, colId and colPos.
    grid->setColumns(1, 2);
    grid->setDefaultRowHeight(20);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Exactly as wide as its one name column and the scroll bar.
    grid->setFixedWidth(nameWidth + grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent) +
                        2 * grid->frameWidth());
    return grid;
}

} // namespace

Tfm_Item::Tfm_Item(TdmData& dm, QWidget& owner)
    : QDialog(&owner, fixedDialogFlags()), m_dm(dm), m_owner(owner), m_store(dm)
{
    setUpOnDemandWindow(*this, QStringLiteral("fm_Item"), QStringLiteral("항목관리"));
    buildLayout();

    connect(AdvStringGrid_G, &StringGrid::cellClicked1, this, &Tfm_Item::AdvStringGrid_GClickCell);
    connect(AdvStringGrid_I, &StringGrid::cellClicked1, this, &Tfm_Item::AdvStringGrid_IClickCell);
    connect(btSave, &QPushButton::clicked, this, &Tfm_Item::btSaveClick);
    connect(btEdit, &QPushButton::clicked, this, &Tfm_Item::btEditClick);
    connect(btDelete, &QPushButton::clicked, this, &Tfm_Item::btDeleteClick);
    connect(btSave2, &QPushButton::clicked, this, &Tfm_Item::btSave2Click);
    connect(btEdit2, &QPushButton::clicked, this, &Tfm_Item::btEdit2Click);
    connect(btDelete2, &QPushButton::clicked, this, &Tfm_Item::btDelete2Click);
    connect(btUp_G, &QPushButton::clicked, this, &Tfm_Item::btUp_GClick);
    connect(btDown_G, &QPushButton::clicked, this, &Tfm_Item::btDown_GClick);
    connect(btUp_I, &QPushButton::clicked, this, &Tfm_Item::btUp_IClick);
    connect(btDown_I, &QPushButton::clicked, this, &Tfm_Item::btDown_IClick);
    connect(btClose, &QPushButton::clicked, this, &Tfm_Item::close);
}

Tfm_Item::~Tfm_Item() = default;

void Tfm_Item::buildLayout()
{
    auto* banner = makeBanner(
        QStringLiteral("대분류명 [수입]을 제외한 나머지는 모두 지출에 해당합니다"), this);

    // Majors.
    auto* groupBox = new QGroupBox(QStringLiteral("대분류"), this);
    AdvStringGrid_G =
        makeList(QStringLiteral("AdvStringGrid_G"), QStringLiteral("대분류 목록"), groupBox);
    btUp_G = makeButton(QStringLiteral("btUp_G"), QStringLiteral("▲위로"), {}, groupBox);
    btDown_G = makeButton(QStringLiteral("btDown_G"), QStringLiteral("▼아래로"), {}, groupBox);
    // Both editable name fields, majors here and minors below, limit typed input to the same
    // CategoryStore::NameBytes.
    ebGroup = new LimitedLineEdit(CategoryStore::NameBytes, groupBox);
    ebGroup->setObjectName(QStringLiteral("ebGroup"));
    btSave = makeButton(QStringLiteral("btSave"), QStringLiteral("저장"),
                        QStringLiteral("입력한 대분류를 저장합니다"), groupBox);
    btEdit = makeButton(QStringLiteral("btEdit"), QStringLiteral("수정"),
                        QStringLiteral("입력한 내용으로 대분류를 수정합니다"), groupBox);
    btDelete = makeButton(QStringLiteral("btDelete"), QStringLiteral("삭제"),
                          QStringLiteral("선택한 대분류를 삭제합니다"), groupBox);

    auto* groupMoves = new QHBoxLayout;
    groupMoves->addStretch();
    groupMoves->addWidget(btUp_G);
    groupMoves->addWidget(btDown_G);
    auto* groupFields = new QGridLayout;
    groupFields->addWidget(labelFor(QStringLiteral("대분류명"), ebGroup, groupBox), 0, 0);
    groupFields->addWidget(ebGroup, 0, 1);
    auto* groupButtons = new QHBoxLayout;
    groupButtons->addStretch();
    groupButtons->addWidget(btSave);
    groupButtons->addWidget(btEdit);
    groupButtons->addWidget(btDelete);
    auto* groupLayout = new QVBoxLayout(groupBox);
    groupLayout->addWidget(AdvStringGrid_G, 1);
    groupLayout->addLayout(groupMoves);
    groupLayout->addLayout(groupFields);
    // The minor side has one field more; an empty row keeps both button rows level.
    groupLayout->addSpacing(ebGroup->sizeHint().height() + groupFields->spacing());
    groupLayout->addLayout(groupButtons);

    // Minors of the selected major.
    auto* itemBox = new QGroupBox(QStringLiteral("소분류"), this);
    AdvStringGrid_I =
        makeList(QStringLiteral("AdvStringGrid_I"), QStringLiteral("소분류 목록"), itemBox);
    btUp_I = makeButton(QStringLiteral("btUp_I"), QStringLiteral("▲위로"), {}, itemBox);
    btDown_I = makeButton(QStringLiteral("btDown_I"), QStringLiteral("▼아래로"), {}, itemBox);
    // Read-only and unfocusable: it only echoes the name of the major that the minor buttons act
    // under.
    ebGroup2 = new QLineEdit(itemBox);
    ebGroup2->setObjectName(QStringLiteral("ebGroup2"));
    ebGroup2->setReadOnly(true);
    ebGroup2->setFocusPolicy(Qt::NoFocus);
    SetTone(*ebGroup2, Tone::Shaded);
    ebItem = new LimitedLineEdit(CategoryStore::NameBytes, itemBox);
    ebItem->setObjectName(QStringLiteral("ebItem"));
    btSave2 = makeButton(QStringLiteral("btSave2"), QStringLiteral("저장"),
                         QStringLiteral("입력한 소분류를 저장합니다"), itemBox);
    btEdit2 = makeButton(QStringLiteral("btEdit2"), QStringLiteral("수정"),
                         QStringLiteral("입력한 내용으로 소분류를 수정합니다"), itemBox);
    btDelete2 = makeButton(QStringLiteral("btDelete2"), QStringLiteral("삭제"),
                           QStringLiteral("선택한 소분류를 삭제합니다"), itemBox);

    auto* itemMoves = new QHBoxLayout;
    itemMoves->addStretch();
    itemMoves->addWidget(btUp_I);
    itemMoves->addWidget(btDown_I);
    auto* itemFields = new QGridLayout;
    itemFields->addWidget(labelFor(QStringLiteral("대분류명"), ebGroup2, itemBox), 0, 0);
    itemFields->addWidget(ebGroup2, 0, 1);
    itemFields->addWidget(labelFor(QStringLiteral("소분류명"), ebItem, itemBox), 1, 0);
    itemFields->addWidget(ebItem, 1, 1);
    auto* itemButtons = new QHBoxLayout;
    itemButtons->addStretch();
    itemButtons->addWidget(btSave2);
    itemButtons->addWidget(btEdit2);
    itemButtons->addWidget(btDelete2);
    auto* itemLayout = new QVBoxLayout(itemBox);
    itemLayout->addWidget(AdvStringGrid_I, 1);
    itemLayout->addLayout(itemMoves);
    itemLayout->addLayout(itemFields);
    itemLayout->addLayout(itemButtons);

    btClose = makeButton(QStringLiteral("btClose"), QStringLiteral("닫 기"), {}, this);

    auto* lists = new QHBoxLayout;
    lists->addWidget(groupBox);
    lists->addWidget(itemBox);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(btClose);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(8, 8, 8, 8);
    outer->addWidget(banner);
    outer->addLayout(lists, 1);
    outer->addLayout(bottom);

    for (QPushButton* b : {btSave, btEdit, btDelete, btSave2, btEdit2, btDelete2, btClose})
        b->setMinimumWidth(64);
    // These stay off until enableGroupButtons sees a movable major selected.
    for (QPushButton* b : {btEdit, btDelete, btUp_G, btDown_G})
        b->setEnabled(false);
    // The width follows the laid-out content; only the height is fixed, at 480.
    setFixedSize(sizeHint().width(), 480);
}

void Tfm_Item::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Centring and the first load run once; later shows keep the lists as they are.
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    centreOnOwner(*this, m_owner);
    FormShow();
}

void Tfm_Item::FormShow()
{
    // Headers are set before the fill. Selecting row 1 first makes ShowGroupList keep row 1, and
    // ShowItemList then shows that major's minors.
    AdvStringGrid_G->setHeader(colName, QStringLiteral("대 분 류 명"), nameWidth);
    AdvStringGrid_I->setHeader(colName, QStringLiteral("소 분 류 명"), nameWidth);
    guarded(this, [&] {
        AdvStringGrid_G->selectRow1(1);
        ShowGroupList();
        ShowItemList();
    });
    // Focus lands on the major name field, so a new major can be typed at once.
    ebGroup->setFocus();
}

// ---------------------------------------------------------------------------------------------
// Lists

void Tfm_Item::ShowGroupList()
{
    // keep is the row selected before the reload; the clamp below returns the selection to that
    // row number.
    const int keep = AdvStringGrid_G->selectedRow();
    // Through m_hasIncome, majors() also reports whether an income major exists; the button rules
    // and the row colour depend on it.
    const auto majors = m_store.majors(&m_hasIncome);
    StringGrid& grid = *AdvStringGrid_G;
    grid.clearRows();
    grid.setRowCountWithHeader(static_cast<int>(majors.size()) + 1);
    for (int r = 1; r <= static_cast<int>(majors.size()); ++r) {
        const auto& major = majors[static_cast<size_t>(r - 1)];
        grid.setCell(colName, r, major.name);
        grid.setCell(colId, r, major.id);
        // colPos starts as the 1-based row number; moves swap it along with the row, and renumber
        // resets it after the order is stored.
        grid.setCell(colPos, r, QString::number(r));
    }
    if (m_hasIncome) {
        // The link colour: blue, or a light blue the dark theme keeps readable.
        const QColor income = grid.palette().color(QPalette::Link);
        for (int c = 0; c < grid.colCount(); ++c)
            grid.item(0, c)->setForeground(income);
    }
    ebGroup->clear();
    // The selection keeps its row number across reloads.
    grid.selectRow1(std::min(std::max(keep, 1), grid.rowCount()));
    // The buttons follow the clamped row: if row 5 was selected and a delete leaves 4 majors, row
    // 4 is selected and its buttons are set.
    enableGroupButtons(grid.selectedRow());
}

void Tfm_Item::ShowItemList()
{
    // With no major selected the Id is empty, and fillMinors shows an empty list instead of asking
    // the store.
    fillMinors(selectedGroupId());
    ebItem->clear();
}

void Tfm_Item::fillMinors(const QString& majorId)
{
    const int keep = AdvStringGrid_I->selectedRow();
    // An empty key skips the store and yields no minors, so the grid keeps only its header.
    const auto minors =
        majorId.isEmpty() ? std::vector<CategoryStore::Category>{} : m_store.minors(majorId);
    StringGrid& grid = *AdvStringGrid_I;
    grid.clearRows();
    grid.setRowCountWithHeader(static_cast<int>(minors.size()) + 1);
    for (int r = 1; r <= static_cast<int>(minors.size()); ++r) {
        const auto& minor = minors[static_cast<size_t>(r - 1)];
        grid.setCell(colName, r, minor.name);
        grid.setCell(colId, r, minor.id);
        grid.setCell(colPos, r, QString::number(r));
    }
    // Same clamp as the major list: the minor selection keeps its row number across the reload,
    // and falls to the last row if the list shrank.
    grid.selectRow1(std::min(std::max(keep, 1), grid.rowCount()));
}

bool Tfm_Item::isIncomeRow(int row) const
{
    return m_hasIncome && row == 1;
}

int Tfm_Item::firstMovableGroupRow() const
{
    // With an income major on row 1, row 2 is the first that can be edited or moved; without one,
    // every row from 1 can.
    return m_hasIncome ? 2 : 1;
}

void Tfm_Item::enableGroupButtons(int row)
{
    // The income major is never renamed, deleted or moved.
    const bool editable = row >= firstMovableGroupRow();
    // Row 0 or below disables them too, as does row 1 when it holds the income major.
    for (QPushButton* b : {btUp_G, btDown_G, btEdit, btDelete})
        b->setEnabled(editable);
}

QString Tfm_Item::selectedGroupId() const
{
    return AdvStringGrid_G->cell(colId, AdvStringGrid_G->selectedRow());
}

QString Tfm_Item::selectedGroupName() const
{
    return AdvStringGrid_G->cell(colName, AdvStringGrid_G->selectedRow());
}

QStringList Tfm_Item::rowIds(const StringGrid& grid)
{
    QStringList ids;
    // Collects the hidden Ids from row 1 down; this top-to-bottom order is what saveOrder and
    // saveItemOrder store.
    for (int r = 1; r < grid.rowCountWithHeader(); ++r)
        ids.append(grid.cell(colId, r));
    return ids;
}

// ---------------------------------------------------------------------------------------------
// Selecting

void Tfm_Item::AdvStringGrid_GClickCell(int, int row)
{
    // The buttons are set before the header check, so a click on row 0 disables them.
    enableGroupButtons(row);
    if (row <= 0)
        return;
    guarded(this, [&] {
        // The minors on screen keep the order they were given before another major shows.
        SaveItemOrder();
        const QString name = AdvStringGrid_G->cell(colName, row);
        // Clears the old selection so the new major's minors do not inherit the previous major's
        // selected row.
        AdvStringGrid_I->clearSelection();
        fillMinors(AdvStringGrid_G->cell(colId, row));
        ebGroup->setText(name);
        // rowCount counts data rows only, so for a major without minors the minor name field is
        // left empty.
        if (AdvStringGrid_I->rowCount() > 0) {
            AdvStringGrid_I->selectRow1(1);
            ebItem->setText(AdvStringGrid_I->cell(colName, 1));
        } else {
            ebItem->clear();
        }
        ebGroup2->setText(name);
    });
}

void Tfm_Item::AdvStringGrid_IClickCell(int, int row)
{
    if (row <= 0)
        return;
    // Repeats the major name so the minor fields show which major a rename or delete falls under.
    ebGroup2->setText(selectedGroupName());
    ebItem->setText(AdvStringGrid_I->cell(colName, row));
}

// ---------------------------------------------------------------------------------------------
// Majors

void Tfm_Item::btSaveClick()
{
    guarded(this, QStringLiteral("대분류를 저장하지 못했습니다."), [&] {
        // The order is stored before the add, so the reload that follows keeps any rows moved on
        // screen.
        saveScreenOrder();
        QString id;
        // A Refusal tests true when the store declines; its field tells which input gets focus
        // back.
        if (const Refusal r = m_store.addMajor(ebGroup->text(), &id)) {
            Dialogs::refuse(this, r);
            if (r.field == Refusal::Field::Name)
                ebGroup->setFocus();
            return;
        }
        ShowGroupList();
        // Selects the bottom row, the last one the reload shows, and sets the major buttons for it
        // before its minor list is shown.
        AdvStringGrid_G->selectRow1(AdvStringGrid_G->rowCount());
        enableGroupButtons(AdvStringGrid_G->selectedRow());
        AdvStringGrid_I->clearSelection();
        ShowItemList();
        ebItem->clear();
        ebGroup2->setText(selectedGroupName());
        Dialogs::notice(this, QStringLiteral("입력한 내용으로 저장되었습니다.\r\n대분류에 따른 "
                                             "소분류를 입력해 주세요"));
    });
}

void Tfm_Item::btEditClick()
{
    const int row = AdvStringGrid_G->selectedRow();
    // Returns quietly for the header and for the income major, matching the disabled buttons.
    if (row < firstMovableGroupRow())
        return;
    guarded(this, QStringLiteral("대분류를 수정하지 못했습니다."), [&] {
        saveScreenOrder();
        if (const Refusal r =
                m_store.renameMajor(AdvStringGrid_G->cell(colId, row), ebGroup->text())) {
            Dialogs::refuse(this, r);
            return;
        }
        // A rename can show up in other windows, so listeners on the shared changes object are
        // told before this window reloads.
        emit m_dm.changes.categoriesChanged();
        ShowGroupList();
        ebGroup2->setText(selectedGroupName());
        Dialogs::notice(this, QStringLiteral("입력한 내용으로 수정되었습니다."));
    });
}

void Tfm_Item::btDeleteClick()
{
    const int row = AdvStringGrid_G->selectedRow();
    if (row < firstMovableGroupRow())
        return;
    guarded(this, QStringLiteral("대분류를 삭제하지 못했습니다."), [&] {
        const QString id = AdvStringGrid_G->cell(colId, row);
        // The store decides first whether the major may go. Only then is the user asked, so a
        // refused delete asks nothing.
        if (const Refusal refusal = m_store.majorDeleteRefusal(id)) {
            Dialogs::refuse(this, refusal);
            return;
        }
        if (!Dialogs::confirm(this, kInformation, QStringLiteral("선택한 내용을 삭제하겠습니까?"),
                              DialogService::Icon::Information))
            return;
        // Storing the order after the confirmation and before the delete keeps the remaining rows
        // in their on-screen order once reloaded.
        saveScreenOrder();
        m_store.deleteMajor(id);
        ShowGroupList();
        // The row now selected is another major: show its minors, not the deleted one's.
        ShowItemList();
        ebGroup2->setText(selectedGroupName());
    });
}

// ---------------------------------------------------------------------------------------------
// Minors

void Tfm_Item::btSave2Click()
{
    const QString majorId = selectedGroupId();
    // Without a selected major there is nothing to file the minor under.
    if (majorId.isEmpty())
        return;
    guarded(this, QStringLiteral("소분류를 저장하지 못했습니다."), [&] {
        saveScreenOrder();
        if (const Refusal r = m_store.addMinor(majorId, ebItem->text())) {
            Dialogs::refuse(this, r);
            if (r.field == Refusal::Field::Name)
                ebItem->setFocus();
            return;
        }
        // Reloads the minors of the selected major and clears the name field for the next entry.
        ShowItemList();
        Dialogs::notice(this, QStringLiteral("입력한 내용으로 저장되었습니다"));
    });
}

void Tfm_Item::btEdit2Click()
{
    const int row = AdvStringGrid_I->selectedRow();
    if (row <= 0)
        return;
    guarded(this, QStringLiteral("소분류를 수정하지 못했습니다."), [&] {
        saveScreenOrder();
        if (const Refusal r =
                m_store.renameMinor(AdvStringGrid_I->cell(colId, row), ebItem->text())) {
            Dialogs::refuse(this, r);
            return;
        }
        emit m_dm.changes.categoriesChanged();
        ShowItemList();
        Dialogs::notice(this, QStringLiteral("입력한 내용으로 수정되었습니다."));
    });
}

void Tfm_Item::btDelete2Click()
{
    const int row = AdvStringGrid_I->selectedRow();
    if (row <= 0)
        return;
    guarded(this, QStringLiteral("소분류를 삭제하지 못했습니다."), [&] {
        // Unlike the major delete, the confirmation comes first here, and the store may still
        // refuse afterwards.
        if (!Dialogs::confirm(this, kInformation, QStringLiteral("선택한 소분류를 삭제하겠습니까?"),
                              DialogService::Icon::Information))
            return;
        saveScreenOrder();
        if (const Refusal r = m_store.deleteMinor(AdvStringGrid_I->cell(colId, row))) {
            Dialogs::refuse(this, r);
            return;
        }
        ShowItemList();
    });
}

// ---------------------------------------------------------------------------------------------
// Order

void Tfm_Item::swapRows(StringGrid& grid, int row, int other)
{
    // All columns move, the hidden Id and position too, so rowIds reads the new order; the
    // selection follows the moved row.
    for (int c = 0; c < grid.colCount(); ++c) {
        const QString text = grid.cell(c, row);
        grid.setCell(c, row, grid.cell(c, other));
        grid.setCell(c, other, text);
    }
    grid.selectRow1(other);
}

void Tfm_Item::btUp_GClick()
{
    const int row = AdvStringGrid_G->selectedRow();
    // Refuses the top movable row: with an income major, row 2 cannot move up past row 1.
    if (row <= firstMovableGroupRow())
        return;
    swapRows(*AdvStringGrid_G, row, row - 1);
}

void Tfm_Item::btDown_GClick()
{
    const int row = AdvStringGrid_G->selectedRow();
    // The last row, where row equals rowCount, has no row below it to swap with.
    if (row < firstMovableGroupRow() || row >= AdvStringGrid_G->rowCount())
        return;
    swapRows(*AdvStringGrid_G, row, row + 1);
}

void Tfm_Item::btUp_IClick()
{
    const int row = AdvStringGrid_I->selectedRow();
    // Row 1 has nothing above it, and row 0 is the header.
    if (row <= 1)
        return;
    swapRows(*AdvStringGrid_I, row, row - 1);
}

void Tfm_Item::btDown_IClick()
{
    const int row = AdvStringGrid_I->selectedRow();
    if (row <= 0 || row >= AdvStringGrid_I->rowCount())
        return;
    swapRows(*AdvStringGrid_I, row, row + 1);
}

void Tfm_Item::renumber(StringGrid& grid)
{
    // Resets positions to 1..n after a store, so each moved row's colPos matches its row again.
    for (int r = 1; r < grid.rowCountWithHeader(); ++r)
        grid.setCell(colPos, r, QString::number(r));
}

void Tfm_Item::SaveItemOrder()
{
    // Stores only the minors' order, for the major whose minors are on screen when another major
    // is clicked.
    m_store.saveItemOrder(rowIds(*AdvStringGrid_I));
    renumber(*AdvStringGrid_I);
}

// Stores both lists as they stand. Run before a change reads a list again, so the reload keeps
// the rows the user has moved, and the selected row number still points at the same category.
void Tfm_Item::saveScreenOrder()
{
    m_store.saveOrder(rowIds(*AdvStringGrid_G), rowIds(*AdvStringGrid_I));
    renumber(*AdvStringGrid_G);
    renumber(*AdvStringGrid_I);
}

// The close button, the title-bar close box and Esc all end here: the order on screen is
// stored first. A failure to store it is shown, but does not keep the window open.
void Tfm_Item::closeEvent(QCloseEvent* event)
{
    // The flag makes the order store run only once, even if closeEvent runs again.
    if (!m_orderSaved) {
        m_orderSaved = true;
        guarded(this, QStringLiteral("항목 순서를 저장하지 못했습니다."),
                [&] { saveScreenOrder(); });
    }
    event->accept();
}

void Tfm_Item::reject()
{
    // Routes dismissal through close(), so closeEvent stores the order.
    close();
}
