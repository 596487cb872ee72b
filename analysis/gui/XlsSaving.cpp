/*
 * Runs the same save flow fixed to .xls: a dialog offering only that filter, the extension added,
 * a replace check, the save, and an error notice for any outcome other than Saved.
 */
#include "analysis/gui/XlsSaving.h"

#include "analysis/gui/FileReplacing.h"
#include "analysis/SpreadsheetExport.h"
#include "ui/DialogService.h"

#include <QDir>

bool SaveAsXls(QWidget* parent, const TextTableModel& table, const QString& sheetName)
{
    const QString chosen =
        DialogService::instance().saveFileName(parent, QStringLiteral("엑셀파일 저장"),
                                               QDir::homePath(), QStringLiteral("엑셀파일(*.xls)"));
    if (chosen.isEmpty())
        return false;
    // The extension is added before the replace check, so typing "list" asks about "list.xls", the
    // file that is written.
    const QString path = SpreadsheetExport::withXlsExtension(chosen);
    if (!MayReplace(parent, path))
        return false;
    // No format argument is passed; the path already carries the .xls extension.
    const SpreadsheetExport::Outcome outcome = SpreadsheetExport::save(path, table, sheetName);
    if (outcome == SpreadsheetExport::Outcome::Saved)
        return true;
    Dialogs::noticeError(parent, SpreadsheetExport::failureText(outcome, path));
    return false;
}
