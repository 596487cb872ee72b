/*
 * Runs the dialog where due recurring occurrences that ask before entry are entered or skipped.
 * fillList gathers today's due occurrences from RecurringDue, keeps those whose entry has ask set
 * and mirrors them in m_rows, one per grid row below the header. The date and amount fields edit
 * only the selected row's copy. The enter and skip buttons turn the ticked rows into DueChoice
 * values for RecurringDue::apply, push any undo step onto the history and report through told,
 * which also refills the list.
 */
#include "recurring/TfmRecurringDue.h"

#include "store/EntryTypes.h"
#include "store/Presentation.h"
#include "store/TdmData.h"
#include "store/Today.h"
#include "ui/DatePicker.h"
#include "ui/DialogService.h"
#include "ui/MoneyEdit.h"
#include "ui/StringGrid.h"
#include "ui/UndoHistory.h"
#include "ui/WindowParts.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

// tTick holds a checkable item per row; tReason shows why an occurrence cannot be entered.
enum Column { tTick, tDate, tType, tGroup, tItem, tWon, tContent, tReason };

} // namespace

TfmRecurringDue::TfmRecurringDue(TdmData& dm, UndoHistory& history, QWidget& owner)
    : QDialog(&owner), m_dm(dm), m_history(history), m_owner(owner)
{
    setWindowFlags(fixedDialogFlags());
    setUpOnDemandWindow(*this, QStringLiteral("fmRecurringDue"),
                        QStringLiteral("입력할 정기 항목"));
    buildLayout();
    resize(820, 440);

    connect(AdvStringGrid_Due, &QTableWidget::itemSelectionChanged, this,
            &TfmRecurringDue::rowSelected);
    connect(dtDate, &QDateEdit::dateChanged, this, &TfmRecurringDue::dateChanged);
    connect(ebMoney, &QLineEdit::textChanged, this, &TfmRecurringDue::amountChanged);
    connect(btEnter, &QPushButton::clicked, this, &TfmRecurringDue::btEnterClick);
    connect(btSkip, &QPushButton::clicked, this, &TfmRecurringDue::btSkipClick);
    connect(btClose, &QPushButton::clicked, this, &QDialog::close);
}

void TfmRecurringDue::buildLayout()
{
    AdvStringGrid_Due = new StringGrid(this);
    AdvStringGrid_Due->setObjectName(QStringLiteral("AdvStringGrid_Due"));
    AdvStringGrid_Due->setAccessibleName(QStringLiteral("입력할 정기 항목"));
    StringGrid& g = *AdvStringGrid_Due;
    g.setColumns(8);
    g.setHeader(tTick, QStringLiteral("선택"), 40);
    g.setHeader(tDate, QStringLiteral("날  짜"), 90);
    g.setHeader(tType, QStringLiteral("유  형"), 80);
    g.setHeader(tGroup, QStringLiteral("대분류"), 80);
    g.setHeader(tItem, QStringLiteral("소분류"), 80);
    g.setHeader(tWon, QStringLiteral("금  액"), 90);
    g.setHeader(tContent, QStringLiteral("내  용"), 110);
    g.setHeader(tReason, QStringLiteral("입력할 수 없는 까닭"), 180);
    for (int col : {tTick, tDate, tType})
        g.setColumnAlignment(col, Qt::AlignCenter);
    g.setColumnAlignment(tWon, Qt::AlignRight | Qt::AlignVCenter);
    g.horizontalHeader()->setSectionResizeMode(tReason, QHeaderView::Stretch);

    dtDate = new DatePicker(this);
    dtDate->setObjectName(QStringLiteral("dtDate"));
    ebMoney = new MoneyEdit(this);
    ebMoney->setObjectName(QStringLiteral("ebMoney"));
    ebMoney->setDecimals(2);
    ebMoney->setMaxChars(15);
    btEnter = makeButton(QStringLiteral("btEnter"), QStringLiteral("입 력"),
                         QStringLiteral("선택한 정기 항목을 장부에 입력합니다"), this);
    btSkip = makeButton(QStringLiteral("btSkip"), QStringLiteral("건너뛰기"),
                        QStringLiteral("선택한 정기 항목을 입력하지 않고 넘깁니다"), this);
    btClose = makeButton(QStringLiteral("btClose"), QStringLiteral("닫 기"), {}, this);

    auto* fields = new QHBoxLayout;
    fields->addWidget(labelFor(QStringLiteral("입력 날짜"), dtDate, this));
    fields->addWidget(dtDate);
    fields->addWidget(labelFor(QStringLiteral("금  액"), ebMoney, this));
    fields->addWidget(ebMoney);
    fields->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btEnter);
    buttons->addWidget(btSkip);
    buttons->addStretch();
    buttons->addWidget(btClose);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(makeBanner(
        QStringLiteral("입력할 항목을 선택하십시오. 선택한 항목의 날짜와 금액을 바꿀 수 있습니다."),
        this));
    outer->addWidget(AdvStringGrid_Due, 1);
    outer->addLayout(fields);
    outer->addLayout(buttons);
}

