/*
 * Asks the user before an export overwrites a file; a path with no existing file passes at once
 * without a dialog.
 */
#include "analysis/gui/FileReplacing.h"

#include "ui/DialogService.h"

#include <QDir>
#include <QFileInfo>

bool MayReplace(QWidget* parent, const QString& path)
{
    return !QFileInfo::exists(path) ||
           Dialogs::confirm(
               parent, QStringLiteral("알림"),
               QDir::toNativeSeparators(path) + QStringLiteral("\r\n\r\n") +
                   QStringLiteral("같은 이름의 파일이 이미 있습니다. 바꾸시겠습니까?"));
}
