#pragma once

#include "maintenance/FtpSession.h"

#include <QDateTime>
#include <QList>
#include <QStringList>

class TdmData;

// The FTP window's two jobs, apart from the window.

// What an upload is stored under beside the file it is to replace, until both have arrived.
inline const QString uploadSuffix = QStringLiteral(".part");

// Uploads consistent snapshots of the two data files (taken under Temp/, safe while the
// program keeps them open) into "/Sodam-Ledger", creating the folder when missing. Each is
// stored as its name + uploadSuffix, and only once both have arrived are they renamed over
// "Jb-Data.mdb" and "Mm-Data.mdb": a broken or refused upload leaves the server's previous pair
// as it was, and its partial files are deleted where the server still lets the program. Raises
// FtpConnectError when the server cannot be reached or refuses the login, MaintenanceError or
// StoreError otherwise.
void UploadDataFiles(const FtpServer& server, const FtpProgress& progress);

// Retrieves both data files from "/Sodam-Ledger" into a folder under Temp/, then puts them in
// place of the data files once both have arrived and passed the data-file check
// (InstallDataFiles) and the copy of the data files they replace is kept (SafetyCopy). A data file
// already lying in Temp/ under one of the two names makes the retrieval fail, as the work folder is
// to be empty between transfers. However it ends, the files received are removed with their folder
// and nothing else in Temp/ is touched; a failure leaves the data files as they were. Raises as
// UploadDataFiles does.
// What the download question shows of one data file.
struct DataFileFacts {
    QString name;
    qint64 size = -1; // -1: not told
    QDateTime modified;
};

// The two data files in "/Sodam-Ledger" as the server tells them, without retrieving them.
// Raises as DownloadDataFiles, also when one is missing.
QList<DataFileFacts> ServerDataFiles(const FtpServer& server);
// The two data files of the data folder.
QList<DataFileFacts> LocalDataFiles();
// The question asked before a download: each file's date and size on the server beside this
// computer's, and that a copy of the replaced files is kept.
QString DownloadQuestion(const QList<DataFileFacts>& server, const QList<DataFileFacts>& local);

QStringList DownloadDataFiles(TdmData& dm, const FtpServer& server, const FtpProgress& progress);
