/*
 * Shows the trashed ledger entries in a grid and lets the user restore one or empty the trash. The
 * constructor builds the grid and buttons and connects their clicks. The list is read from
 * EntryTrash when the dialog is first shown, and again after each restore or emptying. A restore
 * reads the trash id from the selected row, asks EntryTrash to post the entry again, and pushes an
 * undo step built from the posted row. It then refills the list and signals that entries and
 * accounts changed.
 */
#include "ledger/TfmTrash.h"

#include "ledger/EntrySteps.h"
#include "ledger/EntryTrash.h"
#include "store/EntryTypes.h"
#include "store/Presentation.h"
#include "store/TdmData.h"
#include "ui/DialogService.h"
#include "ui/StringGrid.h"
#include "ui/UndoHistory.h"
#include "ui/WindowParts.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

// Grid column indices. tId holds the trash id that restore reads back; it gets no header title.
enum Column { tDate, tGroup, tItem, tType, tWon, tContent, tDeleted, tId };

} // namespace

TfmTrash::TfmTrash(TdmData& dm, UndoHistory& history, QWidget& owner)
    : QDialog(&owner), m_dm(dm), m_history(history), m_owner(owner)
{
    setWindowFlags(fixedDialogFlags());
    setUpOnDemandWindow(*this, QStringLiteral("fmTrash"), QStringLiteral("휴지통"));
    buildLayout();
    resize(760, 420);

    connect(btRestore, &QPushButton::clicked, this, &TfmTrash::btRestoreClick);
    connect(btEmpty, &QPushButton::clicked, this, &TfmTrash::btEmptyClick);
    connect(btClose, &QPushButton::clicked, this, &QDialog::close);
}

void TfmTrash::buildLayout()
{
    AdvStringGrid_Trash = new StringGrid(this);
    AdvStringGrid_Trash->setObjectName(QStringLiteral("AdvStringGrid_Trash"));
    AdvStringGrid_Trash->setAccessibleName(QStringLiteral("휴지통"));
    StringGrid& g = *AdvStringGrid_Trash;
    g.setColumns(7, 1);
    g.setHeader(tDate, QStringLiteral("날  짜"), 100);
    g.setHeader(tGroup, QStringLiteral("대분류"), 90);
    g.setHeader(tItem, QStringLiteral("소분류"), 110);
    g.setHeader(tType, QStringLiteral("계  정"), 80);
    g.setHeader(tWon, QStringLiteral("금  액"), 100);
    g.setHeader(tContent, QStringLiteral("내  용"), 130);
    g.setHeader(tDeleted, QStringLiteral("삭제일시"), 130);
    for (int col : {tDate, tType, tDeleted})
        g.setColumnAlignment(col, Qt::AlignCenter);
    g.setColumnAlignment(tWon, Qt::AlignRight | Qt::AlignVCenter);
    // The content column takes whatever width the fixed-width columns leave.
    g.horizontalHeader()->setSectionResizeMode(tContent, QHeaderView::Stretch);

    btRestore = makeButton(QStringLiteral("btRestore"), QStringLiteral("복 원"),
                           QStringLiteral("선택한 자료를 장부에 다시 넣습니다"), this);
    btEmpty = makeButton(QStringLiteral("btEmpty"), QStringLiteral("비우기"),
                         QStringLiteral("휴지통의 자료를 모두 지웁니다"), this);
    btClose = makeButton(QStringLiteral("btClose"), QStringLiteral("닫 기"), {}, this);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btRestore);
    buttons->addWidget(btEmpty);
    buttons->addStretch();
    buttons->addWidget(btClose);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(AdvStringGrid_Trash);
    outer->addLayout(buttons);
}

void TfmTrash::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Only the first show centres the dialog and fills the list; later shows keep the list as
    // fillList last left it.
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    centreOnOwner(*this, m_owner);
    guarded(this, [&] { fillList(); });
}

void TfmTrash::fillList()
{
    StringGrid& g = *AdvStringGrid_Trash;
    const std::vector<TrashedEntry> entries = EntryTrash(m_dm).entries();
    g.clearRows();
    // Row 0 is the header, so three entries give four rows, with data in rows 1 to 3.
    g.setRowCountWithHeader(static_cast<int>(entries.size()) + 1);
    int row = 1;
    for (const TrashedEntry& e : entries) {
        g.setCell(tDate, row, e.row.date);
        g.setCell(tGroup, row, e.row.group);
        g.setCell(tItem, row, e.row.item);
        g.setCell(tType, row, EntryTypes::label(e.row.type));
        g.setCell(tWon, row, FormatMoney(e.row.won));
        g.setCell(tContent, row, e.row.content);
        g.setCell(tDeleted, row, e.deletedAt);
        g.setCell(tId, row, QString::number(e.trashId));
        ++row;
    }
    // With nothing in the trash, both actions are disabled; only closing remains.
    btRestore->setEnabled(!entries.empty());
    btEmpty->setEnabled(!entries.empty());
}

void TfmTrash::btRestoreClick()
{
    guarded(this, QStringLiteral("자료를 복원하지 못했습니다."), [&] {
        const int row = AdvStringGrid_Trash->selectedRow();
        // A row below 1 is the header or no data row at all, so nothing is restored.
        if (row < 1)
            return;
        LedgerRow posted;
        // The entry is identified by the tId cell's text turned back into a number; a true Refusal
        // means nothing was posted and its message says why.
        const Refusal refusal =
            EntryTrash(m_dm).restore(AdvStringGrid_Trash->cell(tId, row).toLongLong(), &posted);
        if (refusal) {
            Dialogs::noticeError(this, refusal.message);
            return;
        }
        // The undo step is pushed only after a successful restore, built from the row as it was
        // actually posted.
        m_history.push(EntrySteps::restored(m_dm, posted));
        fillList();
        // The signals are emitted after the grid is refilled, so listeners see a consistent trash
        // and ledger.
        emit m_dm.changes.entriesChanged();
        emit m_dm.changes.accountsChanged();
        Dialogs::notice(this, QStringLiteral("선택한 자료를 복원했습니다."));
    });
}

void TfmTrash::btEmptyClick()
{
    guarded(this, QStringLiteral("휴지통을 비우지 못했습니다."), [&] {
        // Only the header row left means an empty trash, so no confirmation is even asked.
        if (AdvStringGrid_Trash->rowCountWithHeader() <= 1)
            return;
        if (!Dialogs::confirm(this, QStringLiteral("Confirm"),
                              QStringLiteral("휴지통의 자료를 모두 지우겠습니까?") +
                                  QStringLiteral("\r\n\r\n지운 자료는 되살릴 수 없습니다"),
                              DialogService::Icon::Question))
            return;
        const int removed = EntryTrash(m_dm).empty();
        fillList();
        // The notice appears only when rows were actually removed; the list is refilled either
        // way.
        if (removed > 0)
            Dialogs::notice(this, QStringLiteral("휴지통을 비웠습니다."));
    });
}
