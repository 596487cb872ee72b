/*
 * Shows a laid-out BandedReport in a dialog, one page under another, with print, save-as-PDF, page
 * navigation and zoom buttons. ReportPageView places each page at a fixed stride of page height
 * plus gap. It draws only the pages in view and keeps up to eight rendered images. ReportPreview
 * owns the report, drives the view from its toolbar and keeps the page spin box in step through
 * onPageShown. The report must be laid out before the dialog is built, because the constructor
 * starts the pass whose pages the view draws.
 */
#include "analysis/gui/ReportPreview.h"

#include "analysis/gui/PdfSaving.h"
#include "ui/DialogService.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// A4 at 96 per inch and its 10 mm margin, in layout units.
constexpr double margin = 38;
constexpr int gap = 12; // around the pages, in screen pixels

} // namespace

// The pages one under the other, drawn when they come into view. A few drawn pages are kept, so
// scrolling back and forth does not draw them again.
class ReportPageView final : public QAbstractScrollArea {
public:
    // The view keeps only a reference to the report; the ReportPreview that owns both keeps the
    // report alive.
    ReportPageView(BandedReport& report, QWidget* parent)
        : QAbstractScrollArea(parent), m_report(report)
    {
        setObjectName(QStringLiteral("pageView"));
        viewport()->setBackgroundRole(QPalette::Dark);
        viewport()->setAutoFillBackground(true);
        // Fitting the page to the width must not make room for a scroll bar afterwards.
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        // Arrow keys and scroll arrows move 20 screen pixels in either direction.
        verticalScrollBar()->setSingleStep(20);
        horizontalScrollBar()->setSingleStep(20);
        // Every scroll reports the page now in view; the dialog uses this to update its spin box.
        connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
            if (onPageShown)
                onPageShown(currentPage());
        });
    }

    std::function<void(int)> onPageShown;

    int pageCount() const { return static_cast<int>(m_report.pages().size()); }
    int pagesDrawn() const { return m_drawn; }

    // The current page is the one whose slot contains the point a third of the way down the
    // viewport. With stride 1200, scroll value 1000 and viewport height 600, the point is at 1200,
    // so 1200 / 1200 + 1 = page 2. The result stays between 1 and the page count, and is 1 when
    // there are no pages.
    int currentPage() const
    {
        // Scrolled to the end, the last page is the one being looked at even when pages
        // above it still show.
        const QScrollBar* bar = verticalScrollBar();
        // A maximum of 0 means nothing scrolls, so the rule for the last page applies only when
        // scrolling is possible.
        if (bar->maximum() > 0 && bar->value() == bar->maximum())
            return std::max(pageCount(), 1);
        const int top = verticalScrollBar()->value() + viewport()->height() / 3;
        return std::clamp(top / stride() + 1, 1, std::max(pageCount(), 1));
    }

    // Scrolls the top of the page's slot to the top of the viewport, so the page appears gap
    // pixels below the edge. The scroll bar also limits the value to its maximum.
    void showPage(int number)
    {
        const int page = std::clamp(number, 1, std::max(pageCount(), 1));
        verticalScrollBar()->setValue((page - 1) * stride());
    }

    void zoomBy(double factor)
    {
        // The page is read before zooming because the stride changes with the zoom.
        const int page = currentPage();
        m_fitWidth = false;
        // Leaves fit-width mode first, so zoom() returns the last applied zoom. Five zoom-ins from
        // 1.0 reach the 5.0 limit, because 1.25 to the fifth is about 3.05 and the next step is
        // clamped.
        setZoom(std::clamp(zoom() * factor, 0.2, 5.0));
        showPage(page);
    }

    void fitWidth()
    {
        const int page = currentPage();
        m_fitWidth = true;
        // With the flag set, zoom() now computes the fitting zoom from the viewport width.
        setZoom(zoom());
        showPage(page);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(viewport());
        const QSizeF size = pageSize();
        // First page whose slot reaches the viewport. With stride 1200 and scroll value 2500, this
        // is (2500 − 12) / 1200 = 2, the third page, drawn at y = 12 + 2400 − 2500 = −88.
        const int first = std::max(0, (verticalScrollBar()->value() - gap) / stride());
        // Centres the page when it is narrower than the viewport; otherwise it starts gap pixels
        // in and follows the horizontal scroll.
        const int x = std::max(gap, (viewport()->width() - qRound(size.width())) / 2) -
                      horizontalScrollBar()->value();
        for (int p = first; p < pageCount(); ++p) {
            const int y = gap + p * stride() - verticalScrollBar()->value();
            // Pages are ordered top to bottom, so the first one starting below the viewport ends
            // the loop.
            if (y > viewport()->height())
                break;
            // The cached image can be slightly larger than size because of rounding to a whole
            // dpi; drawImage scales it into the page rectangle.
            painter.drawImage(QRectF(QPointF(x, y), size), pageImage(p));
        }
    }

    void resizeEvent(QResizeEvent* event) override
    {
        QAbstractScrollArea::resizeEvent(event);
        // In fit-width mode a new width means a new zoom, so the zoom is recomputed and the view
        // returns to the same page.
        if (m_fitWidth) {
            const int page = currentPage();
            setZoom(zoom());
            showPage(page);
        } else {
            updateScrollBars();
        }
    }

