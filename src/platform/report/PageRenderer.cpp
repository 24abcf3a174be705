#include "platform/report/PageRenderer.h"

#include "platform/basic/AnsiCodePage.h"
#include "platform/basic/TextCase.h"
#include "platform/pdf/PdfDocument.h"
#include "platform/pdf/ShapedLine.h"
#include "platform/report/Report.h"
#include "platform/report/SymbolGlyphs.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <cmath>

namespace {

constexpr double TwipsPerPoint = 20.0;
constexpr qint64 MaxScaledBytes = 64LL * 1024 * 1024;
constexpr qsizetype MaxShapedTexts = 8192;

// The fonts the sheets name, with the metric twins that stand in for them here.
QStringList FamiliesFor(const QString& name) {
    if (SameText(name, QStringLiteral("Arial"))) {
        return {name, QStringLiteral("Liberation Sans")};
    }
    if (SameText(name, QStringLiteral("Courier New"))) {
        return {name, QStringLiteral("Liberation Mono")};
    }
    if (SameText(name, QStringLiteral("Times New Roman"))) {
        return {name, QStringLiteral("Liberation Serif")};
    }
    return {name};
}

bool IsRaster(const QPainter& painter) {
    const int type = painter.device()->devType();
    return type == QInternal::Image || type == QInternal::Pixmap || type == QInternal::Widget;
}

// Our own PDF writer takes shaped glyphs and a JPEG's bytes past QPainter.
PdfDocument* PdfOf(const QPainter& painter) {
    return dynamic_cast<PdfDocument*>(painter.device());
}

} // namespace

size_t qHash(const PageRenderer::FontKey& key, size_t seed) noexcept {
    return qHashMulti(seed, key.name, key.milliPoints, key.bold, key.italic);
}

void PageRenderer::Paint(const Report& report, QPainter& painter, const QRectF& pageRect) {
    if (pageRect.isEmpty()) {
        return;
    }
    // The long side is the paper's height in portrait and its width in landscape, so a twip is
    // a true twip on paper either way.
    const double scale = std::max(pageRect.width(), pageRect.height()) / Report::PaperHeightTwips;
    const double pixelsPerPoint = scale * TwipsPerPoint;

    // Winding, so that overlapping marks stay black where they overlap.
    m_circles.setFillRule(Qt::WindingFill);
    m_squares.setFillRule(Qt::WindingFill);
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);

    double sectionTop = 0.0;
    for (int s = 1; s <= report.SectionCount(); ++s) {
        const ReportSection& section = *report.Section(s);
        if (section.Suppress()) {
            continue;
        }
        for (int o = 1; o <= section.ObjectCount(); ++o) {
            const ReportObject& object = *section.Object(o);
            if (object.Suppress() || object.Width() <= 0 || object.Height() <= 0) {
                continue;
            }
            const QRectF box(pageRect.left() + object.Left() * scale,
                             pageRect.top() + (sectionTop + object.Top()) * scale, object.Width() * scale,
                             object.Height() * scale);
            if (object.Kind() == ObjectKind::Picture) {
                FlushMarks(painter);
                DrawPicture(object, box, painter);
            } else {
                DrawText(object, report.Value(object), box, pixelsPerPoint, painter);
            }
        }
        sectionTop += section.Height();
    }
    FlushMarks(painter);
    painter.restore();
}

PageRenderer::FontEntry& PageRenderer::Font(const ReportObject& object, double pixelsPerPoint,
                                            const QPainter& painter) {
    const ReportFont& font = object.Font();
    // QFont takes whole pixels only, too coarse for a small preview; a point size corrected
    // for the device's own resolution keeps the fraction.
    const double devicePoints = font.Size() * pixelsPerPoint * 72.0 / painter.device()->logicalDpiY();
    const FontKey key{font.Name(), std::llround(devicePoints * 1000.0), font.Bold(), font.Italic()};
    auto found = m_fonts.find(key);
    if (found != m_fonts.end()) {
        return *found;
    }
    FontEntry entry;
    if (SameText(font.Name(), QStringLiteral("Wingdings"))) {
        entry.drawing = Drawing::Marks;
    } else if (SameText(font.Name(), QStringLiteral("Code 128"))) {
        entry.drawing = Drawing::Bars;
    } else {
        entry.font.setFamilies(FamiliesFor(font.Name()));
        entry.font.setPointSizeF(devicePoints);
        entry.font.setBold(font.Bold());
        entry.font.setItalic(font.Italic());
        entry.font.setHintingPreference(QFont::PreferNoHinting);
        const QFontMetricsF metrics(entry.font, painter.device());
        entry.metrics = metrics;
        entry.ascent = metrics.ascent();
        entry.descent = metrics.descent();
        entry.maxWidth = metrics.maxWidth();
    }
    return *m_fonts.insert(key, entry);
}

