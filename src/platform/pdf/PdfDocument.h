#pragma once

#include <QByteArray>
#include <QList>
#include <QPaintDevice>
#include <QPointF>
#include <QSize>
#include <QString>
#include <memory>

class QGlyphRun;
class QPainter;
class QRectF;
class PdfPaintEngine;

// A PDF file of A4 pages to paint on with QPainter, page after page: each page is written out
// when the next begins, so memory does not grow with the number of pages. Device pixels are
// 1/1200 inch from the paper's top-left corner, the page is the whole paper.
//
// Besides everything QPainter draws, it takes two things QPainter cannot hand over: glyphs
// already shaped (so a text is shaped once, not again for the file) and a JPEG's own bytes
// (so a photo is stored as it came, neither decoded nor compressed a second time). Both follow
// the painter's transform and clip.
//
// Nothing here throws; failures show in IsValid() and in QPainter::begin/end returning false.
class PdfDocument : public QPaintDevice {
public:
    static constexpr int Resolution = 1200;

    // Landscape turns the A4 paper on its side. Nothing is written until a painter begins.
    PdfDocument(QString path, bool landscape = false);
    ~PdfDocument() override;
    PdfDocument(const PdfDocument&) = delete;
    PdfDocument& operator=(const PdfDocument&) = delete;

    void SetTitle(const QString& title) { m_title = title; }
    const QString& Title() const { return m_title; }
    const QString& Path() const { return m_path; }
    bool Landscape() const { return m_landscape; }

    // Ends the page being painted and begins the next. False when the file is in error.
    bool NewPage();

    // The paper in device pixels.
    QSize PageSize() const;

    // Draws glyphs shaped for this device (QTextLayout on this device's resolution) with the
    // first glyph's origin at baseline, in the painter's coordinates and pen colour.
    void DrawGlyphs(QPainter& painter, const QPointF& baseline, const QGlyphRun& glyphs);

    // Draws a JPEG of pixels x pixels stretched over target. The same bytes drawn again, on any
    // page, are stored once in the file. They must be a JPEG that PDF readers take as they
    // stand (baseline or progressive, grey or colour).
    void DrawJpeg(QPainter& painter, const QRectF& target, const QByteArray& jpeg, const QSize& pixels);

    // Draws round dots of diameter centred at centres, in the painter's coordinates and brush
    // colour: each the single point PDF strokes with round caps as a disc, which QPainter cannot
    // hand over (it drops a stroke of no length).
    void DrawDots(QPainter& painter, const QList<QPointF>& centres, double diameter);

    QPaintEngine* paintEngine() const override;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    QString m_path;
    QString m_title;
    bool m_landscape;
    std::unique_ptr<PdfPaintEngine> m_engine;
};
