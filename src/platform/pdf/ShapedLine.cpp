/*
 * Shapes a text with QTextLayout as one unwrapped line and returns its glyph runs shifted so that
 * a caller only has to add the position of the baseline.
 */
#include "platform/pdf/ShapedLine.h"

#include <QTextLayout>

ShapedLine ShapeLine(const QString& text, const QFont& font, const QPaintDevice* device) {
    QTextLayout layout(text, font, device);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    ShapedLine shaped;
    if (!line.isValid()) {
        return shaped;
    }
    shaped.advance = line.horizontalAdvance();
    for (QGlyphRun run : line.glyphRuns()) {
        QList<QPointF> positions = run.positions();
        for (QPointF& position : positions) {
            // Qt measures y from the line's top, where the baseline lies at the ascent: 12 - 12 =
            // 0.
            position.ry() -= line.ascent();
        }
        run.setPositions(positions);
        shaped.runs.append(run);
    }
    return shaped;
}
