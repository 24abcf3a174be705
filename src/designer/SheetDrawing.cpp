#include "designer/SheetDrawing.h"

#include "platform/forms/Program.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr std::array<QRgb, 10> Palette = {
    qRgb(192, 192, 128), qRgb(192, 0, 128), qRgb(128, 128, 0), qRgb(255, 0, 0),   qRgb(0, 255, 0),
    qRgb(0, 0, 255),     qRgb(0, 192, 255), qRgb(0, 0, 0),     qRgb(255, 0, 128), qRgb(0, 128, 0),
};

// Twips on the surface to its pixels, as the window's geometry converts them.
int Px(std::int64_t twips) {
    return static_cast<int>(twips >= 0 ? (twips * 2 + Forms::TwipsPerPixel) / (2 * Forms::TwipsPerPixel)
                                       : -((-twips * 2 + Forms::TwipsPerPixel) / (2 * Forms::TwipsPerPixel)));
}

// Fills the pixels x0 <= x < x1, y0 <= y < y1 that lie on the image. A line from one point to
// another covers its first point and stops short of its last, so a line of 90 twips is six
// pixels long.
void Fill(QImage& image, int x0, int x1, int y0, int y1, QRgb colour) {
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, image.width());
    y1 = std::min(y1, image.height());
    if (x0 >= x1) {
        return;
    }
    for (int y = y0; y < y1; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        std::fill(line + x0, line + x1, colour);
    }
}

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

// The grid steps first..last (1-based) whose cells reach onto 0..extent twips of the surface.
// Cells further out draw nothing, so a region of thousands of rows costs no more than the
// rows that can be seen.
std::pair<std::int64_t, std::int64_t> VisibleSteps(std::int64_t first, std::int64_t last, int origin,
                                                   const DrawingConstants& k, std::int64_t extent) {
    if (k.DrawingPitch <= 0) {
        return {first, std::min(last, first + extent)};
    }
    const std::int64_t lo = 1 + FloorDiv(-k.DrawingCellSize - origin + k.DrawingPitch - 1, k.DrawingPitch);
    const std::int64_t hi = 1 + FloorDiv(extent - origin, k.DrawingPitch);
    return {std::max(first, lo), std::min(last, hi)};
}

} // namespace

QColor RegionColor(int region) {
    const int index = ((region % 10) + 10) % 10;
    return QColor(Palette[static_cast<std::size_t>(index)]);
}

void DrawSheetPreview(QImage& surface, const Module1::SheetMap& map, const DrawingConstants& k,
                      RegionBoxArray& boxes) {
    boxes.fill(RegionBox{});
    const bool canDraw =
        surface.format() == QImage::Format_RGB32 || surface.format() == QImage::Format_ARGB32;
    const std::int64_t widthTwips = std::int64_t(surface.width()) * Forms::TwipsPerPixel;
    const std::int64_t heightTwips = std::int64_t(surface.height()) * Forms::TwipsPerPixel;
    const int regionCount = std::clamp<int>(map.FmtRegionCount, 0, Module1::SheetMap::MaxRegions);

    for (int n = 1; n <= regionCount; ++n) {
        const std::size_t i = static_cast<std::size_t>(n);
        const std::int64_t rowFrom = map.FmtRowFrom[i], rowTo = map.FmtRowTo[i];
        const std::int64_t colFrom = map.FmtColFrom[i], colTo = map.FmtColTo[i];
        if (rowFrom > rowTo || colFrom > colTo) {
            continue; // no cells: the box stays empty
        }
        // The box grows with every cell; its extremes are those of the first and last cells.
        RegionBox& box = boxes[i];
        box.left = static_cast<int>(
            std::min<std::int64_t>(box.left, k.DrawingOriginX + k.DrawingPitch * (colFrom - 1)));
        box.right = static_cast<int>(std::max<std::int64_t>(
            box.right, k.DrawingOriginX + k.DrawingPitch * (colTo - 1) + k.DrawingCellSize));
        box.top = static_cast<int>(
            std::min<std::int64_t>(box.top, k.DrawingOriginY + k.DrawingPitch * (rowFrom - 1)));
        box.bottom = static_cast<int>(std::max<std::int64_t>(
            box.bottom, k.DrawingOriginY + k.DrawingPitch * (rowTo - 1) + k.DrawingCellSize));
        if (!canDraw) {
            continue;
        }

        const QRgb colour = Palette[i % 10];
        const auto [r0, r1] = VisibleSteps(rowFrom, rowTo, k.DrawingOriginY, k, heightTwips);
        const auto [c0, c1] = VisibleSteps(colFrom, colTo, k.DrawingOriginX, k, widthTwips);
        for (std::int64_t r = r0; r <= r1; ++r) {
            const std::int64_t y = k.DrawingOriginY + k.DrawingPitch * (r - 1);
            for (std::int64_t c = c0; c <= c1; ++c) {
                const std::int64_t x = k.DrawingOriginX + k.DrawingPitch * (c - 1);
                const int px = Px(x), py = Px(y);
                const int pInnerX = Px(x + k.DrawingInnerOffset), pInnerY = Px(y + k.DrawingInnerOffset);
                const int pEndX = Px(x + k.DrawingCellSize), pEndY = Px(y + k.DrawingCellSize);
                Fill(surface, px, px + 1, py, pEndY, colour);           // left side
                Fill(surface, pInnerX, pInnerX + 1, py, pEndY, colour); // right side
                Fill(surface, px, pEndX, py, py + 1, colour);           // top side
                Fill(surface, px, pEndX, pInnerY, pInnerY + 1, colour); // bottom side
            }
        }
    }

    if (!canDraw) {
        return;
    }
    // The timing marks go over the regions, level with grid rows 1, 2, ... left of column 1.
    const auto [t0, t1] = VisibleSteps(1, map.FmtTimingMarkCount, k.DrawingOriginY, k, heightTwips);
    for (std::int64_t i = t0; i <= t1; ++i) {
        const std::int64_t t = k.DrawingOriginY + k.DrawingPitch * (i - 1);
        Fill(surface, Px(0), Px(k.DrawingCellSize), Px(t), Px(t + k.DrawingCellSize - 50), qRgb(0, 0, 0));
    }
}

int RegionAt(const RegionBoxArray& boxes, int regionCount, int x, int y) {
    const int last = std::clamp(regionCount, 0, Module1::SheetMap::MaxRegions);
    for (int n = 1; n <= last; ++n) {
        if (boxes[static_cast<std::size_t>(n)].Holds(x, y)) {
            return n;
        }
    }
    return 0;
}
