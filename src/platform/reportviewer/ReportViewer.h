#pragma once

#include <QImage>
#include <QWidget>

class PageSource;
class QComboBox;
class QLabel;
class QScrollArea;
class QToolButton;

// Shows a PageSource page by page: a toolbar (first, previous, next, last page, "Sayfa N / M",
// zoom) over the page, and the keys Page Down / Page Up (next, previous), Home / End and
// Ctrl+Home / Ctrl+End (first, last), + / - (zoom) anywhere in the viewer's window. Only the page
// shown is ever rendered, when it is drawn, and it is kept as an image at the current zoom, so
// opening a source of any length renders one page, and repainting renders none.
class ReportViewer : public QWidget {
    Q_OBJECT

public:
    static constexpr int DefaultZoom = 100; // percent

    explicit ReportViewer(QWidget* parent = nullptr);
    ~ReportViewer() override;

    // The source to show, not owned; it must outlive the viewer or be replaced first. Nothing is
    // shown until ViewReport.
    void SetReportSource(PageSource* source);
    PageSource* ReportSource() const { return m_source; }

    // Shows the source from its first page.
    void ViewReport();

    // Reads the page count again and draws the shown page afresh, as the source may have
    // changed; the shown page stays, or becomes the last one when there are fewer now.
    void Refresh();

    // 1-based; 0 when nothing is shown.
    int ShownPage() const { return m_page; }
    int PageCount() const { return m_pageCount; }

    // Shows a page (1-based), kept within the first and the last page.
    void ShowPage(int page);

    // Percent, one of the toolbar's choices (a value between them takes the nearest).
    int Zoom() const { return m_zoom; }
    void SetZoom(int percent);
    // Moves the zoom that many of the toolbar's choices up (or down, when negative), kept within
    // the smallest and the largest.
    void StepZoom(int steps);

    // Made before every print of the source: the page the viewer is due to draw is finished
    // now, so that printing, which formats the records anew, never falls between a page's
    // formatting and its painting, and the viewer keeps showing that page afterwards.
    void PrepareToPrint();

    // The image of the shown page, rendered if it is not yet (tests, and painting).
    const QImage& PageImage();

private:
    class PageWidget;

    void UpdateControls();
    void Invalidate();

    PageSource* m_source = nullptr;
    int m_pageCount = 0;
    int m_page = 0;
    int m_zoom = DefaultZoom;
    QImage m_image; // the shown page at the current zoom; null when it must be rendered
    int m_imagePage = 0;

    QToolButton* m_first;
    QToolButton* m_previous;
    QToolButton* m_next;
    QToolButton* m_last;
    QLabel* m_pageLabel;
    QComboBox* m_zoomBox;
    QScrollArea* m_scroll;
    PageWidget* m_pageWidget;
};
