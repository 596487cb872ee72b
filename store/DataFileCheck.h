#pragma once

#include <QString>
#include <QStringList>

// Which of the two data files a file is meant to be.
enum class DataFileKind { Ledger, Memo };

// The tables a data file of that kind must hold.
QStringList DataFileTables(DataFileKind kind);

// Why the file at path cannot serve as a data file of that kind: it is missing or unreadable,
// not an SQLite database, lacks one of its tables or fails SQLite's integrity check. Empty when
// it can. The file is opened read-only and never changed.
QString DataFileProblem(const QString& path, DataFileKind kind);
