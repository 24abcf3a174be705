/*
 * Turns QPainter's drawing into a PDF through cairo. State changes are only recorded when they
 * arrive; the next drawing call brings cairo's matrix and clip up to date, builds a path and fills
 * or strokes it. Glyphs, JPEGs and dots handed over directly read the painter's state themselves,
 * inside a cairo save and restore. Shaped glyphs are gathered and shown together, so they have to
 * be flushed before anything else is drawn or a page ends, or the painting order would change.
 * Pictures, font faces and shaped texts are kept for reuse until the document ends, and an engine
 * that has ended cannot begin again.
 */
#include "platform/pdf/PdfPaintEngine.h"

#include "platform/pdf/PdfDocument.h"
#include "platform/pdf/ShapedLine.h"

#include <QFile>
#include <QGlyphRun>
#include <QHashFunctions>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QRawFont>
#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr double PointsPerPixel = 72.0 / PdfDocument::Resolution;
// cairo's own, in points.
constexpr double DefaultTolerance = 0.1;
// The list holds one reference to each kept surface; beyond eight, the one unused for longest is
// let go.
constexpr std::size_t KeptSurfaces = 8;
// JPEGs up to this many pixels a side share one surface buffer (pictures are kept smaller).
constexpr int MaxSharedSide = 4096;
// When this many texts are kept, the whole cache is emptied and filled afresh, which bounds memory
// without tracking use.
constexpr qsizetype MaxShapedTexts = 4096;

// Only the address of this key matters to cairo, not its content.
const cairo_user_data_key_t KeptImageKey{};

// cairo calls this when the surface that borrows the image's pixels is destroyed, so the pixels
// live exactly as long as they can be read.
void DeleteImage(void* image) {
    delete static_cast<QImage*>(image);
}

void DeleteBytes(void* bytes) {
    delete static_cast<QByteArray*>(bytes);
}

// cairo copies nothing of mime data: the bytes are lent for the surface's life.
void AttachMime(cairo_surface_t* surface, const char* type, const QByteArray& bytes) {
    // The copy shares the caller's bytes and holds them in memory. constData() does not detach, so
    // the address lent to cairo stays that of the shared bytes.
    auto* kept = new QByteArray(bytes);
    if (cairo_surface_set_mime_data(surface, type, reinterpret_cast<const unsigned char*>(kept->constData()),
                                    static_cast<unsigned long>(kept->size()), DeleteBytes,
                                    kept) != CAIRO_STATUS_SUCCESS) {
        // On failure cairo does not call DeleteBytes, so the copy is still ours to free.
        delete kept;
    }
}

// The string found belongs to the pattern, so it is copied and outlives FcPatternDestroy. Empty
// when the pattern has no such entry.
QByteArray FontconfigString(FcPattern* pattern, const char* object) {
    FcChar8* value = nullptr;
    if (FcPatternGetString(pattern, object, 0, &value) != FcResultMatch || value == nullptr) {
        return {};
    }
    return QByteArray(reinterpret_cast<const char*>(value));
}

// The "head" table tells one font file from another (its checksum and dates), so glyph
// indexes Qt shaped with are only handed to a face whose table is the same.
bool SameFont(cairo_font_face_t* face, const QRawFont& font) {
    const QByteArray expected = font.fontTable("head");
    // Without a table to compare there is no proof that the fonts match, and the caller falls back
    // to outlines.
    if (expected.isEmpty()) {
        return false;
    }
    cairo_matrix_t size;
    // FreeType is reached only through a scaled font, which needs some size; the table read below
    // is the same at any size.
    cairo_matrix_init_scale(&size, 12, 12);
    cairo_matrix_t identity;
    cairo_matrix_init_identity(&identity);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_scaled_font_t* scaled = cairo_scaled_font_create(face, &size, &identity, options);
    cairo_font_options_destroy(options);
    bool same = false;
    if (cairo_scaled_font_status(scaled) == CAIRO_STATUS_SUCCESS) {
        if (FT_Face ft = cairo_ft_scaled_font_lock_face(scaled)) {
            FT_ULong length = 0;
            // With no buffer, the call only reports the table's length. A different length settles
            // the matter before anything is read.
            if (FT_Load_Sfnt_Table(ft, TTAG_head, 0, nullptr, &length) == 0 &&
                length == static_cast<FT_ULong>(expected.size())) {
                QByteArray table(static_cast<qsizetype>(length), '\0');
                same = FT_Load_Sfnt_Table(ft, TTAG_head, 0, reinterpret_cast<FT_Byte*>(table.data()),
                                          &length) == 0 &&
                       table == expected;
            }
            // Pairs with the lock above, and only when that gave a face.
            cairo_ft_scaled_font_unlock_face(scaled);
        }
    }
    cairo_scaled_font_destroy(scaled);
    return same;
}

