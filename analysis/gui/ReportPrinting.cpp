/*
 * Entry points for the four print commands. Each one checks for rows, checks the printer, then
 * either raises a preview of the same report already open or builds, lays out and opens a new one.
 * setPrinterCheck replaces the printer probe, for example in tests.
 */
#include "analysis/gui/ReportPrinting.h"

#include "analysis/gui/ReportPreview.h"
#include "store/AppTitle.h"
#include "ui/DialogService.h"
#include "ui/Printer.h"

#include <memory>

namespace {

// When null, the printer is probed through CheckPrinter and PrinterReady.
PrinterCheck g_printerCheck = nullptr;

bool printerReady()
{
    // A set check replaces the probe; CheckPrinter is then not called.
    if (g_printerCheck)
        return g_printerCheck();
    CheckPrinter();
    return PrinterReady();
}

QDialog* printCommand(QWidget& owner, bool hasRows, const QString& emptyMessage,
                      const QString& reportName, QSize previewSize,
                      const std::function<std::unique_ptr<BandedReport>()>& makeReport)
{
    if (!hasRows) {
        Dialogs::plain(&owner, emptyMessage);
        return nullptr;
    }
    // Without a printer the report can still be kept as a PDF file from the preview, which
    // opens only when the user asks for it.
    if (!printerReady() &&
        !Dialogs::confirm(&owner, AppTitle,
                          QStringLiteral("프린터가 정의되어 있지 않습니다\r\n"
                                         "확인 후 다시 시도해 주십시오\r\n\r\n"
                                         "미리보기를 열어 PDF 파일로 저장하시겠습니까?")))
        return nullptr;
    // The preview's object name is the report's name, so a second command raises the open preview
    // instead of building another. That preview keeps the grid it was built with.
    if (auto* open = owner.findChild<QDialog*>(reportName, Qt::FindDirectChildrenOnly)) {
        open->raise();
        open->activateWindow();
        return open;
    }
    std::unique_ptr<BandedReport> report = makeReport();
    // Layout runs before the preview is built, because the preview starts the report's pass in its
    // constructor.
    report->layout();
    auto* preview = new ReportPreview(owner, std::move(report));
    preview->resize(previewSize);
    // open() shows the dialog window-modal and returns at once; the dialog frees itself when
    // closed.
    preview->open();
    return preview;
}

const QString summaryEmpty = QStringLiteral("집계결과가 없습니다");

} // namespace

QDialog* printMonthByItem(QWidget& owner, ReportTable grid, const QString& yearText,
                          const QString& monthText)
{
    // hasRows is taken before the grid is moved. The lambda captures by reference, which holds
    // because printCommand calls it before returning.
    const bool hasRows = !grid.isEmpty();
    return printCommand(
        owner, hasRows, summaryEmpty, QStringLiteral("QuickReport_DTI"), QSize(850, 750),
        [&] { return std::make_unique<TQuickReport_DTI>(std::move(grid), yearText, monthText); });
}

QDialog* printYear(QWidget& owner, ReportTable grid, const QString& yearText)
{
    const bool hasRows = !grid.isEmpty();
    return printCommand(
        owner, hasRows, summaryEmpty, QStringLiteral("QuickReport_YT"), QSize(820, 720),
        [&] { return std::make_unique<TQuickReport_YT>(std::move(grid), yearText); });
}

QDialog* printBudgets(QWidget& owner, ReportTable grid, const QString& periodText)
{
    const bool hasRows = !grid.isEmpty();
    return printCommand(
        owner, hasRows, summaryEmpty, QStringLiteral("QuickReport_BG"), QSize(850, 750),
        [&] { return std::make_unique<TQuickReport_BG>(std::move(grid), periodText); });
}

QDialog* printSearchResult(QWidget& owner, ReportTable grid, const SearchTotals& totals)
{
    const bool hasRows = !grid.isEmpty();
    return printCommand(owner, hasRows, QStringLiteral("검색결과가 없습니다"),
                        QStringLiteral("QuickRep_SP"), QSize(850, 750),
                        [&] { return std::make_unique<TQuickRep_SP>(std::move(grid), totals); });
}

// Passing nullptr brings back the default probe.
void setPrinterCheck(PrinterCheck check)
{
    g_printerCheck = check;
}
