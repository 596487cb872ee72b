#pragma once

#include "statements/StatementSheet.h"

#include <QString>

// Reading a statement file into its first sheet. The form is told by the content, never by the
// name: banks send HTML pages and CSV text under an .xls name.
namespace StatementFiles {
constexpr qint64 MaxFileBytes = 50 * 1024 * 1024; // refused before reading

enum class Form { Xlsx, Xls, Html, Text };
// The form the first bytes of a file show: a zip (.xlsx), an OLE2 compound file (.xls), an
// HTML page, or else text.
Form formOf(const QByteArray& bytes);

// The first sheet, or a refusal in Korean.
StatementRead read(const QString& path);
} // namespace StatementFiles