void TfmRecurringDue::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    centreOnOwner(*this, m_owner);
    guarded(this, [&] { fillList(); });
}

void TfmRecurringDue::fillList()
{
    // Each Row copies the occurrence and starts its editable date and amount from it; the grid's
    // row n is m_rows[n - 1].
    m_rows.clear();
    for (DueOccurrence& o : RecurringDue(m_dm).gather(Today()))
        if (o.entry.ask)
            m_rows.push_back({o, o.date, o.entry.amount});
    StringGrid& g = *AdvStringGrid_Due;
    // Blocks the grid's signals while it is rebuilt, so selection changes do not call rowSelected
    // on a half-filled grid; rowSelected runs once at the end instead.
    const QSignalBlocker quiet(g);
    g.clearRows();
    g.setRowCountWithHeader(static_cast<int>(m_rows.size()) + 1);
    for (int row = 1; row <= static_cast<int>(m_rows.size()); ++row) {
        const Row& r = m_rows[static_cast<size_t>(row - 1)];
        const RecurringEntry& e = r.occurrence.entry;
        g.setCell(tDate, row, DateText(r.date));
        g.setCell(tType, row, EntryTypes::label(e.type));
        g.setCell(tGroup, row, e.group);
        g.setCell(tItem, row, e.item);
        g.setCell(tWon, row, FormatMoney(ParseAmount(r.amount)));
        g.setCell(tContent, row, e.content);
        g.setCell(tReason, row, r.occurrence.problem);
        // StringGrid's rows count from 1 under the header while QTableWidget::item counts from 0,
        // hence row - 1; an existing item is reused.
        QTableWidgetItem* tick = g.item(row - 1, tTick);
        if (!tick) {
            tick = new QTableWidgetItem;
            g.setItem(row - 1, tTick, tick);
        }
        const Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        // An occurrence with a problem gets no checkbox, so the user cannot tick it and
        // tickedChoices passes over it.
        tick->setFlags(r.occurrence.problem.isEmpty() ? flags | Qt::ItemIsUserCheckable : flags);
        // Every tick starts unchecked, including after the refill that follows enter or skip.
        tick->setCheckState(Qt::Unchecked);
    }
    btEnter->setEnabled(!m_rows.empty());
    btSkip->setEnabled(!m_rows.empty());
    // The first occurrence starts selected, so the date and amount fields show a real one.
    if (!m_rows.empty())
        g.selectRow1(1);
    // Called even for an empty list, so the date and amount fields are disabled when there is
    // nothing to edit.
    rowSelected();
}

TfmRecurringDue::Row* TfmRecurringDue::selected()
{
    const int row = AdvStringGrid_Due->selectedRow();
    // The pointer stays valid only until fillList clears m_rows.
    return row < 1 || row > static_cast<int>(m_rows.size()) ? nullptr
                                                            : &m_rows[static_cast<size_t>(row - 1)];
}

// The fields show the clicked occurrence and change only it.
void TfmRecurringDue::rowSelected()
{
    const Row* r = selected();
    dtDate->setEnabled(r != nullptr);
    ebMoney->setEnabled(r != nullptr);
    if (!r)
        return;
    // Signals are blocked so that loading the fields does not run dateChanged and amountChanged,
    // which would write back into the row.
    const QSignalBlocker quietDate(dtDate);
    const QSignalBlocker quietMoney(ebMoney);
    dtDate->setDate(r->date);
    ebMoney->setText(r->amount);
}

void TfmRecurringDue::dateChanged()
{
    if (Row* r = selected()) {
        // Only the row's copy and its grid cell change; the stored entry keeps its schedule.
        r->date = dtDate->date();
        AdvStringGrid_Due->setCell(tDate, AdvStringGrid_Due->selectedRow(), DateText(r->date));
    }
}

