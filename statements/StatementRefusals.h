#pragma once

#include <QString>

// What the user is told when a statement file cannot be read, one text per cause.
namespace StatementRefusals {
QString notStatement();      // none of the forms a statement comes in
QString damaged();           // the right form, but broken or truncated
QString passwordProtected(); // a workbook saved with a password
QString tooLarge();          // over the size limit, or a table far larger than any statement
QString unknownEncoding();   // text that is neither UTF-8 nor CP949
QString empty();
QString cannotOpen(const QString& reason);
} // namespace StatementRefusals
