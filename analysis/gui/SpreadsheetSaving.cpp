/*
 * Runs the save flow with a choice of format: a file dialog with the export filters, then the
 * final path and format resolved from the name and the chosen filter, a replace check, the save,
 * and an error notice for any outcome other than Saved.
 */
#include "analysis/gui/SpreadsheetSaving.h"

#include "analysis/gui/FileReplacing.h"
#include "analysis/SpreadsheetExport.h"
#include "ui/DialogService.h"

#include <QDir>

bool SaveAsSpreadsheet(QWidget* parent, const TextTableModel& table, const QString& sheetName)
{
    QString chosenFilter;
    const QString chosen = DialogService::instance().saveFileNameWithFilter(
        parent, QStringLiteral("엑셀파일 저장"), QDir::homePath(),
        SpreadsheetExport::dialogFilters(), chosenFilter);
    if (chosen.isEmpty())
        return false;
    // The replace check and the save both use the resolved path, so the user is asked about the
    // file that will actually be written.
    const SpreadsheetExport::Target target = SpreadsheetExport::target(chosen, chosenFilter);
    if (!MayReplace(parent, target.path))
        return false;
    const SpreadsheetExport::Outcome outcome =
        SpreadsheetExport::save(target.path, table, sheetName, target.format);
    if (outcome == SpreadsheetExport::Outcome::Saved)
        return true;
    Dialogs::noticeError(parent, SpreadsheetExport::failureText(outcome, target.path));
    return false;
}
