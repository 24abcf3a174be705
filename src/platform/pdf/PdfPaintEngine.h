#pragma once

#include <QBrush>
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPaintEngine>
#include <QPen>
#include <QRawFont>
#include <QString>
#include <QTransform>
#include <cairo.h>
#include <functional>
#include <list>
#include <vector>

class QGlyphRun;
class PdfDocument;

// QPainter's engine for PdfDocument, on cairo's PDF surface. Paths, rectangles and polygons
// become PDF paths; text becomes glyphs of the very font file Qt shaped it with, embedded as a
// subset; images are stored once however often they are drawn. Solid pens and brushes only:
// another brush paints in its colour.
class PdfPaintEngine : public QPaintEngine {
public:
    explicit PdfPaintEngine(PdfDocument& document);
    ~PdfPaintEngine() override;

    bool begin(QPaintDevice* device) override;
    bool end() override;
    Type type() const override { return QPaintEngine::User; }
    void updateState(const QPaintEngineState& state) override;

    void drawPath(const QPainterPath& path) override;
    void drawRects(const QRectF* rects, int rectCount) override;
    void drawRects(const QRect* rects, int rectCount) override;
    void drawPolygon(const QPointF* points, int pointCount, PolygonDrawMode mode) override;
    void drawPolygon(const QPoint* points, int pointCount, PolygonDrawMode mode) override;
    void drawPixmap(const QRectF& r, const QPixmap& pixmap, const QRectF& sr) override;
    void drawImage(const QRectF& r, const QImage& image, const QRectF& sr,
                   Qt::ImageConversionFlags flags = Qt::AutoColor) override;
    void drawTextItem(const QPointF& p, const QTextItem& textItem) override;

    bool NewPage();
    void DrawGlyphs(const QPainter& painter, const QPointF& baseline, const QGlyphRun& glyphs);
    void DrawJpeg(const QPainter& painter, const QRectF& target, const QByteArray& jpeg, const QSize& pixels);
    void DrawDots(const QPainter& painter, const QList<QPointF>& centres, double diameter);

private:
    // The painter's state as cairo has it; a draw call brings cairo up to date first.
    void Sync();
    // For the calls that come past QPainter's own state handling: the painter's state now.
    void SyncFrom(const QPainter& painter);
    void ApplyTransform(const QTransform& transform);
    void ApplyClip(bool clipping, const QPainterPath& clip);
    // Fills with the brush (when mayFill) and strokes with the pen the shape addShape adds.
    void Draw(bool mayFill, bool winding, const std::function<void()>& addShape);
    void AddPath(const QPainterPath& path);
    void FillAndStroke(bool fill, bool stroke, bool winding);
    void SetColour(const QColor& colour);
    void SetPen();
    // Before a stroke with the pen cairo has now.
    void SetStrokeTolerance(bool clipped);
    void ShowGlyphs(const QPointF& origin, const QGlyphRun& glyphs, const QColor& colour);
    // Writes the glyphs gathered so far; every other drawing comes after it.
    void FlushGlyphs();
    cairo_font_face_t* FaceFor(const QRawFont& font);
    cairo_surface_t* ImageSurface(const QImage& image);
    cairo_surface_t* JpegSurface(const QByteArray& jpeg, const QSize& pixels);
    void PaintSurface(cairo_surface_t* surface, const QRectF& target, const QRectF& source);

    PdfDocument& m_document;
    cairo_surface_t* m_surface = nullptr;
    cairo_t* m_cr = nullptr;
    bool m_ended = false;

    QPen m_pen;
    QBrush m_brush;
    QTransform m_transform;
    bool m_transformDirty = true;
    bool m_clipDirty = true;

    struct FaceEntry {
        QRawFont font;
        cairo_font_face_t* face; // nullptr: the font file is not found, glyphs are drawn as outlines
    };
    QList<FaceEntry> m_faces;

    // Surfaces of the pictures drawn last, so that a picture on every page is handed to cairo as
    // the same surface; cairo stores it once by its unique id either way.
    struct SurfaceEntry {
        quint64 key; // an image's cacheKey, the address of a JPEG's bytes
        bool jpeg;
        cairo_surface_t* surface;
    };
    std::list<SurfaceEntry> m_surfaces;
    // The kept surface of that key, made the latest; nullptr when none is kept.
    cairo_surface_t* KeptSurface(quint64 key, bool jpeg);
    // Keeps a new surface as the latest, letting go of the oldest beyond the few kept.
    void Keep(const SurfaceEntry& entry);

    // Glyphs drawn past QPainter without a clip, in one font, size, colour and transform, are
    // gathered and shown together: cairo takes each call through its page recording twice, so a
    // sheet's hundred texts cost a hundred times that; gathered they cost a few.
    struct PendingGlyphs {
        cairo_font_face_t* face = nullptr;
        double size = 0;
        QColor colour;
        QTransform transform;
        std::vector<cairo_glyph_t> glyphs;
    };
    PendingGlyphs m_pending;

    // Texts drawn through QPainter::drawText, shaped for this device: by font and text.
    QHash<QString, QList<QGlyphRun>> m_shaped;
};