// A run's glyphs as cairo places them, from the run's origin.
void AppendGlyphs(std::vector<cairo_glyph_t>& glyphs, const QPointF& origin, const QList<quint32>& indexes,
                  const QList<QPointF>& positions) {
    // Stops at the shorter list, so a glyph without a position, or a position without a glyph, is
    // left out.
    const qsizetype count = std::min(indexes.size(), positions.size());
    for (qsizetype i = 0; i < count; ++i) {
        glyphs.push_back(
            cairo_glyph_t{indexes[i], origin.x() + positions[i].x(), origin.y() + positions[i].y()});
    }
}

} // namespace

PdfPaintEngine::PdfPaintEngine(PdfDocument& document)
    : QPaintEngine(QPaintEngine::AllFeatures), m_document(document) {}

// Closes a file whose painter never ended, so that cairo's objects are released and the pages
// drawn so far are written.
PdfPaintEngine::~PdfPaintEngine() {
    if (m_cr != nullptr) {
        end();
    }
}

bool PdfPaintEngine::begin(QPaintDevice* /*device*/) {
    if (m_ended || m_cr != nullptr) {
        return false; // one document per file
    }
    const QSize page = m_document.PageSize();
    m_surface = cairo_pdf_surface_create(QFile::encodeName(m_document.Path()).constData(),
                                         page.width() * PointsPerPixel, page.height() * PointsPerPixel);
    // The paper's true size, not the device's whole pixels.
    const double width = (m_document.Landscape() ? 297.0 : 210.0) / 25.4 * 72.0;
    const double height = (m_document.Landscape() ? 210.0 : 297.0) / 25.4 * 72.0;
    // Replaces the size given at creation before anything is drawn on the page: 210 mm is 595.276
    // points, while 9921 whole pixels would make 595.26.
    cairo_pdf_surface_set_size(m_surface, width, height);
    if (cairo_surface_status(m_surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(m_surface);
        m_surface = nullptr;
        // Nothing is left behind and m_ended is still false, so a later begin may try again.
        return false;
    }
    if (!m_document.Title().isEmpty()) {
        cairo_pdf_surface_set_metadata(m_surface, CAIRO_PDF_METADATA_TITLE,
                                       m_document.Title().toUtf8().constData());
    }
    cairo_pdf_surface_set_metadata(m_surface, CAIRO_PDF_METADATA_CREATOR, "Sorvinta");
    m_cr = cairo_create(m_surface);
    // A new cairo context counts in points with no clip. Marking both as changed makes the first
    // Sync set the pixel scale, even if the painter never changes its transform.
    m_transformDirty = true;
    m_clipDirty = true;
    return cairo_status(m_cr) == CAIRO_STATUS_SUCCESS;
}

bool PdfPaintEngine::end() {
    if (m_cr == nullptr) {
        return false;
    }
    // Glyphs still waiting belong to the last page and borrow a face from m_faces, so they go out
    // before the page is shown and before the faces are released.
    FlushGlyphs();
    for (const SurfaceEntry& entry : m_surfaces) {
        cairo_surface_destroy(entry.surface);
    }
    m_surfaces.clear();
    // cairo would leave out a last page that nothing was drawn on; a sheet without ink is a
    // page all the same.
    cairo_show_page(m_cr);
    cairo_destroy(m_cr);
    m_cr = nullptr;
    // Finishing writes out the rest of the file, so write errors show in the status only after
    // this, and it has to be read before the surface is destroyed.
    cairo_surface_finish(m_surface);
    const bool written = cairo_surface_status(m_surface) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(m_surface);
    m_surface = nullptr;
    // Each entry owns a reference of its own, even where several share one face, so each is
    // released once. Null entries stand for fonts no usable file was found for.
    for (const FaceEntry& entry : m_faces) {
        if (entry.face != nullptr) {
            cairo_font_face_destroy(entry.face);
        }
    }
    m_faces.clear();
    m_shaped.clear();
    // Makes begin refuse from now on: a second start on the same path would overwrite the finished
    // file.
    m_ended = true;
    return written;
}

bool PdfPaintEngine::NewPage() {
    if (m_cr == nullptr) {
        return false;
    }
    // Waiting glyphs were drawn on the page now ending and would otherwise appear on the next.
    // cairo keeps its matrix and clip across pages, so nothing needs marking as changed.
    FlushGlyphs();
    cairo_show_page(m_cr);
    return cairo_status(m_cr) == CAIRO_STATUS_SUCCESS;
}

// Only records what changed. Pen and brush are applied afresh at each drawing, so they need no
// flag; the matrix and clip stay in cairo between drawings and are set again only when flagged.
void PdfPaintEngine::updateState(const QPaintEngineState& state) {
    const DirtyFlags flags = state.state();
    if (flags & DirtyPen) {
        m_pen = state.pen();
    }
    if (flags & DirtyBrush) {
        m_brush = state.brush();
    }
    if (flags & DirtyTransform) {
        m_transform = state.transform();
        m_transformDirty = true;
    }
    if (flags & (DirtyClipPath | DirtyClipRegion | DirtyClipEnabled)) {
        // The clip itself is not stored: Sync asks the painter for it, already combined and in the
        // painter's coordinates.
        m_clipDirty = true;
    }
}

void PdfPaintEngine::ApplyTransform(const QTransform& t) {
    // Device pixels to points, then the painter's own transform (affine only).
    cairo_matrix_t matrix;
    // cairo takes the coefficients in the same order as Qt names them. A shift of 1200 pixels, for
    // example, becomes 72 points, one inch.
    cairo_matrix_init(&matrix, t.m11() * PointsPerPixel, t.m12() * PointsPerPixel, t.m21() * PointsPerPixel,
                      t.m22() * PointsPerPixel, t.dx() * PointsPerPixel, t.dy() * PointsPerPixel);
    cairo_set_matrix(m_cr, &matrix);
}

void PdfPaintEngine::ApplyClip(bool clipping, const QPainterPath& clip) {
    // cairo can only narrow a clip, never widen it, so the old one is dropped first. The path is
    // read through the present matrix, so ApplyTransform has to come before this method.
    cairo_reset_clip(m_cr);
    if (clipping) {
        AddPath(clip);
        cairo_set_fill_rule(m_cr, clip.fillRule() == Qt::WindingFill ? CAIRO_FILL_RULE_WINDING
                                                                     : CAIRO_FILL_RULE_EVEN_ODD);
        cairo_clip(m_cr);
    }
}

void PdfPaintEngine::Sync() {
    // Comes before the matrix changes and before the caller draws, so that glyphs given earlier
    // stay underneath what follows.
    FlushGlyphs();
    if (m_transformDirty || m_clipDirty) {
        // The clip is given in the painter's present coordinates, so it is set after the matrix.
        ApplyTransform(m_transform);
        const QPainter* p = painter();
        if (m_clipDirty || (p != nullptr && p->hasClipping())) {
            ApplyClip(p != nullptr && p->hasClipping(), p != nullptr ? p->clipPath() : QPainterPath());
        }
        m_transformDirty = false;
        m_clipDirty = false;
    }
}

// For drawing that does not come through QPainter's own calls: updateState may not have run since
// the painter last changed, so the state is read from the painter itself. The dirty flags are left
// alone, which is why callers wrap this in cairo_save and cairo_restore; otherwise the matrix and
// clip would no longer be those Sync believes are set.
void PdfPaintEngine::SyncFrom(const QPainter& painter) {
    ApplyTransform(painter.combinedTransform());
    ApplyClip(painter.hasClipping(), painter.hasClipping() ? painter.clipPath() : QPainterPath());
}

// Starts a new path, dropping any unfinished one, and adds the points through the matrix now in
// force.
void PdfPaintEngine::AddPath(const QPainterPath& path) {
    cairo_new_path(m_cr);
    const int count = path.elementCount();
    for (int i = 0; i < count; ++i) {
        const QPainterPath::Element& e = path.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            cairo_move_to(m_cr, e.x, e.y);
            break;
        case QPainterPath::LineToElement:
            cairo_line_to(m_cr, e.x, e.y);
            break;
        case QPainterPath::CurveToElement:
            // Qt stores a cubic curve as three elements: this one is the first control point, the
            // next two are the second control point and the end. A curve at index 1 uses 1 to 3,
            // and the loop goes on at 4. One cut short is left out.
            if (i + 2 < count) {
                const QPainterPath::Element& c2 = path.elementAt(i + 1);
                const QPainterPath::Element& end = path.elementAt(i + 2);
                cairo_curve_to(m_cr, e.x, e.y, c2.x, c2.y, end.x, end.y);
                i += 2;
            }
            break;
        case QPainterPath::CurveToDataElement:
            break;
        }
    }
}

