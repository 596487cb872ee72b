/*
 * Builds the chart window with two tabs: one draws bars for a chosen month, the other for a chosen
 * year. Changing a tab's year, month or kind refills its category list from ChartData and then
 * redraws. Choosing an entry in that list only redraws. Each tab's chart can be written to a
 * picture file through CompleteFile, or given a new background colour. The first show centres the
 * window on its owner and starts the current tab at today's date, and switching tabs later
 * restarts the new tab at today as well.
 */
#include "analysis/TfmChart.h"

#include "analysis/CompleteFile.h"
#include "analysis/gui/CategoryBarChart.h"
#include "analysis/gui/FileReplacing.h"
#include "store/Presentation.h"
#include "store/Today.h"
#include "ui/DialogService.h"
#include "ui/MonthCombo.h"
#include "ui/NamedWidget.h"
#include "ui/WindowParts.h"
#include "ui/YearSpin.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QImageWriter>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Both tabs share this list. The entries' order fixes the kind index handed to ChartData: 수입 is 0
// and 지출 is 1. When no category is chosen, the draw methods also use the current entry's text as
// the chart title.
QComboBox* kindList(const QString& name, QWidget* parent)
{
    auto* list = named(new QComboBox(parent), name);
    list->addItems({QStringLiteral("수입"), QStringLiteral("지출")});
    return list;
}

// The list stays empty until FillGroupChoices fills it for a period and kind, and its drop-down
// shows at most 15 rows at once.
QComboBox* groupList(const QString& name, QWidget* parent)
{
    auto* list = named(new QComboBox(parent), name);
    list->setMaxVisibleItems(15);
    list->setMinimumWidth(150);
    list->setAccessibleName(QStringLiteral("항목"));
    return list;
}

} // namespace

