#pragma once

#include <QString>
#include <QStringList>

// Fresh data files for a new data folder: <folder>/Data/Jb-Data.mdb (tables and the starter
// categories) and Mm-Data.mdb. Used by the data-file tool for a program folder and by start-up
// for the user's own data folder, so both get exactly the same files.
struct FreshDataFiles {
    QStringList written;
    QStringList kept; // already there, left alone
};

// Creates <folder>/Data and writes each data file that does not exist yet; an existing file is
// never touched. Each file is built beside its final name and renamed into place only when
// complete, so a failure never leaves a half-written data file where the program looks for one.
// Raises StoreError.
FreshDataFiles WriteFreshDataFiles(const QString& folder);
