#pragma once

#include "shell/Module1.h"

#include <QColor>
#include <QImage>
#include <array>
#include <cstdint>

// The Step 1 drawing of a sheet map: the grid cells of every region in the region's colour and
// the timing marks, at 105 twips per grid step, with the box each region covers kept for picking
// regions with the mouse. All positions are twips on the drawing surface.

struct DrawingConstants {
    std::int16_t DrawingOriginX = 120;    // left edge of grid column 1
    std::int16_t DrawingOriginY = 180;    // top edge of grid row 1
    std::int16_t DrawingInnerOffset = 75; // a cell's second vertical and horizontal line
    std::int16_t DrawingCellSize = 90;    // length of a cell's lines; a cell's extent for picking
    std::int16_t DrawingPitch = 105;      // distance between neighbouring rows and columns
};

// The part of the surface one region covers. The empty box holds no point.
struct RegionBox {
    int left = 9999;
    int right = 0;
    int top = 9999;
    int bottom = 0;

    bool Holds(int x, int y) const { return left <= x && x <= right && top <= y && y <= bottom; }
    bool operator==(const RegionBox&) const = default;
};

using RegionBoxArray = Module1::SheetMap::PerRegion<RegionBox>;

// The colour of a region: ten colours by region number modulo 10.
QColor RegionColor(int region);

// Draws the regions 1 to FmtRegionCount and the timing marks onto the image, which is the
// surface at one pixel per 15 twips, and sets every region's box (regions not drawn get the
// empty box). Does not clear the image first. Nothing outside the image is drawn.
void DrawSheetPreview(QImage& surface, const Module1::SheetMap& map, const DrawingConstants& constants,
                      RegionBoxArray& boxes);

// The first region of 1 to FmtRegionCount whose box holds the point, or 0 for none.
int RegionAt(const RegionBoxArray& boxes, int regionCount, int x, int y);