void PdfPaintEngine::SetColour(const QColor& colour) {
    const QColor rgb = colour.toRgb();
    if (rgb.alpha() == 255) {
        cairo_set_source_rgb(m_cr, rgb.redF(), rgb.greenF(), rgb.blueF());
    } else {
        cairo_set_source_rgba(m_cr, rgb.redF(), rgb.greenF(), rgb.blueF(), rgb.alphaF());
    }
}

// Needs the matrix to be set already, since cairo reads the line width through it when stroking.
void PdfPaintEngine::SetPen() {
    SetColour(m_pen.color());
    double width = m_pen.widthF();
    if (width <= 0 || m_pen.isCosmetic()) {
        // A cosmetic pen is as wide on paper whatever the transform, in device pixels.
        double dx = std::max(width, 1.0) * PointsPerPixel;
        double dy = 0;
        cairo_device_to_user_distance(m_cr, &dx, &dy);
        width = std::hypot(dx, dy);
    }
    cairo_set_line_width(m_cr, width);
    switch (m_pen.capStyle()) {
    case Qt::RoundCap:
        cairo_set_line_cap(m_cr, CAIRO_LINE_CAP_ROUND);
        break;
    case Qt::SquareCap:
        cairo_set_line_cap(m_cr, CAIRO_LINE_CAP_SQUARE);
        break;
    default:
        cairo_set_line_cap(m_cr, CAIRO_LINE_CAP_BUTT);
        break;
    }
    switch (m_pen.joinStyle()) {
    case Qt::RoundJoin:
        cairo_set_line_join(m_cr, CAIRO_LINE_JOIN_ROUND);
        break;
    case Qt::BevelJoin:
        cairo_set_line_join(m_cr, CAIRO_LINE_JOIN_BEVEL);
        break;
    default:
        cairo_set_line_join(m_cr, CAIRO_LINE_JOIN_MITER);
        cairo_set_miter_limit(m_cr, std::max(1.0, m_pen.miterLimit()));
        break;
    }
    if (m_pen.style() != Qt::SolidLine) {
        // Qt counts dashes in pen widths, cairo in user units: a pattern of 4 and 2 with a pen 10
        // wide becomes 40 on and 20 off. The offset is scaled likewise.
        const QList<qreal> pattern = m_pen.dashPattern();
        std::vector<double> dashes;
        for (const qreal d : pattern) {
            dashes.push_back(d * width);
        }
        cairo_set_dash(m_cr, dashes.data(), static_cast<int>(dashes.size()), m_pen.dashOffset() * width);
    } else {
        // cairo keeps the last dash pattern, so a solid line has to clear it.
        cairo_set_dash(m_cr, nullptr, 0, 0);
    }
}

