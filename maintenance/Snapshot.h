#pragma once

#include <QString>
#include <QStringList>

class Connection;

// Writes a consistent, compacted copy of the database open on connection to target, which must
// not exist yet (SQLite's VACUUM INTO: one read transaction, so changes committed meanwhile are
// either wholly in the copy or not at all). Raises StoreError.
void VacuumInto(Connection& connection, const QString& target);

// Copies the data files of dataFolder into targetFolder: the two databases as consistent
// snapshots taken through their own connections (safe while the program keeps them open), any
// other file as it is. Returns the copies' paths. Raises StoreError or MaintenanceError.
QStringList SnapshotFiles(const QString& dataFolder, const QStringList& names,
                          const QString& targetFolder);
