#pragma once

#include "statements/StatementSheet.h"

#include <QList>
#include <QString>
#include <QStringList>

class IniFile;

// The statement file an import works on: its sheet, the column mapping (recognised, or as the
// user corrected it for this layout of file before) and the lines that mapping reads.
class ImportSession {
public:
    // Reads the file; empty when it was read, else the refusal to show. A sheet without a
    // recognisable header is kept (its first row stands for the header) so that the user can
    // map its columns by hand.
    QString open(const QString& path, const IniFile& ini);

    const StatementSheet& sheet() const { return m_sheet; }
    const StatementColumns& columns() const { return m_columns; }
    const QList<StatementLine>& lines() const { return m_lines; }
    bool isOpen() const { return m_open; }
    bool hasRows() const { return !m_sheet.rows.isEmpty(); }
    // Date, content and an amount (spent or deposited) are mapped.
    bool isMapped() const;

    // The header row's cells for the column lists ("열 3" for a blank one).
    QStringList headerTexts() const;

    // A mapping the user chose: remembered for this layout and the lines read again.
    void setColumns(const StatementColumns& columns, IniFile& ini);

private:
    void readLines();

    StatementSheet m_sheet;
    StatementColumns m_columns;
    QString m_layoutKey;
    QList<StatementLine> m_lines;
    bool m_open = false;
};