// Call it after the line width and the matrix are set, as it measures the pen on paper from both.
void PdfPaintEngine::SetStrokeTolerance(bool clipped) {
    // cairo writes a stroke as it stands, but works out its bounds by stroking it into a
    // polygon, three times a page, its round caps and joins as fine as the tolerance asks: for a
    // page of round marks that costs more than the rest of the page. Bounds only decide whether
    // a stroke is seen at all, so without a clip to cut it they may be found coarser, a quarter
    // of the pen's width, which keeps the pen's polygon a square at least.
    double tolerance = DefaultTolerance;
    if (!clipped) {
        double dx = cairo_get_line_width(m_cr);
        double dy = 0;
        cairo_user_to_device_distance(m_cr, &dx, &dy);
        // A pen 100 pixels wide is 6 points, giving 1.5; one of 2 pixels gives 0.03, so the
        // default 0.1 stays.
        tolerance = std::max(tolerance, std::hypot(dx, dy) / 4);
    }
    // Set in both cases, since cairo keeps the value: a clipped stroke after an unclipped one
    // returns to the fine default.
    cairo_set_tolerance(m_cr, tolerance);
}

void PdfPaintEngine::FillAndStroke(bool fill, bool stroke, bool winding) {
    if (fill) {
        SetColour(m_brush.color());
        cairo_set_fill_rule(m_cr, winding ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
        if (stroke) {
            // Filling normally uses up the path; the outline still needs it.
            cairo_fill_preserve(m_cr);
        } else {
            cairo_fill(m_cr);
        }
    }
    if (stroke) {
        // The pen comes after the fill because cairo has one source colour for both, and the
        // outline has to lie over the fill.
        SetPen();
        const QPainter* p = painter();
        SetStrokeTolerance(p != nullptr && p->hasClipping());
        cairo_stroke(m_cr);
    }
    cairo_new_path(m_cr);
}

// The common course of the path-based drawing calls. The shape is added by a callback because its
// points must pass through the matrix that Sync sets first. With neither pen nor brush nothing is
// added to the page.
void PdfPaintEngine::Draw(bool mayFill, bool winding, const std::function<void()>& addShape) {
    if (m_cr == nullptr) {
        return;
    }
    Sync();
    const bool fill = mayFill && m_brush.style() != Qt::NoBrush;
    const bool stroke = m_pen.style() != Qt::NoPen;
    if (!fill && !stroke) {
        return;
    }
    cairo_new_path(m_cr);
    addShape();
    FillAndStroke(fill, stroke, winding);
}

void PdfPaintEngine::drawPath(const QPainterPath& path) {
    Draw(true, path.fillRule() == Qt::WindingFill, [&] { AddPath(path); });
}

void PdfPaintEngine::drawRects(const QRectF* rects, int rectCount) {
    // The rectangles form one path, so all fills come before all outlines. The winding rule keeps
    // the overlap of two ordinary rectangles filled, where even-odd would leave a hole.
    Draw(true, true, [&] {
        for (int i = 0; i < rectCount; ++i) {
            cairo_rectangle(m_cr, rects[i].x(), rects[i].y(), rects[i].width(), rects[i].height());
        }
    });
}

void PdfPaintEngine::drawRects(const QRect* rects, int rectCount) {
    for (int i = 0; i < rectCount; ++i) {
        const QRectF r(rects[i]);
        drawRects(&r, 1);
    }
}

void PdfPaintEngine::drawPolygon(const QPointF* points, int pointCount, PolygonDrawMode mode) {
    if (pointCount < 1) {
        return;
    }
    // A polyline is left open and never filled; the other modes close back to the first point.
    // Only WindingMode uses the winding rule, the rest even-odd.
    Draw(mode != PolylineMode, mode == WindingMode, [&] {
        cairo_move_to(m_cr, points[0].x(), points[0].y());
        for (int i = 1; i < pointCount; ++i) {
            cairo_line_to(m_cr, points[i].x(), points[i].y());
        }
        if (mode != PolylineMode) {
            cairo_close_path(m_cr);
        }
    });
}

void PdfPaintEngine::drawPolygon(const QPoint* points, int pointCount, PolygonDrawMode mode) {
    // A negative count becomes an empty list here, and the other overload then returns without
    // drawing.
    std::vector<QPointF> exact(points, points + std::max(pointCount, 0));
    drawPolygon(exact.data(), pointCount, mode);
}

void PdfPaintEngine::drawPixmap(const QRectF& r, const QPixmap& pixmap, const QRectF& sr) {
    drawImage(r, pixmap.toImage(), sr);
}

// Finds a kept surface and moves it to the front, so the back is the one unused for longest. The
// surface is lent: the list keeps the reference, and callers must not destroy it.
cairo_surface_t* PdfPaintEngine::KeptSurface(quint64 key, bool jpeg) {
    for (auto it = m_surfaces.begin(); it != m_surfaces.end(); ++it) {
        // Pictures are keyed by Qt's cache key and JPEGs by memory address, so equal numbers of
        // the two kinds mean different things.
        if (it->jpeg == jpeg && it->key == key) {
            // Moving a list node leaves its iterator valid, so it can still be read on the next
            // line.
            m_surfaces.splice(m_surfaces.begin(), m_surfaces, it);
            return it->surface;
        }
    }
    return nullptr;
}

// Takes over the caller's reference. A ninth entry pushes out the last one; the new one is at the
// front and so is never the one dropped.
void PdfPaintEngine::Keep(const SurfaceEntry& entry) {
    m_surfaces.push_front(entry);
    while (m_surfaces.size() > KeptSurfaces) {
        cairo_surface_destroy(m_surfaces.back().surface);
        m_surfaces.pop_back();
    }
}

cairo_surface_t* PdfPaintEngine::ImageSurface(const QImage& image) {
    // Qt gives an image a new key when its pixels change, so an altered image is not mistaken for
    // the one kept.
    const quint64 key = static_cast<quint64>(image.cacheKey());
    if (cairo_surface_t* kept = KeptSurface(key, false)) {
        return kept;
    }
    const bool alpha = image.hasAlphaChannel();
    // cairo reads 32-bit pixels with premultiplied alpha, or with the top byte ignored, which are
    // the layouts of these two formats. It does not copy them, hence the image on the heap that
    // the surface later frees.
    auto* pixels =
        new QImage(image.convertToFormat(alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32));
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        pixels->bits(), alpha ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24, pixels->width(), pixels->height(),
        static_cast<int>(pixels->bytesPerLine()));
    if (cairo_surface_set_user_data(surface, &KeptImageKey, pixels, DeleteImage) != CAIRO_STATUS_SUCCESS) {
        // cairo has not taken the image over, so it is freed here; PaintSurface draws nothing for
        // the null returned.
        delete pixels;
        cairo_surface_destroy(surface);
        return nullptr;
    }
    // The id lets cairo recognise the picture if its surface was dropped from the list and made
    // again, so the file still stores it once.
    AttachMime(surface, CAIRO_MIME_TYPE_UNIQUE_ID, "image-" + QByteArray::number(key));
    Keep(SurfaceEntry{key, false, surface});
    return surface;
}

