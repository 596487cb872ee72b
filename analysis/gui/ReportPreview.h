#pragma once

#include "analysis/gui/BandedReport.h"

#include <memory>
#include <QDialog>

class QLabel;
class QPrinter;
class QSpinBox;
class QToolBar;
class ReportPageView;

// The preview of a printed report, owned by the window that printed and freed when it closes.
// A page is drawn only when it comes into view, so a report of thousands of pages opens at once;
// printing and saving as PDF draw every page again, one after the other, onto the printer.
class ReportPreview final : public QDialog {
    Q_OBJECT
public:
    ReportPreview(QWidget& owner, std::unique_ptr<BandedReport> report);
    ~ReportPreview() override;

    BandedReport& report() { return *m_report; }
    int pageCount() const;
    // The page at the top of the view, from 1.
    int currentPage() const;
    void showPage(int number);
    // How many pages have been drawn for the screen so far.
    int pagesDrawn() const;

    // Prints every page on the printer given; the print button asks for the printer first.
    bool printTo(QPrinter& printer);

private:
    QToolBar* buildToolBar();
    void print();
    void pageShown(int number);

    std::unique_ptr<BandedReport> m_report;
    ReportPageView* m_view = nullptr;
    QSpinBox* m_pageNumber = nullptr;
    QLabel* m_pageTotal = nullptr;
};
