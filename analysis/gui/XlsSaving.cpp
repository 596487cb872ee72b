#include "analysis/gui/XlsSaving.h"

#include "analysis/SpreadsheetExport.h"
#include "ui/DialogService.h"

#include <QDir>
#include <QFileInfo>

bool SaveAsXls(QWidget* parent, const TextTableModel& table, const QString& sheetName)
{
    const QString chosen =
        DialogService::instance().saveFileName(parent, QStringLiteral("엑셀파일 저장"),
                                               QDir::homePath(), QStringLiteral("엑셀파일(*.xls)"));
    if (chosen.isEmpty())
        return false;
    const QString path = SpreadsheetExport::withXlsExtension(chosen);
    if (QFileInfo::exists(path) &&
        !Dialogs::confirm(parent, QStringLiteral("알림"),
                          QDir::toNativeSeparators(path) + QStringLiteral("\r\n\r\n") +
                              QStringLiteral("같은 이름의 파일이 이미 있습니다. 바꾸시겠습니까?")))
        return false;
    const SpreadsheetExport::Outcome outcome = SpreadsheetExport::save(path, table, sheetName);
    if (outcome == SpreadsheetExport::Outcome::Saved)
        return true;
    Dialogs::noticeError(parent, SpreadsheetExport::failureText(outcome, path));
    return false;
}