cairo_surface_t* PdfPaintEngine::JpegSurface(const QByteArray& jpeg, const QSize& pixels) {
    // Copies of the bytes share them, and a kept surface keeps them: their address is theirs.
    const auto key = reinterpret_cast<quintptr>(jpeg.constData());
    if (cairo_surface_t* kept = KeptSurface(key, true)) {
        return kept;
    }
    // The pixels are never drawn: cairo writes the JPEG's bytes instead. The surface only gives
    // the picture its size, over pixels that are never written (zero pages the kernel shares),
    // rather than a fresh allocation per photo.
    static unsigned char* const unused =
        static_cast<unsigned char*>(std::calloc(std::size_t(MaxSharedSide) * MaxSharedSide * 4, 1));
    // A row takes 4 bytes a pixel, at most 16384 for 4096 pixels, and 4096 such rows fill the
    // shared block exactly. A larger picture, or a failed allocation, gets a surface with memory
    // of its own.
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, pixels.width());
    cairo_surface_t* surface =
        unused != nullptr && pixels.width() <= MaxSharedSide && pixels.height() <= MaxSharedSide
            ? cairo_image_surface_create_for_data(unused, CAIRO_FORMAT_RGB24, pixels.width(), pixels.height(),
                                                  stride)
            : cairo_image_surface_create(CAIRO_FORMAT_RGB24, pixels.width(), pixels.height());
    AttachMime(surface, CAIRO_MIME_TYPE_JPEG, jpeg);
    // Known by its content, so that the same photo loaded again for another sheet (a second copy,
    // two pupils with one photo) is stored once as well: 128 bits of hash and the length.
    const QByteArray id = "jpeg-" + QByteArray::number(jpeg.size()) + '-' +
                          QByteArray::number(qHashBits(jpeg.constData(), jpeg.size(), 0x5eed), 16) + '-' +
                          QByteArray::number(qHashBits(jpeg.constData(), jpeg.size(), 0x0dd5), 16);
    AttachMime(surface, CAIRO_MIME_TYPE_UNIQUE_ID, id);
    Keep(SurfaceEntry{key, true, surface});
    return surface;
}

