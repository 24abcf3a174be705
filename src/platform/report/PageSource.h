#pragma once

class QPainter;
class QRectF;

// Something that can be shown and printed page by page: the page viewer and printing only
// need this much of a report.
class PageSource {
public:
    virtual ~PageSource() = default;

    // The number of pages; may be large (one page per record), so callers never render all.
    virtual int PageCount() = 0;

    // Paints page pageIndex (0-based) into pageRect, the whole A4 sheet in the painter's device
    // coordinates. Does nothing for an index out of range.
    virtual void RenderPage(int pageIndex, QPainter& painter, const QRectF& pageRect) = 0;
};
