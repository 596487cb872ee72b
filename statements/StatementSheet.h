#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// A card or bank statement as the household downloads it, read from any of its file forms
// (.xlsx, binary .xls, an HTML table saved as .xls, .csv), and the lines of money it lists.

// The first sheet of a statement file as rows of cell texts, title and period lines included.
// Dates that a workbook keeps as serial numbers are given as "YYYY-MM-DD" (with " HH:MM:SS"
// when the cell holds a time), numbers as plain digits.
struct StatementSheet {
    QList<QStringList> rows;
};

// Where the table of a sheet starts and which column holds what; -1 where there is none.
struct StatementColumns {
    int headerRow = -1; // index in StatementSheet::rows of the header row
    int date = -1;
    int content = -1;    // place or description
    int amount = -1;     // money spent or withdrawn (or a card statement's one amount column)
    int deposit = -1;    // money that came in, on bank statements with two amount columns
    int instalment = -1; // instalment months, "일시불" or "3개월"
    int status = -1;     // 취소여부 or 상태: whether a line was cancelled
    bool operator==(const StatementColumns&) const = default;
};

// One line of money of a statement, before it is checked against the ledger.
struct StatementLine {
    int row = 0;              // index in StatementSheet::rows, for messages and the preview
    QDate date;               // invalid when the line cannot be read
    QString content;          // as the file writes it
    qint64 cents = 0;         // whole cents (won x 100); negative for refunds and cancellations
    bool deposit = false;     // money came in (a bank statement's deposit column)
    int instalmentMonths = 1; // 1 for 일시불
    bool cancelled = false;   // the line says it was cancelled ("취소"); cents stay as written
    QString problem;          // why the line cannot be read; empty when it can
};

// How reading a file ended: its sheet, or a refusal to show the user (in Korean) and nothing.
struct StatementRead {
    StatementSheet sheet;
    QString refusal;
};
