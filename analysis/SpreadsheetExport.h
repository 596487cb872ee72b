#pragma once

#include "analysis/CompleteFile.h"

#include <QString>

class TextTableModel;

// Saving a list as a spreadsheet file: a legacy .xls workbook, an .xlsx workbook or a CSV file.
// The name the user gave gets the format's extension when it lacks it, and the file appears
// only complete, so a failure leaves no partial file and an existing one untouched.
namespace SpreadsheetExport {

using Outcome = CompleteFile::Outcome;
enum class Format { Xls, Xlsx, Csv };

// The save dialog's file types, ";;"-separated, the legacy workbook first.
QString dialogFilters();

struct Target {
    QString path;
    Format format = Format::Xls;
};
// Where and how to save what the dialog gave: an extension the typed name ends with decides the
// format; otherwise the file type chosen in the dialog does (the legacy workbook when unknown)
// and its extension is added.
Target target(const QString& typed, const QString& chosenFilter);

Outcome save(const QString& path, const TextTableModel& table, const QString& sheetName,
             Format format = Format::Xls);
// The message for a failure, naming the folder or file concerned; empty for Saved.
QString failureText(Outcome outcome, const QString& path);

} // namespace SpreadsheetExport
