#pragma once

#include "app/DataFolder.h"

#include <QString>

class QApplication;
class TdmData;

// The program entry's work: application set-up, the single-copy guard, the data folder and
// data-file checks, opening the databases, the login window and the main window. Returns the
// exit code.
int RunProgram(QApplication& app);

// Application-wide look and language: the Korean font and Qt's Korean button texts.
void SetUpApplication(QApplication& app);

// The message shown when a data file is not a usable ledger or memo file (damaged, not a
// database, or without its tables), or empty when both are; nothing is written to them.
QString UnusableDataFileMessage(const QString& appDir);

QString SecondCopyMessage();

// Opens cnData, then cnMemo; a file that cannot be opened shows its error in the standard
// error box and start-up goes on. Then the trash lets go of entries deleted more than a month ago.
void OpenDataFiles(TdmData& dm, const QString& dataDir);
