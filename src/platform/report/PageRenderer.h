#pragma once

#include "platform/pdf/ShapedLine.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPainterPath>
#include <QString>
#include <list>
#include <optional>

class QPainter;
class QRectF;
class Report;
class ReportObject;

// The one painter of report pages: every visible object of every visible section, in device
// coordinates computed here (the painter is never scaled, since a scaled painter also scales
// font sizes). Keeps the fonts, their metrics and scaled pictures it has made, because a page
// draws hundreds of objects in a handful of fonts.
class PageRenderer {
public:
    void Paint(const Report& report, QPainter& painter, const QRectF& pageRect);

private:
    enum class Drawing { Text, Marks, Bars };

    struct FontKey {
        QString name;
        qint64 milliPoints; // the QFont's point size for the device, in thousandths
        int dpi;            // the device's: a font and its metrics are made for one resolution
        bool bold;
        bool italic;
        bool operator==(const FontKey& other) const = default;
    };
    friend size_t qHash(const FontKey& key, size_t seed) noexcept;

    struct FontEntry {
        Drawing drawing = Drawing::Text;
        QFont font;
        std::optional<QFontMetricsF> metrics; // for the device the font was made for
        double ascent = 0.0;
        double descent = 0.0;
        double maxWidth = 0.0;
        // Shaped once per text: a sheet measures a field to see whether it must be cut and then
        // draws it, and draws the same one-character boxes on every page.
        QHash<QString, ShapedLine> shaped;
    };

    struct ScaledPicture {
        qint64 cacheKey;
        QSize size;
        QImage image;
    };

    FontEntry& Font(const ReportObject& object, double pixelsPerPoint, const QPainter& painter);
    const ShapedLine& Shaped(FontEntry& entry, const QString& text);
    bool Overflows(FontEntry& entry, const QString& text, const QRectF& box, double em);
    void DrawText(const ReportObject& object, const QString& text, const QRectF& box, double pixelsPerPoint,
                  QPainter& painter);
    void DrawMarks(const QString& text, const QRectF& box, double em, QPainter& painter);
    // Marks are gathered into one path per shape and filled together: one fill per page instead
    // of hundreds keeps a PDF page small. Flushed before anything that could cover them.
    void FlushMarks(QPainter& painter);
    static void DrawBars(const QString& text, const QRectF& box, double em, QPainter& painter);
    void DrawPicture(const ReportObject& object, const QRectF& box, QPainter& painter);

    QHash<FontKey, FontEntry> m_fonts;
    qsizetype m_shapedCount = 0; // over all fonts; the texts of a long job are let go now and then
    QPainterPath m_circles;      // dots, all of m_circleDiameter
    double m_circleDiameter = 0.0;
    QPainterPath m_squares;
    std::list<ScaledPicture> m_scaled; // most recently used first; raster devices only
};