void PdfPaintEngine::PaintSurface(cairo_surface_t* surface, const QRectF& target, const QRectF& source) {
    // Empty rectangles are turned away here, which also keeps the scale below from dividing by
    // zero.
    if (surface == nullptr || source.isEmpty() || target.isEmpty()) {
        return;
    }
    cairo_save(m_cr);
    // These steps act on a point in reverse order. With source (100, 0) sized 200 x 100 and target
    // (10, 20) sized 400 x 300, the corner (300, 100) moves to (200, 100), scales by 2 and 3 to
    // (400, 300) and lands on (410, 320).
    cairo_translate(m_cr, target.x(), target.y());
    cairo_scale(m_cr, target.width() / source.width(), target.height() / source.height());
    cairo_translate(m_cr, -source.x(), -source.y());
    const QRectF whole(0, 0, cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface));
    // Painting lays down the whole picture, so a part of it needs a clip or the rest would spill
    // past the target.
    if (source != whole) {
        cairo_rectangle(m_cr, source.x(), source.y(), source.width(), source.height());
        cairo_clip(m_cr);
    }
    // cairo ties a source to the matrix in force when it is set, so this has to follow the
    // transforms above.
    cairo_set_source_surface(m_cr, surface, 0, 0);
    // No smoothing asked of the reader: a printer's rasterizer that smooths a photo up to 600 dpi
    // spends more on it than on all the rest of the sheet (and Qt's own writer never asked).
    cairo_pattern_set_filter(cairo_get_source(m_cr), CAIRO_FILTER_FAST);
    cairo_paint(m_cr);
    cairo_restore(m_cr);
}

void PdfPaintEngine::drawImage(const QRectF& r, const QImage& image, const QRectF& sr,
                               Qt::ImageConversionFlags /*flags*/) {
    if (m_cr == nullptr || image.isNull()) {
        return;
    }
    Sync();
    PaintSurface(ImageSurface(image), r, sr);
}

