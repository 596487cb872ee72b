#pragma once

#include "statements/StatementSheet.h"

#include <QByteArray>

// An HTML page saved with an .xls name, as several banks send statements: the table with the
// most rows becomes the sheet, each th/td cell its text with whitespace collapsed. A cell
// spanning columns is followed by empty cells so the columns below stay aligned. The page may
// be UTF-8 or CP949, whatever its meta tag says.
namespace HtmlTableSheet {
StatementRead read(const QByteArray& bytes);
} // namespace HtmlTableSheet
