#pragma once

#include <QString>

// Which of the two data files a file is meant to be.
enum class DataFileKind { Ledger, Memo };

// Checks, without writing to it, that the file at path is a readable SQLite database holding
// the tables and columns of its kind. Returns an empty text when it does, else a Korean
// sentence naming the file and what is wrong with it (a missing file included). Used at start
// and before a restored or downloaded copy replaces a data file.
QString checkDataFile(const QString& path, DataFileKind kind);

// checkDataFile, then SQLite's integrity check: what a restored, downloaded or compacted copy
// must pass before it replaces a data file. Empty when it can serve; the file is never changed.
QString DataFileProblem(const QString& path, DataFileKind kind);