// All widgets are built by the two tab builders before any connect below, because every connect
// dereferences a pointer that those builders set.
TfmChart::TfmChart(TdmData& dm, QWidget& owner) : QDialog(&owner), m_owner(owner), m_data(dm)
{
    setWindowFlags(fixedDialogFlags());
    setUpOnDemandWindow(*this, QStringLiteral("fmChart"), QStringLiteral("챠 트"));

    Label1 = named(makeBanner(QStringLiteral("수입/지출 챠트를 출력합니다"), this),
                   QStringLiteral("Label1"));
    btClose = makeButton(QStringLiteral("btClose"), QStringLiteral("닫 기"), {}, this);
    auto* top = new QHBoxLayout;
    top->addWidget(Label1, 1);
    top->addWidget(btClose);

    PageControl_Chart = named(new QTabWidget(this), QStringLiteral("PageControl_Chart"));
    TabSheet_MG = buildMonthTab();
    TabSheet_YG = buildYearTab();
    PageControl_Chart->addTab(TabSheet_MG, QStringLiteral("월 수입/지출"));
    PageControl_Chart->addTab(TabSheet_YG, QStringLiteral("연 수입/지출"));

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(6, 6, 6, 6);
    outer->setSpacing(6);
    outer->addLayout(top);
    outer->addWidget(PageControl_Chart, 1);
    setFixedSize(760, 610);

    connect(btClose, &QPushButton::clicked, this, &QDialog::close);
    connect(PageControl_Chart, &QTabWidget::currentChanged, this,
            &TfmChart::PageControl_ChartChange);
    // The year, month and kind controls go through monthPeriodChanged, which refills the category
    // list and then draws. The category list itself only redraws, because refilling it would throw
    // away the choice just made.
    connect(ebYear_G, &QSpinBox::valueChanged, this, &TfmChart::monthPeriodChanged);
    connect(cbMonth_G, &QComboBox::currentIndexChanged, this, &TfmChart::monthPeriodChanged);
    connect(cbInOut, &QComboBox::currentIndexChanged, this, &TfmChart::monthPeriodChanged);
    // The draw runs inside guarded(this, ...), the same way the period handlers run their work.
    connect(cbGroupM, &QComboBox::currentIndexChanged, this,
            [this] { guarded(this, [this] { DrawMonthChart(); }); });
    connect(ebYear_G2, &QSpinBox::valueChanged, this, &TfmChart::yearPeriodChanged);
    connect(cbInOut2, &QComboBox::currentIndexChanged, this, &TfmChart::yearPeriodChanged);
    connect(cbGraphY, &QComboBox::currentIndexChanged, this,
            [this] { guarded(this, [this] { DrawYearChart(); }); });
    // btPrnGraph1 saves the month chart and BitBtn1 saves the year chart. Each colour button
    // changes only its own tab's chart.
    connect(btPrnGraph1, &QPushButton::clicked, this, [this] { saveChart(*DBChart1); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { saveChart(*DBChart2); });
    connect(btColor1, &QPushButton::clicked, this, [this] { chooseColour(*DBChart1); });
    connect(btColor2, &QPushButton::clicked, this, [this] { chooseColour(*DBChart2); });
}

QWidget* TfmChart::buildMonthTab()
{
    auto* tab = named(new QWidget, QStringLiteral("TabSheet_MG"));
    // The month tab's year runs from 1990 to 2100.
    ebYear_G = named(new YearSpin(tab, 1990, 2100), QStringLiteral("ebYear_G"));
    cbMonth_G = named(new MonthCombo(tab), QStringLiteral("cbMonth_G"));
    cbMonth_G->setAccessibleName(QStringLiteral("월"));
    cbInOut = kindList(QStringLiteral("cbInOut"), tab);
    cbInOut->setAccessibleName(QStringLiteral("수입/지출"));
    cbGroupM = groupList(QStringLiteral("cbGroupM"), tab);
    btPrnGraph1 =
        makeButton(QStringLiteral("btPrnGraph1"), QStringLiteral("그림파일 저장"), {}, tab);
    btColor1 = makeButton(QStringLiteral("btColor1"), QStringLiteral("배경색상"), {}, tab);
    DBChart1 =
        named(new CategoryBarChart(QStringLiteral("Series1"), QStringLiteral("Series3"), tab),
              QStringLiteral("DBChart1"));

    auto* row = new QHBoxLayout;
    row->addWidget(ebYear_G);
    row->addWidget(labelFor(QStringLiteral("년"), ebYear_G, tab));
    row->addWidget(cbMonth_G);
    row->addSpacing(8);
    row->addWidget(cbInOut);
    row->addWidget(cbGroupM);
    row->addStretch(1);
    row->addWidget(btPrnGraph1);
    row->addWidget(btColor1);
    auto* layout = new QVBoxLayout(tab);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addLayout(row);
    layout->addWidget(DBChart1, 1);
    return tab;
}

QWidget* TfmChart::buildYearTab()
{
    auto* tab = named(new QWidget, QStringLiteral("TabSheet_YG"));
    ebYear_G2 = named(new YearSpin(tab, 1990, 2100), QStringLiteral("ebYear_G2"));
    // With wrapping off, stepping past 1990 or 2100 stops at that bound.
    ebYear_G2->setWrapping(false);
    cbInOut2 = kindList(QStringLiteral("cbInOut2"), tab);
    cbInOut2->setAccessibleName(QStringLiteral("수입/지출"));
    cbGraphY = groupList(QStringLiteral("cbGraphY"), tab);
    BitBtn1 = makeButton(QStringLiteral("BitBtn1"), QStringLiteral("그림파일 저장"), {}, tab);
    btColor2 = makeButton(QStringLiteral("btColor2"), QStringLiteral("배경색상"), {}, tab);
    DBChart2 =
        named(new CategoryBarChart(QStringLiteral("Series2"), QStringLiteral("Series4"), tab),
              QStringLiteral("DBChart2"));

    auto* row = new QHBoxLayout;
    row->addWidget(ebYear_G2);
    row->addWidget(labelFor(QStringLiteral("년"), ebYear_G2, tab));
    row->addSpacing(8);
    row->addWidget(cbInOut2);
    row->addWidget(cbGraphY);
    row->addStretch(1);
    row->addWidget(BitBtn1);
    row->addWidget(btColor2);
    auto* layout = new QVBoxLayout(tab);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addLayout(row);
    layout->addWidget(DBChart2, 1);
    return tab;
}

// Every show is passed on to QDialog, but only the first one centres the window and loads a tab.
// Reopening the window therefore keeps the period the user left.
void TfmChart::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    centreOnOwner(*this, m_owner);
    // The currentChanged connection was made after the tabs were added, so nothing has been drawn
    // yet. This call loads whichever tab is current.
    PageControl_ChartChange(PageControl_Chart->currentIndex());
}

// Index 0 is the month tab, and any other index is treated as the year tab.
void TfmChart::PageControl_ChartChange(int index)
{
    if (index == 0)
        TabSheet_MGShow();
    else
        TabSheet_YGShow();
}

