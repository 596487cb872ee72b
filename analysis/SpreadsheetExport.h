#pragma once

#include "analysis/CompleteFile.h"

#include <QString>

class TextTableModel;

// Saving a list as a legacy .xls workbook: the name the user gave gets ".xls" when it lacks it,
// and the file appears only complete, so a failure leaves no partial file and an existing one
// untouched.
namespace SpreadsheetExport {

using Outcome = CompleteFile::Outcome;

QString withXlsExtension(const QString& path);
Outcome save(const QString& path, const TextTableModel& table, const QString& sheetName);
// The message for a failure, naming the folder or file concerned; empty for Saved.
QString failureText(Outcome outcome, const QString& path);

} // namespace SpreadsheetExport
