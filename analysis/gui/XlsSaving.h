#pragma once

#include <QString>

class QWidget;
class TextTableModel;

// Asks where to save a list as an .xls workbook and saves it: ".xls" is added to a name typed
// without it, an existing file is replaced only after the user agrees, and a failure shows what
// went wrong. False when nothing was saved.
bool SaveAsXls(QWidget* parent, const TextTableModel& table, const QString& sheetName);
