/*
 * Draws a formatted sheet into a 300 dpi image and reads the pixels back, to show that marks land
 * on the bubbles as filled discs. Two regions of different kinds are coded and the page is
 * rendered; then the bubbles of both grids are listed, along with those the values should fill.
 * Each bubble is measured with DarkShare, and the area around each grid is searched for dark
 * pixels elsewhere.
 */
#include "SheetFormatFixture.h"
#include "SheetTestSupport.h"

#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <cmath>
#include <vector>

namespace {

using namespace Fields;

constexpr double Dpi = 300;
// An inch is 1440 twips, so a grid cell of 240 twips is 50 pixels.
constexpr double PixelsPerTwip = Dpi / 1440;

QPointF BubbleCentre(int column, int row) {
    // The :: is needed, because this overload hides the global one that takes the scale as a third
    // argument.
    return ::BubbleCentre(column, row, PixelsPerTwip);
}

struct Bubble {
    int column, row;
    bool operator==(const Bubble&) const = default;
};

TEST_F(SheetFormatTest, ARenderedSheetHasFilledCirclesOnTheBubblesOfItsValuesAndNowhereElse) {
    // "407" down the digit rows of a "D" region; "EB" across the letter columns of a "Y" one.
    const int d = AddRegion(QStringLiteral("D"), 10, 5, QStringLiteral("0123456789"), 3);
    const int y = AddRegion(QStringLiteral("Y"), 20, 20, QStringLiteral("ABCDE"), 2);
    // Written characters are off, since their strokes would count as stray dark pixels.
    AddCoding(Numara, d, QStringLiteral("0"));
    AddCoding(Ad, y, QStringLiteral("0"));
    // As the preview leaves a layout without text windows and photo area.
    for (int i = 1; i <= m_detail->ObjectCount(); ++i) {
        ReportObject* object = m_detail->Object(i);
        if (object->Name().startsWith(QStringLiteral("Field")) ||
            object->Name() == QStringLiteral("Picture8")) {
            object->SetSuppress(true);
        }
    }
    Bind({Row({{Numara, QStringLiteral("407")}, {Ad, QStringLiteral("EB")}})});

    QImage page(int(std::round(11906 * PixelsPerTwip)), int(std::round(16838 * PixelsPerTwip)),
                QImage::Format_RGB32);
    // A new QImage has undefined pixels; unfilled, bare paper could read as dark.
    page.fill(Qt::white);
    QPainter painter(&page);
    m_report->RenderPage(0, painter, QRectF(0, 0, page.width(), page.height()));
    painter.end();

    struct Grid {
        std::vector<Bubble> all;
        std::vector<Bubble> filled;
    };
    Grid grids[2];
    // "D": position j is grid column 5 + j, bubble p grid row 10 + p + 1.
    for (int j = 1; j <= 3; ++j) {
        for (int p = 1; p <= 10; ++p) {
            grids[0].all.push_back({5 + j, 10 + p + 1});
        }
    }
    // 4, 0 and 7 are the 5th, 1st and 8th of the digits, giving rows 16, 12 and 19.
    grids[0].filled = {{6, 10 + 5 + 1}, {7, 10 + 1 + 1}, {8, 10 + 8 + 1}};
    // "Y": position j is grid row 20 + j + 1, bubble p grid column 20 + p.
    for (int j = 1; j <= 2; ++j) {
        for (int p = 1; p <= 5; ++p) {
            grids[1].all.push_back({20 + p, 20 + j + 1});
        }
    }
    grids[1].filled = {{25, 22}, {22, 23}};

    const double discRadius = 80 * PixelsPerTwip; // a printed bubble's middle
    const double halfCell = 120 * PixelsPerTwip;
    for (const Grid& grid : grids) {
        for (const Bubble& bubble : grid.all) {
            const bool filled =
                std::find(grid.filled.begin(), grid.filled.end(), bubble) != grid.filled.end();
            // An empty bubble must have nothing drawn on it, hence exactly 0, while a filled one
            // may lose a little at the disc's edge.
            const double share = DarkShare(page, BubbleCentre(bubble.column, bubble.row), discRadius);
            if (filled) {
                EXPECT_GT(share, 0.95) << bubble.column << "," << bubble.row;
            } else {
                EXPECT_EQ(share, 0.0) << bubble.column << "," << bubble.row;
            }
        }
        // Every dark pixel over the region lies in the cell of a filled bubble.
        QRectF area;
        for (const Bubble& bubble : grid.all) {
            const QPointF centre = BubbleCentre(bubble.column, bubble.row);
            // Reaches half a cell beyond the outer cells, to catch a mark that slipped off the
            // grid. Uniting with a null QRectF gives the other rectangle, so the first bubble
            // starts the area.
            area |= QRectF(centre - QPointF(2 * halfCell, 2 * halfCell),
                           centre + QPointF(2 * halfCell, 2 * halfCell));
        }
        int stray = 0;
        for (int py = int(area.top()); py <= int(area.bottom()); ++py) {
            for (int px = int(area.left()); px <= int(area.right()); ++px) {
                if (!Dark(page, px, py)) {
                    continue;
                }
                bool inCell = false;
                for (const Bubble& bubble : grid.filled) {
                    const QPointF centre = BubbleCentre(bubble.column, bubble.row);
                    inCell |= std::abs(px + 0.5 - centre.x()) <= halfCell &&
                              std::abs(py + 0.5 - centre.y()) <= halfCell;
                }
                stray += !inCell;
            }
        }
        EXPECT_EQ(stray, 0);
    }
}

} // namespace
