#pragma once

#include <QString>

class QWidget;
class TextTableModel;

// Asks where to save a list and in which format (.xls, .xlsx or .csv, by the file type chosen or
// the extension typed) and saves it: the format's extension is added to a name typed without
// one, an existing file is replaced only after the user agrees, and a failure shows what went
// wrong. False when nothing was saved.
bool SaveAsSpreadsheet(QWidget* parent, const TextTableModel& table, const QString& sheetName);
