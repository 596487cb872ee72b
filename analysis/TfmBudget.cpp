/*
 * A dialog for setting monthly budgets per expense category. The left grid lists the categories
 * from Budgets with their every-month amount and how many months have their own amount. Picking
 * one shows, on the right, its amount for the chosen period and, below that, its own months. The
 * choice is kept as an index m_chosen into m_categories; fillCategories replaces that list on
 * every reload, so the index is checked against the new one. Save and delete go through Budgets,
 * then reload both lists and emit budgetsChanged.
 */
#include "analysis/TfmBudget.h"

#include "analysis/gui/ResultView.h"
#include "store/Presentation.h"
#include "store/TdmData.h"
#include "store/Today.h"
#include "ui/DialogService.h"
#include "ui/Guarded.h"
#include "ui/MoneyEdit.h"
#include "ui/MonthCombo.h"
#include "ui/NamedWidget.h"
#include "ui/WindowParts.h"
#include "ui/YearSpin.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

constexpr Qt::Alignment centre = Qt::AlignCenter;
constexpr Qt::Alignment right = Qt::AlignRight;

QString ownMonthsText(const Budgets::Category& c)
{
    // Shows how many months have their own amount, e.g. three give "3개월"; with none the cell stays
    // empty.
    return c.ownMonths.empty() ? QString() : QStringLiteral("%1개월").arg(c.ownMonths.size());
}

} // namespace

TfmBudget::TfmBudget(TdmData& dm, QWidget& owner)
    : QDialog(&owner), m_dm(dm), m_owner(owner), m_budgets(dm),
      m_categoryRows({{QStringLiteral("대 분 류"), centre},
                      {QStringLiteral("소 분 류"), centre},
                      {QStringLiteral("매월 예산"), right},
                      {QStringLiteral("월별 지정"), centre}}),
      m_monthRows({{QStringLiteral("월"), centre}, {QStringLiteral("예  산"), right}})
{
    setWindowFlags(fixedDialogFlags());
    setUpOnDemandWindow(*this, QStringLiteral("fmBudget"), QStringLiteral("예산 관리"));

    AdvStringGrid_C = named(new ResultView(this), QStringLiteral("AdvStringGrid_C"));
    AdvStringGrid_C->setModel(&m_categoryRows);
    AdvStringGrid_C->setColumnWidths({96, 96, 96, 64});
    AdvStringGrid_C->horizontalHeader()->setStretchLastSection(true);
    AdvStringGrid_C->setAccessibleName(QStringLiteral("지출 항목"));
    btClose = makeButton(QStringLiteral("btClose"), QStringLiteral("닫 기"), {}, this);

    auto* columns = new QHBoxLayout;
    columns->setSpacing(8);
    columns->addWidget(AdvStringGrid_C, 1);
    columns->addWidget(buildEditor());
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(btClose);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(8, 8, 8, 8);
    outer->setSpacing(6);
    outer->addWidget(makeBanner(QStringLiteral("지출 항목별로 한 달 예산을 정합니다"), this));
    outer->addLayout(columns, 1);
    outer->addLayout(bottom);
    setFixedSize(700, 480);

    connect(AdvStringGrid_C, &ResultView::cellClicked, this, &TfmBudget::AdvStringGrid_CClickCell);
    connect(rbEveryMonth, &QRadioButton::toggled, this, &TfmBudget::showAmount);
    // Any change of the period (every month or one month, the year, the month) reloads the amount
    // shown in ebMoney.
    connect(ebYear, &QSpinBox::valueChanged, this, &TfmBudget::showAmount);
    connect(cbMonth, &QComboBox::currentIndexChanged, this, &TfmBudget::showAmount);
    connect(btSave, &QPushButton::clicked, this, &TfmBudget::btSaveClick);
    connect(btDelete, &QPushButton::clicked, this, &TfmBudget::btDeleteClick);
    connect(btClose, &QPushButton::clicked, this, &QDialog::close);
}