private:
    // Screen pixels per layout unit.
    double zoom() const
    {
        // Outside fit-width mode the stored zoom holds.
        if (!m_fitWidth)
            return m_zoom;
        const double width = m_report.bandWidth() + 2 * margin;
        // Fits the page and its margins into the viewport less one gap on each side. A band 700
        // wide makes a page 776 wide; an 800-pixel viewport gives (800 − 24) / 776 = 1.0. The zoom
        // never goes below 0.2.
        return std::max(0.2, (viewport()->width() - 2 * gap) / width);
    }

    void setZoom(double zoom)
    {
        // Cached images were drawn at the old zoom's resolution, so a changed zoom makes them all
        // stale.
        if (zoom != m_zoom)
            m_cache.clear();
        m_zoom = zoom;
        updateScrollBars();
        viewport()->update();
    }

    QSizeF pageSize() const
    {
        // Uses m_zoom, not zoom(), so in fit-width mode sizes follow only after setZoom has stored
        // the fitted value.
        return QSizeF(m_report.bandWidth() + 2 * margin, m_report.pageHeight() + 2 * margin) *
               m_zoom;
    }

    // Never 0, so the divisions in currentPage and paintEvent always have a divisor.
    int stride() const { return std::max(1, qRound(pageSize().height()) + gap); }

    void updateScrollBars()
    {
        // One gap above the first page, then each page followed by its gap.
        const int height = gap + pageCount() * stride();
        verticalScrollBar()->setRange(0, std::max(0, height - viewport()->height()));
        verticalScrollBar()->setPageStep(viewport()->height());
        const int width = qRound(pageSize().width()) + 2 * gap;
        horizontalScrollBar()->setRange(0, std::max(0, width - viewport()->width()));
        horizontalScrollBar()->setPageStep(viewport()->width());
    }

    // The page drawn on an image whose resolution matches the zoom, the way a printer of that
    // resolution would get it.
    const QImage& pageImage(int page)
    {
        // A cached page is moved to the back, so the front entry is always the least recently
        // shown and is the one evicted below.
        const auto kept = std::find_if(m_cache.begin(), m_cache.end(),
                                       [page](const auto& entry) { return entry.first == page; });
        if (kept != m_cache.end()) {
            std::rotate(kept, kept + 1, m_cache.end());
            return m_cache.back().second;
        }
        const double ratio = devicePixelRatioF();
        // Resolution is 96 times zoom times the screen's pixel ratio, rounded and at least 1. At
        // zoom 1.25 and ratio 2 this gives 240 dpi and scale 2.5, so each layout unit gets 2.5
        // image pixels. That is 2 physical pixels per logical pixel on screen.
        const int dpi = std::max(1, qRound(96 * m_zoom * ratio));
        const double scale = dpi / 96.0;
        QImage image(qCeil((m_report.bandWidth() + 2 * margin) * scale),
                     qCeil((m_report.pageHeight() + 2 * margin) * scale), QImage::Format_RGB32);
        // Stores the same dpi in the image, in the dots-per-meter form QImage uses.
        const int dotsPerMeter = qRound(dpi / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        image.fill(Qt::white);
        {
            // The painter lives only in this block, so painting has ended before the image is
            // moved into the cache.
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setRenderHint(QPainter::TextAntialiasing);
            // The report draws its band from the origin, so the margin is applied here in image
            // pixels.
            painter.translate(margin * scale, margin * scale);
            m_report.drawPage(painter, page, scale);
        }
        // Counts every render, including pages drawn again after eviction or a zoom change.
        ++m_drawn;
        if (m_cache.size() >= keptPages)
            m_cache.erase(m_cache.begin());
        m_cache.emplace_back(page, std::move(image));
        return m_cache.back().second;
    }

    static constexpr size_t keptPages = 8;
    BandedReport& m_report;
    // The view starts fitted to its width and keeps m_zoom at 1 until the first setZoom.
    bool m_fitWidth = true;
    double m_zoom = 1;
    std::vector<std::pair<int, QImage>> m_cache; // the most recently shown last
    int m_drawn = 0;
};

// Takes ownership of the report; it is freed together with the dialog.
ReportPreview::ReportPreview(QWidget& owner, std::unique_ptr<BandedReport> report)
    : QDialog(&owner), m_report(std::move(report))
{
    // The dialog carries the report's name; the print commands look up an open preview by that
    // name.
    setObjectName(m_report->name());
    setWindowTitle(QStringLiteral("미리보기"));
    // Closing the dialog deletes it, and the report with it.
    setAttribute(Qt::WA_DeleteOnClose);
    // The pass the user sees and prints; its pages are drawn as they are shown.
    m_report->beginPass();

    m_view = new ReportPageView(*m_report, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildToolBar());
    layout->addWidget(m_view, 1);
    // Connected only after buildToolBar, because pageShown writes to the spin box it creates.
    m_view->onPageShown = [this](int number) { pageShown(number); };
}

