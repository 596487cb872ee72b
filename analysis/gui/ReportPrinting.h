#pragma once

#include "analysis/gui/QuickReports.h"
#include "analysis/ReportTable.h"

class QDialog;
class QWidget;

// The print commands of the summary and search windows. Each, in this order: a list without
// data rows gets the window's empty-list message; without a default printer the printer message
// asks whether to open the preview for saving a PDF file, and nothing more happens unless the
// user agrees; a preview of the same report the window already has open comes to the front;
// otherwise the report lays its pages out once (for the page total) and opens in a preview owned
// by the window, from which the user prints or saves the same pages as a PDF file. The preview
// frees the report when it closes.
// Each returns the preview shown (or brought to the front), nullptr when none is.

// "프린터 출력" of the summaries' "월 집계 (항목별)": the list and the year and month texts.
QDialog* printMonthByItem(QWidget& owner, ReportTable grid, const QString& yearText,
                          const QString& monthText);
// "프린터 출력" of the summaries' "년 집계": the list and the year text.
QDialog* printYear(QWidget& owner, ReportTable grid, const QString& yearText);
// "프린터 출력" of the summaries' "예산": the list and its period ("2007년 02월", "2007년").
QDialog* printBudgets(QWidget& owner, ReportTable grid, const QString& periodText);
// "프린터 출력" of the search window: the list and the texts of the three total fields.
QDialog* printSearchResult(QWidget& owner, ReportTable grid, const SearchTotals& totals);

// Tests answer the printer check themselves (no print server runs there); nullptr restores the
// real check (CheckPrinter, PrinterReady).
using PrinterCheck = bool (*)();
void setPrinterCheck(PrinterCheck check);
