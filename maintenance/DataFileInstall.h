#pragma once

#include <QString>
#include <QStringList>

class TdmData;

// Puts received data files (a restore's or a download's) in place of the data files. Every
// file of incomingFolder must be a data file that passes DataFileProblem() for its name;
// otherwise nothing is replaced and MaintenanceError says which file and why. Then, with both
// connections closed, the files are copied over the data folder by CopyFolderFiles and both
// connections are opened again. A file that could not be written keeps its old contents and
// is reported by MaintenanceError after the reopening. Returns the names installed.
QStringList InstallDataFiles(TdmData& dm, const QString& incomingFolder);

// The message of a received file that is no usable data file.
QString UnusableFileMessage(const QString& name, const QString& problem);
