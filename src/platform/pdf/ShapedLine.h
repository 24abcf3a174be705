#pragma once

#include <QGlyphRun>
#include <QList>
#include <QString>

class QFont;
class QPaintDevice;

// A text laid out on one line for a font and device: its glyph runs, the baseline at y = 0 and
// the first glyph's origin at x = 0, and its advance in device pixels. Without a device the font
// is taken as already made for one (QFont(font, device)).
struct ShapedLine {
    QList<QGlyphRun> runs;
    double advance = 0.0;
};

ShapedLine ShapeLine(const QString& text, const QFont& font, const QPaintDevice* device);
