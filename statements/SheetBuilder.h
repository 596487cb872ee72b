#pragma once

#include "statements/StatementSheet.h"

// Cells a reader found, gathered into a StatementSheet. A statement file is hostile: it may
// claim a cell at row 1,048,576 or column 16,384, so rows and columns are padded only up to
// limits no real statement comes near, and a reader refuses the file when a cell lies beyond.
class SheetBuilder {
public:
    static constexpr qint64 MaxRows = 100000;
    static constexpr qint64 MaxColumns = 1000;
    // Cells including the empty ones that pad rows to their last cell.
    static constexpr qint64 MaxCells = 2000000;

    // Puts text at (row, column), both from 0; empty texts are ignored. False when the cell
    // lies beyond the limits (the sheet is then unchanged).
    bool put(qint64 row, qint64 column, const QString& text);
    // Starts a row of its own even when it stays empty (an HTML table's empty row).
    bool touchRow(qint64 row);
    StatementSheet take();

private:
    StatementSheet m_sheet;
    qint64 m_cells = 0;
};