const ShapedLine& PageRenderer::Shaped(FontEntry& entry, const QString& text, const QPainter& painter) {
    auto found = entry.shaped.find(text);
    if (found != entry.shaped.end()) {
        return *found;
    }
    if (m_shapedCount >= MaxShapedTexts) {
        for (FontEntry& font : m_fonts) {
            font.shaped.clear();
        }
        m_shapedCount = 0;
    }
    ++m_shapedCount;
    return *entry.shaped.insert(text, ShapeLine(text, entry.font, painter.device()));
}

bool PageRenderer::Overflows(FontEntry& entry, const QString& text, const QRectF& box, double em,
                             const QPainter& painter) {
    // The sheet's fields are as high as 10-point Arial's line less a twip or two: a cut through
    // the lowest pixel of a descender is not worth a clip on every field of every page.
    const double slack = 0.05 * em;
    if (text.size() == 1) {
        // A written character: its own ink decides, which needs no text shaping.
        const QRectF ink = entry.metrics->boundingRect(text[0]);
        return entry.ascent + ink.bottom() > box.height() + slack ||
               std::max(ink.right(), entry.metrics->horizontalAdvance(text[0])) > box.width();
    }
    if (entry.ascent + entry.descent > box.height() + slack) {
        return true;
    }
    // Skip the measure when even the widest characters would fit.
    return text.size() * entry.maxWidth > box.width() && Shaped(entry, text, painter).advance > box.width();
}

void PageRenderer::DrawText(const ReportObject& object, const QString& text, const QRectF& box,
                            double pixelsPerPoint, QPainter& painter) {
    if (text.isEmpty() || object.Font().Size() <= 0) {
        return;
    }
    FontEntry& entry = Font(object, pixelsPerPoint, painter);
    const double em = object.Font().Size() * pixelsPerPoint;
    switch (entry.drawing) {
    case Drawing::Marks:
        DrawMarks(text, box, em, painter);
        return;
    case Drawing::Bars:
        DrawBars(text, box, em, painter);
        return;
    case Drawing::Text:
        break;
    }
    painter.setPen(Qt::black);
    const bool overflows = Overflows(entry, text, box, em, painter);
    if (overflows) {
        painter.save();
        painter.setClipRect(box, Qt::IntersectClip);
    }
    const QPointF baseline(box.left(), box.top() + entry.ascent);
    PdfDocument* pdf = PdfOf(painter);
    for (const QGlyphRun& run : Shaped(entry, text, painter).runs) {
        if (pdf != nullptr) {
            pdf->DrawGlyphs(painter, baseline, run);
        } else {
            painter.drawGlyphRun(baseline, run);
        }
    }
    if (overflows) {
        painter.restore();
    }
    painter.setPen(Qt::NoPen);
}

void PageRenderer::DrawMarks(const QString& text, const QRectF& box, double em, QPainter& painter) {
    double x = box.left();
    for (const QChar c : text) {
        const SymbolGlyphs::Mark* mark = nullptr;
        for (const SymbolGlyphs::Mark& candidate : SymbolGlyphs::WingdingsMarks) {
            if (c == QChar::fromLatin1(candidate.character)) {
                mark = &candidate;
            }
        }
        if (mark == nullptr) {
            x += SymbolGlyphs::WingdingsOtherAdvance * em;
            continue;
        }
        const double size = mark->size * em;
        const QRectF shape(x + mark->centreX * em - size / 2, box.top() + mark->centreY * em - size / 2, size,
                           size);
        if (box.contains(shape)) {
            if (mark->round) {
                // A dot: a stroke of (nearly) no length with round caps, as wide as the circle: it paints
                // the same disc as an ellipse, in a twentieth of the bytes of four Bézier
                // curves in a PDF.
                if (!m_circles.isEmpty() && size != m_circleDiameter) {
                    FlushMarks(painter);
                }
                // Qt drops a stroke of no length, so the dot is a thousandth of its size long.
                m_circles.moveTo(shape.center());
                m_circles.lineTo(shape.center() + QPointF(size / 1000, 0));
                m_circleDiameter = size;
            } else {
                m_squares.addRect(shape);
            }
        } else {
            // Cut at the box: drawn on its own, in order.
            FlushMarks(painter);
            painter.save();
            painter.setClipRect(box, Qt::IntersectClip);
            if (mark->round) {
                painter.drawEllipse(shape);
            } else {
                painter.drawRect(shape);
            }
            painter.restore();
        }
        x += mark->advance * em;
    }
}

