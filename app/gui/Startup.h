#pragma once

#include <QString>

class QApplication;
class TdmData;

// The program entry's work: application set-up, the single-copy guard, the data-file check,
// opening the databases, the login window and the main window. Returns the exit code.
int RunProgram(QApplication& app);

// Application-wide look and language: the Korean font and Qt's Korean button texts.
void SetUpApplication(QApplication& app);

// The message shown when a data file is missing, or empty when both exist.
QString MissingDataFileMessage(const QString& appDir);

QString SecondCopyMessage();

// Opens cnData, then cnMemo; a file that cannot be opened shows its error in the standard
// error box and start-up goes on.
void OpenDataFiles(TdmData& dm, const QString& appDir);
