/*
 * Shows a two-level category picker in its own window: the major list fills from qrItemSel on
 * first show, and choosing a major reloads the minor list with that major's children. Mouse clicks
 * and the Space and Enter keys reach the same click handlers, because an event filter sits on both
 * grids. Each handler emits picked with the current major, minor and income-or-expense kind. The
 * hidden second column of each grid carries the Id that showMinors reads to look up the children.
 */
#include "masterdata/TfmItemSel.h"

#include "masterdata/CategoryLists.h"
#include "store/TdmData.h"
#include "ui/DialogService.h"
#include "ui/StringGrid.h"
#include "ui/WindowParts.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Both grids are built here, so a change to the column layout applies to majors and minors alike;
// the accessible name repeats the header.
StringGrid* categoryGrid(QWidget* parent, const QString& name, const QString& header)
{
    auto* grid = new StringGrid(parent);
    grid->setObjectName(name);
    grid->setAccessibleName(header);
    grid->setColumns(1, 1); // the name, and the Id out of sight
    grid->setHeader(0, header, 280);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setDefaultRowHeight(21);
    return grid;
}

// Row 0 is the header, so n categories need n + 1 rows and data starts at row 1; an empty list
// leaves only the header.
void fill(StringGrid* grid, const std::vector<CategoryLists::Category>& rows)
{
    grid->clearRows();
    grid->setRowCountWithHeader(static_cast<int>(rows.size()) + 1);
    int row = 1;
    for (const CategoryLists::Category& c : rows) {
        grid->setCell(0, row, c.name);
        grid->setCell(1, row, c.id);
        ++row;
    }
}

} // namespace

TfmItemSel::TfmItemSel(TdmData& dm, QWidget& owner) : QWidget(&owner), m_dm(dm), m_owner(owner)
{
    setWindowFlags(Qt::Window | Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint |
                   Qt::WindowCloseButtonHint);
    setUpOnDemandWindow(*this, QStringLiteral("fmItemSel"), QStringLiteral("항목선택"));

    auto* banner = new QLabel(QStringLiteral("대분류를 선택한 후 소분류를 선택해 주세요"), this);
    AdvStringGrid_G =
        categoryGrid(this, QStringLiteral("AdvStringGrid_G"), QStringLiteral("대 분 류 명"));
    AdvStringGrid_I =
        categoryGrid(this, QStringLiteral("AdvStringGrid_I"), QStringLiteral("소 분 류 명"));
    BitBtn1 = makeButton(QStringLiteral("BitBtn1"), QStringLiteral("닫 기"), {}, this);

    auto* lists = new QHBoxLayout;
    lists->setSpacing(6);
    lists->addWidget(AdvStringGrid_G);
    lists->addWidget(AdvStringGrid_I);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(BitBtn1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(6);
    layout->addWidget(banner);
    layout->addLayout(lists, 1);
    layout->addLayout(bottom);

    // Two 300-pixel columns, the 6-pixel spacing between them and two 8-pixel margins give 2 × 300
    // + 6 + 16 = 622 pixels of width.
    setFixedSize(2 * 300 + 6 + 16, 420);

    connect(AdvStringGrid_G, &StringGrid::cellClicked1, this,
            &TfmItemSel::AdvStringGrid_GClickCell);
    connect(AdvStringGrid_I, &StringGrid::cellClicked1, this,
            &TfmItemSel::AdvStringGrid_IClickCell);
    connect(AdvStringGrid_I, &StringGrid::cellDoubleClicked1, this,
            &TfmItemSel::AdvStringGrid_IDblClickCell);
    connect(BitBtn1, &QPushButton::clicked, this, &QWidget::close);
    // Both grids are filtered so that their Space and Enter presses reach eventFilter before the
    // grid acts on them itself.
    AdvStringGrid_G->installEventFilter(this);
    AdvStringGrid_I->installEventFilter(this);
}

// From the keyboard: Space chooses the row under the cursor like a click; Enter on a minor
// chooses it and closes like a double click; Esc closes.
bool TfmItemSel::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress ||
        (watched != AdvStringGrid_G && watched != AdvStringGrid_I))
        return QWidget::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (!enter && key != Qt::Key_Space)
        return QWidget::eventFilter(watched, event);
    // The grid's current row stands in for the clicked row; returning true below keeps the grid
    // from also acting on the key.
    if (watched == AdvStringGrid_G)
        AdvStringGrid_GClickCell(0, AdvStringGrid_G->selectedRow());
    else if (enter)
        AdvStringGrid_IDblClickCell(0, AdvStringGrid_I->selectedRow());
    else
        AdvStringGrid_IClickCell(0, AdvStringGrid_I->selectedRow());
    return true;
}

void TfmItemSel::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        close();
    else
        QWidget::keyPressEvent(event);
}

void TfmItemSel::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Centring and filling happen on the first show only; later shows keep the lists and
    // selections as they were.
    if (!m_shownOnce) {
        m_shownOnce = true;
        centreOnOwner(*this, m_owner);
        guarded(this, [&] { FormShow(); });
    }
}

void TfmItemSel::FormShow()
{
    // Selects the first major and loads its minors, so both lists show content as soon as the
    // window opens.
    Query& q = m_dm.qrItemSel;
    fill(AdvStringGrid_G, CategoryLists::majors(q));
    AdvStringGrid_G->selectRow1(1);
    showMinors(1);
    AdvStringGrid_I->selectRow1(1);
}

void TfmItemSel::showMinors(int majorRow)
{
    // Reads the major's Id from the hidden column of the given row and refills the minor list with
    // that major's children.
    const QString majorId = AdvStringGrid_G->cell(1, majorRow);
    fill(AdvStringGrid_I, CategoryLists::minorsOf(m_dm.qrItemSel, majorId));
}

QString TfmItemSel::selectedMajorKind() const
{
    // The income major is the one named "수입"; the list shows it on row 1.
    return AdvStringGrid_G->cell(0, AdvStringGrid_G->selectedRow()) == CategoryLists::IncomeGroup
               ? QStringLiteral("수입")
               : QStringLiteral("지출");
}

void TfmItemSel::AdvStringGrid_GClickCell(int /*col*/, int row)
{
    // Row 0 is the header, so clicks there, and a keyboard selection below row 1, are ignored.
    if (row < 1)
        return;
    guarded(this, [&] {
        AdvStringGrid_G->selectRow1(row);
        showMinors(row);
        // A major click announces the major alone with an empty minor, so the opener can fill just
        // its major field.
        emit picked(AdvStringGrid_G->cell(0, row), QString(), selectedMajorKind());
    });
}

void TfmItemSel::AdvStringGrid_IClickCell(int /*col*/, int row)
{
    if (row < 1)
        return;
    // The major comes from the left grid's current selection, not from the click, which pairs the
    // minor with the major whose children are on screen.
    emit picked(AdvStringGrid_G->cell(0, AdvStringGrid_G->selectedRow()),
                AdvStringGrid_I->cell(0, row), selectedMajorKind());
}

void TfmItemSel::AdvStringGrid_IDblClickCell(int col, int row)
{
    if (row < 1)
        return;
    // Announces the minor first and then closes, so the opener receives the choice before the
    // window goes.
    AdvStringGrid_IClickCell(col, row);
    close();
}