QWidget* TfmBudget::buildEditor()
{
    auto* box = named(new QGroupBox(QStringLiteral("예산 정하기"), this), QStringLiteral("gbEdit"));
    box->setFixedWidth(250);
    lbCategory = named(new QLabel(box), QStringLiteral("lbCategory"));
    lbCategory->setTextFormat(Qt::PlainText);
    lbCategory->setAccessibleName(QStringLiteral("선택한 항목"));
    rbEveryMonth =
        named(new QRadioButton(QStringLiteral("매월"), box), QStringLiteral("rbEveryMonth"));
    rbOneMonth =
        named(new QRadioButton(QStringLiteral("이 달만"), box), QStringLiteral("rbOneMonth"));
    rbEveryMonth->setChecked(true);
    ebYear = named(new YearSpin(box, 2000, 2100), QStringLiteral("ebYear"));
    cbMonth = named(new MonthCombo(box), QStringLiteral("cbMonth"));
    cbMonth->setAccessibleName(QStringLiteral("월"));
    ebMoney = named(new MoneyEdit(box), QStringLiteral("ebMoney"));
    // Budgets are unsigned amounts of at most 15 characters, with two decimals when MoneyFormat()
    // returns 1 and whole amounts otherwise.
    ebMoney->setSignAllowed(false);
    ebMoney->setMaxChars(15);
    ebMoney->setDecimals(MoneyFormat() == 1 ? 2 : 0);
    btSave = makeButton(QStringLiteral("btSave"), QStringLiteral("저장"),
                        QStringLiteral("입력한 금액을 예산으로 정합니다"), box);
    btDelete = makeButton(QStringLiteral("btDelete"), QStringLiteral("삭제"),
                          QStringLiteral("선택한 기간의 예산을 없앱니다"), box);
    AdvStringGrid_M = named(new ResultView(box), QStringLiteral("AdvStringGrid_M"));
    AdvStringGrid_M->setModel(&m_monthRows);
    AdvStringGrid_M->setColumnWidths({90, 110});
    AdvStringGrid_M->horizontalHeader()->setStretchLastSection(true);
    AdvStringGrid_M->setAccessibleName(QStringLiteral("따로 정한 달"));

    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(8, 6, 8, 8);
    grid->setVerticalSpacing(6);
    grid->addWidget(lbCategory, 0, 0, 1, 4);
    grid->addWidget(rbEveryMonth, 1, 0, 1, 4);
    grid->addWidget(rbOneMonth, 2, 0);
    grid->addWidget(ebYear, 2, 1);
    grid->addWidget(labelFor(QStringLiteral("년"), ebYear, box), 2, 2);
    grid->addWidget(cbMonth, 2, 3);
    grid->addWidget(labelFor(QStringLiteral("금  액"), ebMoney, box), 3, 0);
    grid->addWidget(ebMoney, 3, 1, 1, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btSave);
    buttons->addWidget(btDelete);
    grid->addLayout(buttons, 4, 0, 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("따로 정한 달"), box), 5, 0, 1, 4);
    grid->addWidget(AdvStringGrid_M, 6, 0, 1, 4);
    grid->setRowStretch(6, 1);
    return box;
}

void TfmBudget::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Only the first show sets the period to today's month and loads the categories; later shows
    // keep what the user left in the dialog.
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    centreOnOwner(*this, m_owner);
    const QDate today = Today();
    ebYear->setValue(today.year());
    cbMonth->setMonth(today.month());
    // The category list is read inside guarded, as every call into Budgets in this dialog is.
    guarded(this, [&] { fillCategories(); });
    showAmount();
}

void TfmBudget::fillCategories()
{
    m_categories = m_budgets.categories();
    std::vector<TextRow> rows;
    rows.reserve(m_categories.size());
    for (const Budgets::Category& c : m_categories)
        rows.push_back(
            {{c.category.group, c.category.item.isEmpty() ? Budgets::WholeMajor : c.category.item,
              c.everyMonthCents ? BudgetMoney(*c.everyMonthCents) : QString(), ownMonthsText(c)}});
    m_categoryRows.setRows(std::move(rows));
    // The reloaded list may be shorter, so an index past its end drops the choice instead of
    // pointing past the vector. A kept index selects the same position again.
    if (m_chosen >= static_cast<int>(m_categories.size()))
        m_chosen = -1;
    if (m_chosen >= 0)
        AdvStringGrid_C->selectRow(m_chosen);
    // The own-months list is rebuilt from the fresh m_categories, because the entries it was built
    // from were just replaced.
    fillOwnMonths();
}

