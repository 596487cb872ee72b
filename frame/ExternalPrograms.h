#pragma once

#include <QString>

// Programs the main window starts and forgets: failures are ignored on purpose.
void StartCalculator();
// The first calculator on PATH, "" when there is none.
QString FindCalculator();
void OpenInBrowser(const QString& address);
