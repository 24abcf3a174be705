/*
 * Presents an A4 sheet to QPainter as a paint device at 1200 pixels an inch and leaves the drawing
 * and the file to the one engine it owns. The size and resolution answered here are what QPainter
 * and text layout measure with, so they must agree with the scale the engine uses. Glyphs, JPEGs
 * and dots bypass QPainter and go straight to the same engine.
 */
#include "platform/pdf/PdfDocument.h"

#include "platform/pdf/PdfPaintEngine.h"

#include <QPainter>
#include <cmath>

namespace {

// A4 in device pixels, rounded as Qt's own PDF writer rounds its page.
int PixelsOf(double millimetres) {
    // 210 mm gives 9921.26, so 9921 pixels; 297 mm gives 14031.496, so 14031.
    return static_cast<int>(std::lround(millimetres / 25.4 * PdfDocument::Resolution));
}

} // namespace

PdfDocument::PdfDocument(QString path, bool landscape)
    : m_path(std::move(path)), m_landscape(landscape), m_engine(std::make_unique<PdfPaintEngine>(*this)) {}

// Defined here because the unique_ptr needs the complete engine type to delete it. An engine still
// open finishes its file as it goes.
PdfDocument::~PdfDocument() = default;

QSize PdfDocument::PageSize() const {
    const QSize portrait(PixelsOf(210.0), PixelsOf(297.0));
    return m_landscape ? portrait.transposed() : portrait;
}

bool PdfDocument::NewPage() {
    return m_engine->NewPage();
}

void PdfDocument::DrawGlyphs(QPainter& painter, const QPointF& baseline, const QGlyphRun& glyphs) {
    m_engine->DrawGlyphs(painter, baseline, glyphs);
}

void PdfDocument::DrawJpeg(QPainter& painter, const QRectF& target, const QByteArray& jpeg,
                           const QSize& pixels) {
    m_engine->DrawJpeg(painter, target, jpeg, pixels);
}

void PdfDocument::DrawDots(QPainter& painter, const QList<QPointF>& centres, double diameter) {
    m_engine->DrawDots(painter, centres, diameter);
}

QPaintEngine* PdfDocument::paintEngine() const {
    return m_engine.get();
}

int PdfDocument::metric(PaintDeviceMetric metric) const {
    const QSize page = PageSize();
    switch (metric) {
    case PdmWidth:
        return page.width();
    case PdmHeight:
        return page.height();
    case PdmWidthMM:
        return m_landscape ? 297 : 210;
    case PdmHeightMM:
        return m_landscape ? 210 : 297;
    case PdmNumColors:
        return INT_MAX;
    case PdmDepth:
        return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return Resolution;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
    default:
        return QPaintDevice::metric(metric);
    }
}
