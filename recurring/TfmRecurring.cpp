/*
 * Runs the dialog that lists the stored recurring entries and edits them through a RecurringForm.
 * Each list row is one RecurringStore entry with its id in the last column. Clicking a row reloads
 * that entry from the store into the form. The add, edit and delete buttons write the form or
 * selection back through RecurringStore and then refill the list. The form's category request
 * opens a TfmItemSel picker whose choice is passed back to the form.
 */
#include "recurring/TfmRecurring.h"

#include "masterdata/TfmItemSel.h"
#include "recurring/gui/RecurringForm.h"
#include "recurring/RecurringStore.h"
#include "store/EntryTypes.h"
#include "store/Presentation.h"
#include "store/Today.h"
#include "ui/DialogService.h"
#include "ui/StringGrid.h"
#include "ui/WindowParts.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

// tId comes last and gets no header; it holds each row's entry id, which selectedId and rowClicked
// read back.
enum Column { tType, tGroup, tItem, tAccount, tWon, tContent, tRule, tFirst, tLast, tAsk, tId };

// The account, transfer or card an entry moves money through, as the list shows it.
QString accountText(const RecurringEntry& e)
{
    // Example: a transfer from A to B reads "A > B", and a card expense over 3 months reads the
    // card name with "(3개월)". Otherwise the list shows the card, or the account when there is no
    // card.
    if (e.type == EntryTypes::Transfer)
        return e.account + QStringLiteral(" > ") + e.toAccount;
    if (e.type == EntryTypes::CardExpense && e.instalmentMonths > 1)
        return e.card + QStringLiteral(" (%1개월)").arg(e.instalmentMonths);
    // bind stores an empty card for types that use none, so a stored entry of such a type shows
    // its account here.
    return e.card.isEmpty() ? e.account : e.card;
}

} // namespace

TfmRecurring::TfmRecurring(TdmData& dm, QWidget& owner) : QDialog(&owner), m_dm(dm), m_owner(owner)
{
    setWindowFlags(fixedDialogFlags());
    setUpOnDemandWindow(*this, QStringLiteral("fmRecurring"), QStringLiteral("정기 항목"));
    buildLayout();
    resize(900, 560);

    connect(AdvStringGrid_Recurring, &StringGrid::cellClicked1, this, &TfmRecurring::rowClicked);
    connect(m_form, &RecurringForm::pickCategory, this, &TfmRecurring::openCategoryPicker);
    connect(btAdd, &QPushButton::clicked, this, &TfmRecurring::btAddClick);
    connect(btEdit, &QPushButton::clicked, this, &TfmRecurring::btEditClick);
    connect(btDelete, &QPushButton::clicked, this, &TfmRecurring::btDeleteClick);
    connect(btClose, &QPushButton::clicked, this, &QDialog::close);
}

void TfmRecurring::buildLayout()
{
    AdvStringGrid_Recurring = new StringGrid(this);
    AdvStringGrid_Recurring->setObjectName(QStringLiteral("AdvStringGrid_Recurring"));
    AdvStringGrid_Recurring->setAccessibleName(QStringLiteral("정기 항목"));
    StringGrid& g = *AdvStringGrid_Recurring;
    g.setColumns(10, 1);
    g.setHeader(tType, QStringLiteral("유  형"), 90);
    g.setHeader(tGroup, QStringLiteral("대분류"), 80);
    g.setHeader(tItem, QStringLiteral("소분류"), 80);
    g.setHeader(tAccount, QStringLiteral("통장/카드"), 100);
    g.setHeader(tWon, QStringLiteral("금  액"), 90);
    g.setHeader(tContent, QStringLiteral("내  용"), 110);
    g.setHeader(tRule, QStringLiteral("반  복"), 100);
    g.setHeader(tFirst, QStringLiteral("첫 날짜"), 80);
    g.setHeader(tLast, QStringLiteral("마지막 날짜"), 80);
    g.setHeader(tAsk, QStringLiteral("입  력"), 60);
    g.setColumnAlignment(tWon, Qt::AlignRight | Qt::AlignVCenter);
    for (int col : {tType, tFirst, tLast, tAsk})
        g.setColumnAlignment(col, Qt::AlignCenter);
    g.horizontalHeader()->setSectionResizeMode(tContent, QHeaderView::Stretch);

    m_form = new RecurringForm(m_dm, this);
    btAdd = makeButton(QStringLiteral("btAdd"), QStringLiteral("추 가"),
                       QStringLiteral("입력한 내용을 새 정기 항목으로 저장합니다"), this);
    btEdit = makeButton(QStringLiteral("btEdit"), QStringLiteral("수 정"),
                        QStringLiteral("선택한 정기 항목을 입력한 내용으로 바꿉니다"), this);
    btDelete = makeButton(QStringLiteral("btDelete"), QStringLiteral("삭 제"),
                          QStringLiteral("선택한 정기 항목을 삭제합니다"), this);
    btClose = makeButton(QStringLiteral("btClose"), QStringLiteral("닫 기"), {}, this);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btAdd);
    buttons->addWidget(btEdit);
    buttons->addWidget(btDelete);
    buttons->addStretch();
    buttons->addWidget(btClose);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(AdvStringGrid_Recurring, 1);
    outer->addWidget(m_form);
    outer->addLayout(buttons);
}