void TfmBudget::fillOwnMonths()
{
    std::vector<TextRow> rows;
    if (const Budgets::Category* c = chosen())
        for (const auto& [month, cents] : c->ownMonths)
            rows.push_back({{month, BudgetMoney(cents)}});
    m_monthRows.setRows(std::move(rows));
}

const Budgets::Category* TfmBudget::chosen() const
{
    // The pointer points into m_categories and is valid only until the next fillCategories
    // replaces that vector.
    return m_chosen >= 0 ? &m_categories[static_cast<size_t>(m_chosen)] : nullptr;
}

QString TfmBudget::period() const
{
    // Every month uses the key from Budgets::everyMonth(); one month uses the key for the chosen
    // year and month.
    return rbEveryMonth->isChecked() ? Budgets::everyMonth()
                                     : Budgets::monthKey(ebYear->value(), cbMonth->month());
}

// The chosen category's amount for the period, or an empty field when it has none.
void TfmBudget::showAmount()
{
    // The year and the month matter only for a single month, so they are enabled only then.
    ebYear->setEnabled(rbOneMonth->isChecked());
    cbMonth->setEnabled(rbOneMonth->isChecked());
    const Budgets::Category* c = chosen();
    lbCategory->setText(c ? c->category.group + (c->category.item.isEmpty()
                                                     ? QStringLiteral(" (전체)")
                                                     : QStringLiteral(" > ") + c->category.item)
                          : QStringLiteral("왼쪽에서 항목을 고르십시오"));
    // Cleared first, so a category or period without a budget shows an empty field.
    ebMoney->clear();
    if (!c)
        return;
    guarded(this, [&] {
        if (const std::optional<qint64> cents = m_budgets.amount(c->category, period()))
            ebMoney->loadValue(static_cast<double>(*cents) / 100.0);
    });
}

void TfmBudget::AdvStringGrid_CClickCell(int row, int)
{
    // A row outside the list, such as a negative one, leaves the current choice as it is.
    if (row < 0 || row >= static_cast<int>(m_categories.size()))
        return;
    m_chosen = row;
    fillOwnMonths();
    showAmount();
}

void TfmBudget::btSaveClick()
{
    const Budgets::Category* c = chosen();
    if (!c) {
        Dialogs::plain(this, QStringLiteral("예산을 정할 항목을 선택해 주십시오"));
        return;
    }
    guarded(this, [&] {
        // set returns a refusal when it rejects the amount text; the message is shown, focus goes
        // back to the amount field and nothing is reloaded.
        if (const Refusal refusal = m_budgets.set(c->category, period(), ebMoney->amountText())) {
            Dialogs::refuse(this, refusal);
            ebMoney->setFocus();
            return;
        }
        // The reload refreshes the every-month amount and month count, and after it c would point
        // into the replaced list, so it is not used again.
        fillCategories();
        showAmount();
        // Emitted only after a successful save, never after a refusal.
        emit m_dm.changes.budgetsChanged();
    });
}

void TfmBudget::btDeleteClick()
{
    const Budgets::Category* c = chosen();
    if (!c) {
        Dialogs::plain(this, QStringLiteral("예산을 정할 항목을 선택해 주십시오"));
        return;
    }
    guarded(this, [&] {
        // remove returns false when the category had no budget for that period, which shows a
        // message instead of reloading.
        if (!m_budgets.remove(c->category, period())) {
            Dialogs::plain(this, QStringLiteral("지울 예산이 없습니다"));
            return;
        }
        fillCategories();
        showAmount();
        // Emitted only after a budget was actually removed.
        emit m_dm.changes.budgetsChanged();
    });
}
