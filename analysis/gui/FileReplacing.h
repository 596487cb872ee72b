#pragma once

class QString;
class QWidget;

// Before an export writes a file: true when no file of that name exists or the user agrees to
// replace it.
bool MayReplace(QWidget* parent, const QString& path);
