/*
 * Finds a desktop calculator by trying a fixed list of program names on the executable search
 * path, and starts the one it finds detached. It also hands web addresses to the desktop's default
 * handler. No call here reports failure to its caller.
 */
#include "frame/ExternalPrograms.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QUrl>

QString FindCalculator()
{
    // Tried in this order, so the first one installed wins; when none is found StartCalculator
    // does nothing.
    const QStringList candidates = {QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"),
                                    QStringLiteral("galculator"), QStringLiteral("qalculate-gtk"),
                                    QStringLiteral("xcalc")};
    for (const QString& name : candidates) {
        const QString path = QStandardPaths::findExecutable(name);
        if (!path.isEmpty())
            return path;
    }
    return {};
}

void StartCalculator()
{
    const QString program = FindCalculator();
    if (!program.isEmpty())
        QProcess::startDetached(program, {});
}

void OpenInBrowser(const QString& address)
{
    QDesktopServices::openUrl(QUrl(address));
}
