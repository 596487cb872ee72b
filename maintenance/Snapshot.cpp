/*
 * Copies data files for maintenance. Each recognised database is taken through its own connection
 * with VACUUM INTO, and any other file is copied byte for byte.
 */
#include "maintenance/Snapshot.h"

#include "maintenance/MaintenanceError.h"
#include "maintenance/MaintenancePaths.h"
#include "store/Database.h"

#include <QFile>

void VacuumInto(Connection& connection, const QString& target)
{
    Query vacuum(connection);
    vacuum.setSql(QStringLiteral("VACUUM INTO :target"));
    // The target path is bound as a parameter rather than pasted into the SQL text.
    vacuum.setText(QStringLiteral("target"), target);
    vacuum.exec();
}

QStringList SnapshotFiles(const QString& dataFolder, const QStringList& names,
                          const QString& targetFolder)
{
    using MaintenancePaths::inFolder;
    QStringList copies;
    for (const QString& name : names) {
        const QString source = inFolder(dataFolder, name);
        const QString copy = inFolder(targetFolder, name);
        // Both VACUUM INTO and QFile::copy fail when the target exists, so an earlier copy is
        // removed first.
        QFile::remove(copy);
        if (MaintenancePaths::kindOfName(name)) {
            // Each database gets a connection of its own, scoped to this branch, so the program's
            // open connections are not used.
            Connection connection(name);
            connection.open(source);
            VacuumInto(connection, copy);
        } else if (!QFile::copy(source, copy)) {
            throw MaintenanceError(QStringLiteral("%1을(를) 복사할 수 없습니다").arg(source));
        }
        copies.append(copy);
    }
    return copies;
}