void PageRenderer::FlushMarks(QPainter& painter) {
    if (!m_circles.isEmpty()) {
        painter.strokePath(m_circles, QPen(Qt::black, m_circleDiameter, Qt::SolidLine, Qt::RoundCap));
        m_circles.clear();
    }
    if (!m_squares.isEmpty()) {
        painter.fillPath(m_squares, Qt::black);
        m_squares.clear();
    }
}

void PageRenderer::DrawBars(const QString& text, const QRectF& box, double em, QPainter& painter) {
    int modules = 2 * SymbolGlyphs::Code128QuietZone;
    for (const QChar c : text) {
        const int value = SymbolGlyphs::Code128Value(Windows1254Code(c));
        modules += value == 106 ? 13 : SymbolGlyphs::Code128SymbolModules;
    }
    const bool raster = IsRaster(painter);
    const double module = SymbolGlyphs::Code128ModuleWidth(em, box.width(), modules, raster);
    double x = box.left();
    if (raster && module < 8.0) {
        x = std::round(x); // whole-pixel modules start on a pixel's edge
    }
    const double top = box.top() + SymbolGlyphs::Code128BarTop * em;
    const double height = (SymbolGlyphs::Code128BarBottom - SymbolGlyphs::Code128BarTop) * em;

    const bool clipped =
        modules * module > box.width() + 0.5 || SymbolGlyphs::Code128BarBottom * em > box.height();
    painter.save();
    if (clipped) {
        painter.setClipRect(box, Qt::IntersectClip);
    }
    if (raster) {
        painter.setRenderHint(QPainter::Antialiasing, false);
    }
    x += SymbolGlyphs::Code128QuietZone * module;
    // One fill for all the bars: a PDF then holds one path, not a fill per bar.
    QList<QRectF> bars;
    for (const QChar c : text) {
        const int value = SymbolGlyphs::Code128Value(Windows1254Code(c));
        if (value < 0) {
            x += SymbolGlyphs::Code128SymbolModules * module;
            continue;
        }
        bool bar = true;
        for (const char* width = SymbolGlyphs::Code128Patterns[static_cast<std::size_t>(value)];
             *width != '\0'; ++width) {
            const double w = (*width - '0') * module;
            if (bar) {
                bars.append(QRectF(x, top, w, height));
            }
            x += w;
            bar = !bar;
        }
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawRects(bars.constData(), static_cast<int>(bars.size()));
    painter.restore();
}

void PageRenderer::DrawPicture(const ReportObject& object, const QRectF& box, QPainter& painter) {
    const Picture& picture = object.CurrentPicture();
    if (picture.IsNull()) {
        return;
    }
    if (PdfDocument* pdf = PdfOf(painter); pdf != nullptr && !picture.Jpeg().isEmpty()) {
        pdf->DrawJpeg(painter, box, picture.Jpeg(), QSize(picture.Width(), picture.Height()));
        return;
    }
    const QImage& image = picture.Image();
    if (image.isNull()) {
        return;
    }
    if (!IsRaster(painter)) {
        // A vector device stores the image itself once per cacheKey and scales it there.
        painter.drawImage(box, image);
        return;
    }
    // Bitmaps get the picture scaled once per size rather than on every page.
    const QRect target = box.toAlignedRect();
    if (target.isEmpty()) {
        return;
    }
    const qint64 key = image.cacheKey();
    auto it = m_scaled.begin();
    while (it != m_scaled.end() && !(it->cacheKey == key && it->size == target.size())) {
        ++it;
    }
    if (it == m_scaled.end()) {
        m_scaled.push_front(
            ScaledPicture{key, target.size(),
                          image.scaled(target.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)});
        qint64 bytes = 0;
        for (auto kept = m_scaled.begin(); kept != m_scaled.end();) {
            bytes += kept->image.sizeInBytes();
            if (kept != m_scaled.begin() && bytes > MaxScaledBytes) {
                kept = m_scaled.erase(kept);
            } else {
                ++kept;
            }
        }
    } else if (it != m_scaled.begin()) {
        m_scaled.splice(m_scaled.begin(), m_scaled, it);
    }
    painter.drawImage(target.topLeft(), m_scaled.front().image);
}
