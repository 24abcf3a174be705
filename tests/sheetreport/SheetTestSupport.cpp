/*
 * Builds the print-job state the sheet tests start from and measures darkness in a rendered page.
 */
#include "SheetTestSupport.h"

#include "shell/Module1.h"

#include <cmath>

void StartEmptyPrintJob() {
    // The state is shared by the whole program, so it is reset before the start values go in.
    Module1::ResetState();
    Module1::PrintJobState& state = Module1::State();
    state.SheetMap.FmtHeaderDirection = QStringLiteral("D");
    state.LeftOffsetTwips = 0.0;
    state.TopOffsetTwips = 0.0;
    // The print job's form of the field table: every cell 0, codings end at the first 0.
    for (int row = 1; row <= 40; ++row) {
        for (Variant& cell : state.FieldTable[row]) {
            cell = 0;
        }
    }
}

int AddSheetRegion(const QString& kind, int rowFrom, int colFrom, const QString& characters,
                   const QString& length, const QString& flags) {
    Module1::SheetMap& map = Module1::State().SheetMap;
    // Counted up first, so regions are numbered from 1 and 0 is free to mean no region.
    const int k = ++map.FmtRegionCount;
    map.FmtKind[k] = kind;
    map.FmtRowFrom[k] = static_cast<std::int16_t>(rowFrom);
    map.FmtColFrom[k] = static_cast<std::int16_t>(colFrom);
    map.FmtCharacters[k] = characters;
    map.FmtFlags[k] = flags;
    map.FmtLength[k] = length;
    return k;
}

QPointF BubbleCentre(int column, int row, double pixelsPerTwip) {
    // Column 6, row 16 gives 1056 and 3960 twips, which at 300 dpi is pixel 220, 825.
    return {(240.0 * column - 384) * pixelsPerTwip, (240.0 * row + 120) * pixelsPerTwip};
}

bool Dark(const QImage& page, int x, int y) {
    return qGray(page.pixel(x, y)) < 128;
}

double DarkShare(const QImage& page, const QPointF& centre, double radius) {
    int dark = 0;
    int all = 0;
    for (int y = int(centre.y() - radius); y <= int(centre.y() + radius); ++y) {
        for (int x = int(centre.x() - radius); x <= int(centre.x() + radius); ++x) {
            // A pixel counts when its middle, 0.5 in from its corner, is inside the circle. The
            // circle must lie on the page and hold at least one such middle, as their number is
            // the divisor.
            if (std::hypot(x + 0.5 - centre.x(), y + 0.5 - centre.y()) <= radius) {
                ++all;
                dark += Dark(page, x, y);
            }
        }
    }
    return double(dark) / all;
}
