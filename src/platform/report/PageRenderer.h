#pragma once

#include <QFont>
#include <QHash>
#include <QImage>
#include <QString>
#include <list>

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
        bool bold;
        bool italic;
        bool operator==(const FontKey& other) const = default;
    };
    friend size_t qHash(const FontKey& key, size_t seed) noexcept;

    struct FontEntry {
        Drawing drawing = Drawing::Text;
        QFont font;
        double ascent = 0.0;
        double descent = 0.0;
    };

    struct ScaledPicture {
        qint64 cacheKey;
        QSize size;
        QImage image;
    };

    const FontEntry& Font(const ReportObject& object, double pixelsPerPoint, const QPainter& painter);
    void DrawText(const ReportObject& object, const QRectF& box, double pixelsPerPoint, QPainter& painter);
    static void DrawMarks(const QString& text, const QRectF& box, double em, QPainter& painter);
    static void DrawBars(const QString& text, const QRectF& box, double em, QPainter& painter);
    void DrawPicture(const ReportObject& object, const QRectF& box, QPainter& painter);

    QHash<FontKey, FontEntry> m_fonts;
    std::list<ScaledPicture> m_scaled; // most recently used first; raster devices only
};