// Showing a tab starts it at the current year (and month); the period's change then draws.
void TfmChart::TabSheet_MGShow()
{
    const QDate today = Today();
    {
        // Signals are blocked so that setting the year and then the month does not run
        // monthPeriodChanged twice. The single call after this block refills the list and draws
        // once.
        const QSignalBlocker year(ebYear_G);
        const QSignalBlocker month(cbMonth_G);
        ebYear_G->setValue(today.year());
        cbMonth_G->setMonth(today.month());
    }
    monthPeriodChanged();
}

void TfmChart::TabSheet_YGShow()
{
    {
        const QSignalBlocker year(ebYear_G2);
        ebYear_G2->setValue(Today().year());
    }
    yearPeriodChanged();
}

// The fill comes first because it resets the category list to index 0, and DrawMonthChart reads
// that index. So after any period or kind change, the chart shows every category of that kind.
void TfmChart::monthPeriodChanged()
{
    guarded(this, [this] {
        // The kind is the position in the kind list: 0 for 수입, 1 for 지출.
        FillGroupChoices(*cbGroupM, monthPattern(), cbInOut->currentIndex());
        DrawMonthChart();
    });
}

void TfmChart::yearPeriodChanged()
{
    guarded(this, [this] {
        FillGroupChoices(*cbGraphY, yearPattern(), cbInOut2->currentIndex());
        DrawYearChart();
    });
}

// The fill and the sums both use this one pattern, so the category list and the bars always cover
// the same period.
QString TfmChart::monthPattern() const
{
    return MonthPattern(ebYear_G->yearText(), cbMonth_G->monthText());
}

QString TfmChart::yearPattern() const
{
    return YearPattern(ebYear_G2->yearText());
}

// The list is rebuilt with "모두" selected; the caller draws once afterwards.
void TfmChart::FillGroupChoices(QComboBox& list, const QString& pattern, int kind)
{
    const QStringList choices = m_data.groupChoices(pattern, kind);
    // Without the blocker, clear and setCurrentIndex would emit currentIndexChanged. That would
    // trigger the category list's own draw while the list is only half rebuilt.
    const QSignalBlocker block(&list);
    list.clear();
    list.addItems(choices);
    list.setCurrentIndex(0);
}

void TfmChart::DrawMonthChart()
{
    // Index 0 and index -1 (an empty list) both count as all. With all, group is empty and the
    // title uses the kind text, such as 지출. At index 2, group and title both take that entry's
    // text, and the third argument to showBars is true.
    const bool all = cbGroupM->currentIndex() <= 0;
    const QString group = all ? QString() : cbGroupM->currentText();
    const QString what = all ? cbInOut->currentText() : group;
    DBChart1->showBars(MonthChartTitle(ebYear_G->yearText(), cbMonth_G->monthText(), what),
                       m_data.sums(monthPattern(), cbInOut->currentIndex(), group), !all);
}

void TfmChart::DrawYearChart()
{
    const bool all = cbGraphY->currentIndex() <= 0;
    const QString group = all ? QString() : cbGraphY->currentText();
    const QString what = all ? cbInOut2->currentText() : group;
    DBChart2->showBars(YearChartTitle(ebYear_G2->yearText(), what),
                       m_data.sums(yearPattern(), cbInOut2->currentIndex(), group), !all);
}

// An empty name means the dialog was cancelled. ChartPictureTarget turns the typed name into the
// path and image format that are used.
void TfmChart::saveChart(CategoryBarChart& chart)
{
    const QString typed = DialogService::instance().saveFileName(
        this, QStringLiteral("그림파일 저장"), {}, QStringLiteral("비트맵파일(*.bmp)"));
    if (typed.isEmpty())
        return;
    const ChartPictureFile target = ChartPictureTarget(typed);
    // MayReplace decides whether an existing file may be overwritten; if it says no, nothing is
    // written.
    if (!MayReplace(this, target.path))
        return;
    const QImage picture = chart.picture();
    // The writer's bool result is what the callback reports to CompleteFile::save. Any outcome
    // other than Saved is shown to the user with failureText for that path.
    const CompleteFile::Outcome outcome = CompleteFile::save(target.path, [&](QIODevice& file) {
        QImageWriter writer(&file, target.format);
        return writer.write(picture);
    });
    if (outcome != CompleteFile::Outcome::Saved)
        Dialogs::noticeError(this, CompleteFile::failureText(outcome, target.path));
}

// An invalid colour, as when nothing is chosen, leaves the background as it was.
void TfmChart::chooseColour(CategoryBarChart& chart)
{
    const QColor colour = DialogService::instance().color(this, chart.panelColor());
    if (colour.isValid())
        chart.setPanelColor(colour);
}
