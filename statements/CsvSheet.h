#pragma once

#include "statements/StatementSheet.h"

#include <QByteArray>

// A statement saved as CSV text: UTF-8 (with or without a byte-order mark), CP949 or UTF-16,
// fields separated by commas or by tabs, quoted as RFC 4180 has it (a quoted field may hold
// separators, line breaks and doubled quotes).
namespace CsvSheet {
StatementRead read(const QByteArray& bytes);
} // namespace CsvSheet
