#pragma once

#include "statements/StatementSheet.h"

#include <QByteArray>
#include <QString>

// The first worksheet of a binary Excel workbook (.xls, BIFF in an OLE2 compound file), read
// with freexl, which opens files only by their path. Dates come as "YYYY-MM-DD", with the
// time when the cell holds one.
namespace XlsSheet {
// bytes: the file's content, looked at before freexl is trusted with the file.
StatementRead read(const QString& path, const QByteArray& bytes);
// An OLE2 compound file holding an "EncryptedPackage" stream: how Office saves an .xlsx
// workbook with a password.
bool isEncryptedWorkbook(const QByteArray& bytes);
} // namespace XlsSheet