ReportPreview::~ReportPreview() = default;

int ReportPreview::pageCount() const
{
    return m_view->pageCount();
}

int ReportPreview::currentPage() const
{
    return m_view->currentPage();
}

void ReportPreview::showPage(int number)
{
    m_view->showPage(number);
}

int ReportPreview::pagesDrawn() const
{
    return m_view->pagesDrawn();
}

bool ReportPreview::printTo(QPrinter& printer)
{
    // The wait cursor stays while every page is drawn; the scope guard restores it on any return.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restoreCursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    return m_report->print(printer);
}

QToolBar* ReportPreview::buildToolBar()
{
    auto* toolBar = new QToolBar(this);
    // Adds a toolbar button with a standard icon and an object name and connects it to run.
    const auto add = [&](QStyle::StandardPixmap icon, const QString& text, const QString& name,
                         const std::function<void()>& run) {
        auto* action = toolBar->addAction(style()->standardIcon(icon), text);
        action->setObjectName(name);
        connect(action, &QAction::triggered, this, run);
        return action;
    };
    // The print button prefers the desktop theme's print icon and keeps the standard icon as a
    // fallback.
    add(QStyle::SP_FileIcon, QStringLiteral("인쇄"), QStringLiteral("actPrint"),
        [this] { print(); })
        ->setIcon(QIcon::fromTheme(QStringLiteral("document-print"),
                                   style()->standardIcon(QStyle::SP_FileIcon)));
    add(QStyle::SP_DialogSaveButton, QStringLiteral("PDF로 저장"), QStringLiteral("actSavePdf"),
        [this] { SaveReportAsPdf(this, *m_report); })
        ->setToolTip(QStringLiteral("PDF 파일로 저장"));
    toolBar->addSeparator();
    add(QStyle::SP_MediaSkipBackward, QStringLiteral("첫 페이지"), QStringLiteral("actFirstPage"),
        [this] { showPage(1); });
    // showPage clamps, so "previous" on page 1 and "next" on the last page stay where they are.
    add(QStyle::SP_MediaSeekBackward, QStringLiteral("이전 페이지"),
        QStringLiteral("actPreviousPage"), [this] { showPage(currentPage() - 1); });
    m_pageNumber = new QSpinBox(toolBar);
    m_pageNumber->setObjectName(QStringLiteral("pageNumber"));
    // The range is set once from the page count at construction and is at least 1.
    m_pageNumber->setRange(1, std::max(1, pageCount()));
    // With keyboard tracking off, a typed number takes effect on Enter or when focus leaves, not
    // on every digit.
    m_pageNumber->setKeyboardTracking(false);
    // Typing the page already in view does not scroll back to its top.
    connect(m_pageNumber, &QSpinBox::valueChanged, this, [this](int number) {
        if (number != currentPage())
            showPage(number);
    });
    toolBar->addWidget(m_pageNumber);
    m_pageTotal = new QLabel(QStringLiteral(" / %1 ").arg(pageCount()), toolBar);
    toolBar->addWidget(m_pageTotal);
    add(QStyle::SP_MediaSeekForward, QStringLiteral("다음 페이지"), QStringLiteral("actNextPage"),
        [this] { showPage(currentPage() + 1); });
    add(QStyle::SP_MediaSkipForward, QStringLiteral("마지막 페이지"), QStringLiteral("actLastPage"),
        [this] { showPage(pageCount()); });
    toolBar->addSeparator();
    // Zooming out divides by the same 1.25 that zooming in multiplies by, so one step each way
    // returns to the previous zoom.
    add(QStyle::SP_ArrowDown, QStringLiteral("축소"), QStringLiteral("actZoomOut"),
        [this] { m_view->zoomBy(1 / 1.25); });
    add(QStyle::SP_ArrowUp, QStringLiteral("확대"), QStringLiteral("actZoomIn"),
        [this] { m_view->zoomBy(1.25); });
    add(QStyle::SP_TitleBarMaxButton, QStringLiteral("폭에 맞춤"), QStringLiteral("actFitWidth"),
        [this] { m_view->fitWidth(); });
    return toolBar;
}

// Blocking the spin box's signals keeps this update from calling showPage, which would snap the
// view to the page's top while the user scrolls.
void ReportPreview::pageShown(int number)
{
    const QSignalBlocker quiet(m_pageNumber);
    m_pageNumber->setValue(number);
}

// The printer dialog picks the printer; every page is then drawn onto it, one after the other.
void ReportPreview::print()
{
    // The printer starts from the report's own page layout before the dialog lets the user change
    // it.
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(m_report->pageLayout());
    QPrintDialog dialog(&printer, this);
    // The dialog's page range runs from 1 to the page count, and is at least 1.
    dialog.setMinMax(1, std::max(1, pageCount()));
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (!printTo(printer))
        Dialogs::noticeError(this, QStringLiteral("인쇄하지 못했습니다"));
}