void TfmRecurringDue::amountChanged()
{
    if (Row* r = selected()) {
        // The raw text is kept as typed for the choice. The grid shows it formatted when it
        // parses, for example 1234.5 as money text, and as typed when it does not.
        r->amount = ebMoney->text();
        bool ok = false;
        const double value = ParseAmountOr(r->amount, &ok);
        AdvStringGrid_Due->setCell(tWon, AdvStringGrid_Due->selectedRow(),
                                   ok ? FormatMoney(value) : r->amount);
    }
}

std::vector<DueChoice> TfmRecurringDue::tickedChoices(DueChoice::Action action) const
{
    std::vector<DueChoice> choices;
    for (int row = 1; row <= static_cast<int>(m_rows.size()); ++row) {
        const QTableWidgetItem* tick = AdvStringGrid_Due->item(row - 1, tTick);
        if (!tick || tick->checkState() != Qt::Checked)
            continue;
        const Row& r = m_rows[static_cast<size_t>(row - 1)];
        // Enter choices carry the row's edited date and amount; skip choices take only the
        // occurrence.
        DueChoice choice = action == DueChoice::Action::Enter ? DueChoice::enter(r.occurrence)
                                                              : DueChoice::skip(r.occurrence);
        if (action == DueChoice::Action::Enter) {
            choice.date = r.date;
            choice.amount = r.amount;
        }
        choices.push_back(choice);
    }
    return choices;
}

void TfmRecurringDue::btEnterClick()
{
    guarded(this, QStringLiteral("정기 항목을 입력하지 못했습니다."), [&] {
        const std::vector<DueChoice> choices = tickedChoices(DueChoice::Action::Enter);
        if (choices.empty()) {
            Dialogs::plain(this, QStringLiteral("입력할 항목을 선택해 주십시오"));
            return;
        }
        DueOutcome outcome = RecurringDue(m_dm).apply(choices);
        // When apply returns a step, it goes onto the history, making the posted rows and their
        // marks undoable together.
        if (outcome.step)
            m_history.push(std::move(outcome.step));
        told(outcome, QStringLiteral("정기 항목 %1건을 입력했습니다.").arg(outcome.posted.size()));
    });
}

void TfmRecurringDue::btSkipClick()
{
    guarded(this, [&] {
        const std::vector<DueChoice> choices = tickedChoices(DueChoice::Action::Skip);
        if (choices.empty()) {
            Dialogs::plain(this, QStringLiteral("건너뛸 항목을 선택해 주십시오"));
            return;
        }
        // Skipping needs confirmation because, as the message says, skipped occurrences are not
        // asked about again.
        if (!Dialogs::confirm(
                this, QStringLiteral("Confirm"),
                QStringLiteral("선택한 정기 항목 %1건을 건너뛰겠습니까?").arg(choices.size()) +
                    QStringLiteral("\r\n\r\n건너뛴 항목은 다시 묻지 않습니다")))
            return;
        const DueOutcome outcome = RecurringDue(m_dm).apply(choices);
        told(outcome, QStringLiteral("정기 항목 %1건을 건너뛰었습니다.").arg(outcome.skipped));
    });
}

void TfmRecurringDue::told(const DueOutcome& outcome, const QString& done)
{
    // The list is refilled first, so the gathered-again occurrences replace the old rows and every
    // tick is cleared before the message shows.
    fillList();
    if (!outcome.posted.isEmpty()) {
        // Other windows hear of changed entries and accounts only when some row was posted.
        emit m_dm.changes.entriesChanged();
        emit m_dm.changes.accountsChanged();
    }
    const QString notEntered = outcome.notEntered.join(QStringLiteral("\r\n"));
    // When nothing changed, the reasons are shown as an error, or, if there are none, a note that
    // the items were already handled. Otherwise the done text is shown, followed by any reasons
    // after a blank line.
    if (!outcome.changed())
        Dialogs::noticeError(this, notEntered.isEmpty() ? QStringLiteral("이미 처리된 항목입니다.")
                                                        : notEntered);
    else if (notEntered.isEmpty())
        Dialogs::notice(this, done);
    else
        Dialogs::notice(this, done + QStringLiteral("\r\n\r\n") + notEntered);
}