void TfmRecurring::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The lists and the form are filled on the first show only; later shows keep what the user
    // left.
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    centreOnOwner(*this, m_owner);
    guarded(this, [&] {
        m_form->fillLists();
        m_form->clear(Today());
        fillList();
    });
}

void TfmRecurring::fillList(qint64 selectId)
{
    StringGrid& g = *AdvStringGrid_Recurring;
    // Reads every entry afresh and rebuilds the grid, with grid row 1 being the first entry under
    // the header row.
    const std::vector<RecurringEntry> entries = RecurringStore(m_dm).entries();
    g.clearRows();
    g.setRowCountWithHeader(static_cast<int>(entries.size()) + 1);
    int row = 1;
    for (const RecurringEntry& e : entries) {
        g.setCell(tType, row, EntryTypes::label(e.type));
        g.setCell(tGroup, row, e.group);
        g.setCell(tItem, row, e.item);
        g.setCell(tAccount, row, accountText(e));
        g.setCell(tWon, row, FormatMoney(ParseAmount(e.amount)));
        g.setCell(tContent, row, e.content);
        g.setCell(tRule, row, e.schedule.text());
        g.setCell(tFirst, row, DateText(e.schedule.first));
        g.setCell(tLast, row, e.schedule.last.isValid() ? DateText(e.schedule.last) : QString());
        g.setCell(tAsk, row, e.ask ? QStringLiteral("묻고 입력") : QStringLiteral("자동"));
        g.setCell(tId, row, QString::number(e.id));
        // Passing the id after add or change keeps that entry selected.
        if (e.id == selectId)
            g.selectRow1(row);
        ++row;
    }
    btEdit->setEnabled(!entries.empty());
    btDelete->setEnabled(!entries.empty());
}

qint64 TfmRecurring::selectedId() const
{
    const int row = AdvStringGrid_Recurring->selectedRow();
    // Row 0 is the header, so no selection gives id 0, which btEditClick reads as nothing
    // selected.
    return row < 1 ? 0 : AdvStringGrid_Recurring->cell(tId, row).toLongLong();
}

void TfmRecurring::rowClicked(int, int row)
{
    guarded(this, [&] {
        // The entry is read again from the store by id instead of from the grid cells, so the form
        // gets every field. An id no longer in the table leaves the form as it was.
        const qint64 id = AdvStringGrid_Recurring->cell(tId, row).toLongLong();
        if (const std::optional<RecurringEntry> e = RecurringStore(m_dm).entry(id))
            m_form->showEntry(*e);
    });
}

void TfmRecurring::openCategoryPicker()
{
    // A picker already open as a direct child named fmItemSel stops a second one from opening.
    if (findChild<QWidget*>(QStringLiteral("fmItemSel"), Qt::FindDirectChildrenOnly))
        return;
    guarded(this, [&] {
        auto* picker = new TfmItemSel(m_dm, *this);
        // The picked major and minor names are handed to the form through categoryPicked.
        connect(picker, &TfmItemSel::picked, m_form,
                [this](const QString& major, const QString& minor) {
                    m_form->categoryPicked(major, minor);
                });
        picker->show();
    });
}

void TfmRecurring::btAddClick()
{
    guarded(this, [&] {
        RecurringEntry entry = m_form->entry();
        // add checks the entry and sets its id; on a refusal the list and form stay as they were.
        if (const Refusal refusal = RecurringStore(m_dm).add(entry)) {
            Dialogs::refuse(this, refusal);
            return;
        }
        fillList(entry.id);
        Dialogs::notice(this, QStringLiteral("정기 항목을 추가했습니다."));
    });
}

void TfmRecurring::btEditClick()
{
    guarded(this, [&] {
        const qint64 id = selectedId();
        if (id == 0) {
            Dialogs::plain(this, QStringLiteral("수정할 정기 항목을 선택해 주십시오"));
            return;
        }
        RecurringEntry entry = m_form->entry();
        // The id comes from the list's selection, not the form, so the form's contents replace the
        // selected entry. Its done-through mark stays because change never writes it.
        entry.id = id;
        if (const Refusal refusal = RecurringStore(m_dm).change(entry)) {
            Dialogs::refuse(this, refusal);
            return;
        }
        fillList(id);
        Dialogs::notice(this, QStringLiteral("정기 항목을 수정했습니다."));
    });
}

void TfmRecurring::btDeleteClick()
{
    guarded(this, [&] {
        const int row = AdvStringGrid_Recurring->selectedRow();
        if (row < 1) {
            Dialogs::plain(this, QStringLiteral("삭제할 정기 항목을 선택해 주십시오"));
            return;
        }
        // The content cell names the entry in the question.
        const QString name = AdvStringGrid_Recurring->cell(tContent, row);
        if (!Dialogs::confirm(this, QStringLiteral("Confirm"),
                              QStringLiteral("'%1' 정기 항목을 삭제하겠습니까?").arg(name) +
                                  QStringLiteral("\r\n\r\n이미 입력된 자료는 그대로 남습니다")))
            return;
        // Only the recurring entry is deleted; rows already entered from it are left, as the
        // question says. The list is then refilled with nothing selected and the form cleared.
        RecurringStore(m_dm).remove(selectedId());
        fillList();
        m_form->clear(Today());
    });
}