void PdfPaintEngine::DrawJpeg(const QPainter& painter, const QRectF& target, const QByteArray& jpeg,
                              const QSize& pixels) {
    if (m_cr == nullptr || jpeg.isEmpty() || pixels.isEmpty()) {
        return;
    }
    // Outside the save, so that earlier glyphs are drawn first; the restore then gives back the
    // matrix and clip Sync last set.
    FlushGlyphs();
    cairo_save(m_cr);
    SyncFrom(painter);
    PaintSurface(JpegSurface(jpeg, pixels), target, QRectF(QPointF(0, 0), QSizeF(pixels)));
    cairo_restore(m_cr);
}

void PdfPaintEngine::DrawDots(const QPainter& painter, const QList<QPointF>& centres, double diameter) {
    if (m_cr == nullptr || centres.isEmpty() || diameter <= 0) {
        return;
    }
    FlushGlyphs();
    cairo_save(m_cr);
    SyncFrom(painter);
    cairo_new_path(m_cr);
    // A point closed on itself: two numbers a dot in the page, where a line has four.
    for (const QPointF& centre : centres) {
        cairo_move_to(m_cr, centre.x(), centre.y());
        cairo_close_path(m_cr);
    }
    SetColour(painter.brush().color());
    // A line of no length with round caps is a disc as wide as the line, so the line width is the
    // dot's diameter.
    cairo_set_line_width(m_cr, diameter);
    cairo_set_line_cap(m_cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(m_cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_dash(m_cr, nullptr, 0, 0);
    SetStrokeTolerance(painter.hasClipping());
    // The dots go out as one stroke, so where translucent ones overlap the colour is not laid on
    // twice.
    cairo_stroke(m_cr);
    cairo_restore(m_cr);
}

// Finds the cairo face for a Qt font, or null when no file is proved to be the same font. Failures
// are remembered too, so a font is searched for only once. The face returned is lent by m_faces
// and lives until end().
cairo_font_face_t* PdfPaintEngine::FaceFor(const QRawFont& font) {
    for (const FaceEntry& entry : m_faces) {
        if (entry.font == font) {
            return entry.face;
        }
    }
    // Another size of a font already found shares its face.
    for (const FaceEntry& entry : m_faces) {
        if (entry.font.familyName() == font.familyName() && entry.font.styleName() == font.styleName() &&
            entry.font.weight() == font.weight() && entry.font.style() == font.style()) {
            if (entry.face != nullptr) {
                // The new entry counts as an owner of the shared face, because end() releases one
                // reference for each entry.
                cairo_font_face_reference(entry.face);
            }
            m_faces.append(FaceEntry{font, entry.face});
            return entry.face;
        }
    }
    cairo_font_face_t* face = nullptr;
    // The file Qt took the glyphs from: fontconfig finds it by the family and style Qt reports.
    FcPattern* query = FcPatternCreate();
    FcPatternAddString(query, FC_FAMILY,
                       reinterpret_cast<const FcChar8*>(font.familyName().toUtf8().constData()));
    FcPatternAddString(query, FC_STYLE,
                       reinterpret_cast<const FcChar8*>(font.styleName().toUtf8().constData()));
    // fontconfig wants the configuration's rules and the defaults filled in before it matches.
    FcConfigSubstitute(nullptr, query, FcMatchPattern);
    FcDefaultSubstitute(query);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(nullptr, query, &result)) {
        const QByteArray file = FontconfigString(match, FC_FILE);
        int index = 0;
        // A font collection holds several faces in one file; the index picks one and stays 0 when
        // none is given.
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        if (!file.isEmpty()) {
            // A pattern of just file and index makes cairo open that very face, without the
            // match's other settings.
            FcPattern* exact = FcPatternCreate();
            FcPatternAddString(exact, FC_FILE, reinterpret_cast<const FcChar8*>(file.constData()));
            FcPatternAddInteger(exact, FC_INDEX, index);
            face = cairo_ft_font_face_create_for_pattern(exact);
            FcPatternDestroy(exact);
            // fontconfig answers with the nearest font it has, which may be another one. Glyph
            // numbers mean nothing in a different font, so such a face is dropped.
            if (face != nullptr &&
                (cairo_font_face_status(face) != CAIRO_STATUS_SUCCESS || !SameFont(face, font))) {
                cairo_font_face_destroy(face);
                face = nullptr;
            }
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(query);
    m_faces.append(FaceEntry{font, face});
    return face;
}

// Draws a run at once, under the matrix and clip the caller has already set.
void PdfPaintEngine::ShowGlyphs(const QPointF& origin, const QGlyphRun& glyphs, const QColor& colour) {
    const QList<quint32> indexes = glyphs.glyphIndexes();
    const QList<QPointF> positions = glyphs.positions();
    const qsizetype count = std::min(indexes.size(), positions.size());
    if (count == 0) {
        return;
    }
    const QRawFont font = glyphs.rawFont();
    SetColour(colour);
    if (cairo_font_face_t* face = FaceFor(font)) {
        std::vector<cairo_glyph_t> shown;
        AppendGlyphs(shown, origin, indexes, positions);
        cairo_set_font_face(m_cr, face);
        // The size is in the painter's units and the matrix turns it into points: 200 pixels make
        // 12 points.
        cairo_set_font_size(m_cr, font.pixelSize());
        cairo_show_glyphs(m_cr, shown.data(), static_cast<int>(shown.size()));
        return;
    }
    // No font file to embed: the glyphs' outlines still draw the text.
    QPainterPath outlines;
    for (qsizetype i = 0; i < count; ++i) {
        outlines.addPath(font.pathForGlyph(indexes[i]).translated(origin + positions[i]));
    }
    AddPath(outlines);
    // Winding keeps letters solid where their contours overlap.
    cairo_set_fill_rule(m_cr, CAIRO_FILL_RULE_WINDING);
    cairo_fill(m_cr);
}

void PdfPaintEngine::DrawGlyphs(const QPainter& painter, const QPointF& baseline, const QGlyphRun& glyphs) {
    if (m_cr == nullptr) {
        return;
    }
    const QRawFont font = glyphs.rawFont();
    // Gathered glyphs are shown later without a clip, so under a clip the face is left null and
    // the run is drawn at once, as it is for a font without a usable face.
    cairo_font_face_t* face = painter.hasClipping() ? nullptr : FaceFor(font);
    if (face == nullptr) {
        FlushGlyphs();
        cairo_save(m_cr);
        SyncFrom(painter);
        ShowGlyphs(baseline, glyphs, painter.pen().color());
        cairo_restore(m_cr);
        return;
    }
    const QTransform transform = painter.combinedTransform();
    const QColor colour = painter.pen().color();
    // Runs join as long as face, size, colour and transform agree; the baseline may differ, as
    // each glyph carries its full position. Many short texts so become one cairo call.
    if (!m_pending.glyphs.empty() && (m_pending.face != face || m_pending.size != font.pixelSize() ||
                                      m_pending.colour != colour || m_pending.transform != transform)) {
        FlushGlyphs();
    }
    m_pending.face = face;
    m_pending.size = font.pixelSize();
    m_pending.colour = colour;
    m_pending.transform = transform;
    AppendGlyphs(m_pending.glyphs, baseline, glyphs.glyphIndexes(), glyphs.positions());
}

void PdfPaintEngine::FlushGlyphs() {
    if (m_pending.glyphs.empty() || m_cr == nullptr) {
        return;
    }
    cairo_save(m_cr);
    // The painter may have moved on since, so the transform recorded with the glyphs is used. The
    // save and restore leave the engine's own matrix and clip as they were.
    ApplyTransform(m_pending.transform);
    cairo_reset_clip(m_cr);
    SetColour(m_pending.colour);
    cairo_set_font_face(m_cr, m_pending.face);
    cairo_set_font_size(m_cr, m_pending.size);
    cairo_show_glyphs(m_cr, m_pending.glyphs.data(), static_cast<int>(m_pending.glyphs.size()));
    cairo_restore(m_cr);
    // Emptying the list is enough: DrawGlyphs sets the other fields again before it adds a glyph.
    m_pending.glyphs.clear();
}

void PdfPaintEngine::drawTextItem(const QPointF& p, const QTextItem& textItem) {
    if (m_cr == nullptr) {
        return;
    }
    const QString text = textItem.text();
    if (text.isEmpty()) {
        // Glyphs without their characters (QPainter::drawGlyphRun): drawn as outlines.
        QPaintEngine::drawTextItem(p, textItem);
        return;
    }
    Sync();
    const QFont font = textItem.font();
    // Font and text together decide the shaping; position and colour do not, so a text repeated
    // elsewhere or in another colour reuses its glyphs.
    const QString key = font.key() + u'\n' + text;
    auto found = m_shaped.find(key);
    if (found == m_shaped.end()) {
        if (m_shaped.size() >= MaxShapedTexts) {
            m_shaped.clear();
        }
        // Shaped against the document, so the positions are in its 1200 dpi pixels. The iterator
        // is taken from the insertion, as clearing the cache makes the earlier one invalid.
        found = m_shaped.insert(key, ShapeLine(text, font, &m_document).runs);
    }
    for (const QGlyphRun& run : *found) {
        // The kept positions count from the start of the line, so adding p puts the run in place.
        ShowGlyphs(p, run, m_pen.color());
    }
}
