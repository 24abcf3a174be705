// The drawing of a sheet map in the Step 1 window, the region under the pointer and the
// picking of regions into the coding rows.

#include "Step1WindowFixture.h"

#include "FileDialogAnswers.h"

#include <QMap>
#include <algorithm>
#include <cmath>

#include "designer/SheetDrawing.h"

namespace {

const QColor White(255, 255, 255);
const QColor Black(0, 0, 0);

// One region line: rows, columns, kind D.
QByteArray Region(int rowFrom, int rowTo, int colFrom, int colTo) {
    // Region(5, 14, 3, 12) gives 5=14=3=12=0=D=0123456789=00= and a line end. The region's number
    // is not in the line: it comes from the line's place after the header.
    return QString(QStringLiteral("%1=%2=%3=%4=0=D=0123456789=00=\r\n"))
        .arg(rowFrom)
        .arg(rowTo)
        .arg(colFrom)
        .arg(colTo)
        .toLatin1();
}

QByteArray Header(int timingMarks) {
    return QString(QStringLiteral("%1=0=0=D=\r\n")).arg(timingMarks).toLatin1();
}

// Tests compare this image whole with the window's drawing, and QImage equality covers size and
// format too, so both must match those of Picture1. A new QImage holds undefined pixels until it
// is filled.
QImage BlankSurface() {
    QImage image(Forms::TwipsToPixels(5440), Forms::TwipsToPixels(7693), QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// Regions are numbered from 1, so the only one sits at index 1 and its box comes back in boxes[1].
Module1::SheetMap OneRegion(std::int16_t rowFrom, std::int16_t rowTo, std::int16_t colFrom,
                            std::int16_t colTo) {
    Module1::SheetMap map;
    map.FmtRegionCount = 1;
    map.FmtRowFrom[1] = rowFrom;
    map.FmtRowTo[1] = rowTo;
    map.FmtColFrom[1] = colFrom;
    map.FmtColTo[1] = colTo;
    return map;
}

} // namespace

TEST(SheetDrawing, ARegionIsDrawnCellByCellAndBoxed) {
    QImage surface = BlankSurface();
    RegionBoxArray boxes;
    const DrawingConstants k;
    DrawSheetPreview(surface, OneRegion(5, 14, 3, 12), k, boxes);
    // Members run left, right, top, bottom, in twips. Column 3 starts at 120 + 105 * 2 = 330 and
    // column 12 ends at 120 + 105 * 11 + 90 = 1365; row 5 starts at 180 + 105 * 4 = 600 and row 14
    // ends at 180 + 105 * 13 + 90 = 1635.
    EXPECT_EQ(boxes[1], (RegionBox{330, 1365, 600, 1635}));
    EXPECT_EQ(boxes[2], RegionBox{});

    // Every one of the 100 cells: a square of 75 twips with its four sides drawn, its inside
    // and the 15 twips before the next cell white.
    const QColor colour = RegionColor(1);
    int cells = 0;
    for (int r = 5; r <= 14; ++r) {
        for (int c = 3; c <= 12; ++c) {
            const int x = Forms::TwipsToPixels(120 + 105 * (c - 1));
            const int y = Forms::TwipsToPixels(180 + 105 * (r - 1));
            // At 15 twips to the pixel a cell's sides lie at offsets 0 and 5, offset 2 is inside
            // the square, offset 6 is the white gap and the next cell starts at 7.
            const bool sides =
                surface.pixelColor(x, y) == colour && surface.pixelColor(x + 5, y + 5) == colour &&
                surface.pixelColor(x + 5, y) == colour && surface.pixelColor(x, y + 5) == colour &&
                surface.pixelColor(x + 2, y) == colour && surface.pixelColor(x, y + 2) == colour;
            const bool open = surface.pixelColor(x + 2, y + 2) == White &&
                              surface.pixelColor(x + 6, y + 2) == White &&
                              surface.pixelColor(x + 2, y + 6) == White;
            cells += sides && open ? 1 : 0;
        }
    }
    EXPECT_EQ(cells, 100);
    EXPECT_EQ(surface.pixelColor(Forms::TwipsToPixels(330) - 1, Forms::TwipsToPixels(600)), White);
    // The box reaches one pixel past the last cell: the right side of column 12 is at pixel 90,
    // while 1365 twips is pixel 91. No line is drawn along the box itself.
    EXPECT_EQ(surface.pixelColor(Forms::TwipsToPixels(1365), Forms::TwipsToPixels(1635)), White);
}

TEST(SheetDrawing, RegionsTakeTheirColourByNumberModuloTen) {
    struct Case {
        int region;
        QColor colour;
    };
    const Case cases[] = {
        {1, {192, 0, 128}},    {11, {192, 0, 128}},    {21, {192, 0, 128}}, {10, {192, 192, 128}},
        {20, {192, 192, 128}}, {2, {128, 128, 0}},     {3, {255, 0, 0}},    {4, {0, 255, 0}},
        {5, {0, 0, 255}},      {6, {0, 192, 255}},     {7, {0, 0, 0}},      {8, {255, 0, 128}},
        {9, {0, 128, 0}},      {500, {192, 192, 128}},
    };
    // Region n stands alone in grid row n (within the surface for the first rows, beyond it for
    // region 500, which still gets its box).
    Module1::SheetMap map;
    map.FmtRegionCount = 500;
    for (int n = 1; n <= 500; ++n) {
        map.FmtRowFrom[std::size_t(n)] = map.FmtRowTo[std::size_t(n)] = std::int16_t(n);
        map.FmtColFrom[std::size_t(n)] = map.FmtColTo[std::size_t(n)] = 2;
    }
    QImage surface = BlankSurface();
    RegionBoxArray boxes;
    DrawSheetPreview(surface, map, DrawingConstants{}, boxes);
    for (const Case& c : cases) {
        EXPECT_EQ(RegionColor(c.region), c.colour) << "region " << c.region;
        const int y = 180 + 105 * (c.region - 1);
        // 90 twips below the cell's top is exactly the box's lower edge, which counts as inside.
        EXPECT_TRUE(boxes[std::size_t(c.region)].Holds(300, y + 90)) << "region " << c.region;
        // Region 500 starts at 180 + 105 * 499 = 52575, far below the surface, so it has no pixel
        // to look at.
        if (y < 7693) {
            EXPECT_EQ(surface.pixelColor(Forms::TwipsToPixels(225), Forms::TwipsToPixels(y)), c.colour)
                << "region " << c.region;
        }
    }
}

TEST(SheetDrawing, TimingMarksAreBlackBoxesLevelWithTheRows) {
    Module1::SheetMap map;
    // Mark n starts at 180 + 105 * (n - 1), so the 40th starts at 4275, which is pixel row 285.
    map.FmtTimingMarkCount = 40;
    QImage surface = BlankSurface();
    RegionBoxArray boxes;
    DrawSheetPreview(surface, map, DrawingConstants{}, boxes);
    // The last one runs from (0, 4275) to (90, 4315).
    EXPECT_EQ(surface.pixelColor(0, 4275 / 15), Black);
    // The mark covers pixel columns 0 to 5 and rows 285 to 287. The whole-number divisions put
    // 4305 in row 287 and 4330 in row 288, the first one below it.
    EXPECT_EQ(surface.pixelColor(5, 4305 / 15), Black);
    EXPECT_EQ(surface.pixelColor(6, 4275 / 15), White);
    EXPECT_EQ(surface.pixelColor(0, 4275 / 15 - 1), White);
    EXPECT_EQ(surface.pixelColor(0, 4330 / 15), White);
    EXPECT_EQ(surface.pixelColor(0, (4275 + 105) / 15), White) << "no 41st mark";
    EXPECT_EQ(surface.pixelColor(0, 180 / 15), Black) << "the first, level with row 1";
}

// The case with every row and column spans 65536 * 65536 cells, over four billion, so the drawing
// must not spend time on each cell off the surface. A 16-bit loop counter could not pass 32767
// either, and its loop would not end.
TEST(SheetDrawing, RegionsWithoutCellsOrFarOffTheSurfaceAreBoxedWithoutHanging) {
    struct Case {
        const char* what;
        std::int16_t rowFrom, rowTo, colFrom, colTo;
        RegionBox box;
    };
    // A box begins with its left and top at 9999 and its right and bottom at 0, and cells only
    // widen it; without cells it stays that way. Above the top, row -10 ends at 180 + 105 * (-11)
    // + 90 = -885, yet the bottom stays 0.
    const Case cases[] = {
        {"rows reversed", 9, 8, 1, 1, RegionBox{}},
        {"columns reversed", 1, 1, 4, 3, RegionBox{}},
        {"one cell at 1,1", 1, 1, 1, 1, {120, 210, 180, 270}},
        {"every row and column",
         -32768,
         32767,
         -32768,
         32767,
         {120 + 105 * (-32769), 120 + 105 * 32766 + 90, 180 + 105 * (-32769), 180 + 105 * 32766 + 90}},
        // The box starts empty, so a box that begins right of 9999 keeps its left at 9999.
        {"far right", 1, 1, 200, 201, {9999, 120 + 105 * 200 + 90, 180, 270}},
        {"above the top", -20, -10, 1, 1, {120, 210, 180 + 105 * (-21), 0}},
    };
    for (const Case& c : cases) {
        QImage surface = BlankSurface();
        RegionBoxArray boxes;
        DrawSheetPreview(surface, OneRegion(c.rowFrom, c.rowTo, c.colFrom, c.colTo), DrawingConstants{},
                         boxes);
        EXPECT_EQ(boxes[1], c.box) << c.what;
    }
}

// Box 3 covers the whole range, so a point that misses boxes 1 and 2 falls through to it when the
// count lets the search get that far.
TEST(SheetDrawing, PickingFindsTheFirstRegionWhoseBoxHoldsThePointEdgesIncluded) {
    RegionBoxArray boxes;
    boxes[1] = {330, 1365, 600, 1635};
    boxes[2] = {1000, 2000, 1000, 2000};
    boxes[3] = {0, 9999, 0, 9999};
    struct Case {
        int count, x, y, region;
    };
    // The point 329, 600 lies one twip left of box 1: three regions give 3, two give 0, the answer
    // for no region. At 1200, 1200 boxes 1 and 2 overlap and the lower number wins. With a count
    // of 9999 the search stops at region 3, which holds the point.
    const Case cases[] = {
        {3, 330, 600, 1},   {3, 1365, 1635, 1}, {3, 329, 600, 3}, {2, 329, 600, 0},  {3, 1200, 1200, 1},
        {3, 1500, 1700, 2}, {1, 1500, 1700, 0}, {0, 330, 600, 0}, {-4, 330, 600, 0}, {9999, 5000, 5000, 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RegionAt(boxes, c.count, c.x, c.y), c.region)
            << c.count << " regions at " << c.x << ", " << c.y;
    }
    EXPECT_FALSE(RegionBox{}.Holds(5000, 5000));
}

// ---- In the window

TEST_F(Step1WindowTest, ThePointerShowsTheRegionUnderItOnlyInCodingMode) {
    const QString fmt = WriteFmt(QStringLiteral("a.fmt"), Header(0) + Region(5, 14, 3, 12));
    frmPencere* form = OpenFromMainWindow();
    ASSERT_TRUE(form);
    TypePath(*form, fmt);
    ASSERT_EQ(form->RegionBoxes[1], (RegionBox{330, 1365, 600, 1635}));

    // The window is still in text mode; Command2, clicked below, switches to coding mode. Label4
    // shows the region under the pointer, and Text1[80] takes the region picked for the first
    // coding row.
    QTest::mouseMove(form->Picture1, PixelOf(330, 600));
    EXPECT_EQ(form->Label4->text(), QString()) << "text mode takes no mouse input";
    QTest::mouseClick(form->Picture1, Qt::LeftButton, {}, PixelOf(330, 600));
    EXPECT_EQ(form->Text1[80]->text(), QString());

    QTest::mouseClick(form->Command2, Qt::LeftButton);
    QTest::mouseMove(form->Picture1, PixelOf(3000, 3000));
    EXPECT_EQ(form->Label4->text(), QString());
    struct Case {
        int x, y;
        const char* shown;
    };
    // 315 and 1380 are one pixel outside the left and right edges. The point 900, 900 lies in the
    // white gap under row 7, 90 twips below its top at 810, and still gives 1: the box decides,
    // not the drawn cells.
    const Case cases[] = {
        {330, 600, "1"}, {1365, 1635, "1"}, {315, 600, ""}, {900, 900, "1"}, {1380, 600, ""}};
    for (const Case& c : cases) {
        QTest::mouseMove(form->Picture1, PixelOf(c.x, c.y));
        EXPECT_EQ(form->Label4->text(), QString::fromLatin1(c.shown)) << c.x << ", " << c.y;
    }
    // A click outside every region does nothing.
    QTest::mouseClick(form->Picture1, Qt::LeftButton, {}, PixelOf(3000, 3000));
    EXPECT_EQ(form->Text1[80]->text(), QString());
    EXPECT_EQ(form->SelectedCodingRow, 0);
}

TEST_F(Step1WindowTest, OverlappingRegionsGiveTheLowerNumberAndAreDrawnLaterOverEarlier) {
    const QString fmt =
        WriteFmt(QStringLiteral("a.fmt"), Header(0) + Region(1, 5, 1, 5) + Region(3, 8, 3, 8));
    frmPencere* form = OpenFromMainWindow();
    ASSERT_TRUE(form);
    TypePath(*form, fmt);
    QTest::mouseClick(form->Command2, Qt::LeftButton);

    const int x = 120 + 105 * 3, y = 180 + 105 * 3; // cell 4, 4 lies in both
    QTest::mouseMove(form->Picture1, PixelOf(x + 30, y + 30));
    EXPECT_EQ(form->Label4->text(), QStringLiteral("1"));
    // Drawing and picking go opposite ways where regions overlap: region 2 is drawn over region 1,
    // so its colour shows, yet the pick reports region 1.
    EXPECT_EQ(DrawnAt(*form, x, y), RegionColor(2));
    QTest::mouseClick(form->Picture1, Qt::RightButton, {}, PixelOf(x + 30, y + 30));
    EXPECT_EQ(form->Text1[80]->text(), QStringLiteral("1")) << "any button picks";
}

TEST_F(Step1WindowTest, ClicksFillTheRowsDownwardsAndTheLastRowIsOverwritten) {
    QByteArray lines = Header(0);
    for (int n = 1; n <= 9; ++n) {
        lines += Region(2 * n, 2 * n, 1, 3); // region n in grid row 2n
    }
    const QString fmt = WriteFmt(QStringLiteral("a.fmt"), lines);
    frmPencere* form = OpenFromMainWindow();
    ASSERT_TRUE(form);
    TypePath(*form, fmt);
    QTest::mouseClick(form->Command2, Qt::LeftButton);
    // Coding row r, counted from 0, uses Label1[6 + r] for its arrow, Text1[80 + 2 * r] for its
    // region and Combo1[20 + r] for its field. Text1[112] and Combo1[36] therefore belong to row
    // 16, the row before the last.
    form->Text1[112]->setText(QStringLiteral("old"));
    form->Combo1[36]->setCurrentIndex(3);

    const auto clickRegion = [&](int n) {
        // The top of grid row 2n is 180 + 105 * (2n - 1); for region 7 that is 1545, and the click
        // lands at 1575. Columns 1 to 3 run from 120 to 420, so 200 is inside.
        QTest::mouseClick(form->Picture1, Qt::LeftButton, {}, PixelOf(200, 180 + 105 * (2 * n - 1) + 30));
    };
    QTest::mouseClick(form->Label1[6 + 16], Qt::LeftButton);
    clickRegion(7);
    EXPECT_EQ(form->Text1[80 + 2 * 16]->text(), QStringLiteral("7"));
    EXPECT_EQ(form->Combo1[36]->currentIndex(), 3) << "the row's field stays";
    EXPECT_EQ(form->SelectedCodingRow, 17);
    // Row 17 is the last, so the selection can't move on: this pick fills it and the next one
    // replaces it, leaving row 16 alone.
    clickRegion(9);
    EXPECT_EQ(form->Text1[80 + 2 * 17]->text(), QStringLiteral("9"));
    EXPECT_EQ(form->SelectedCodingRow, 17);
    EXPECT_EQ(form->Label1[23]->text(), QStringLiteral("<-"));
    clickRegion(3);
    EXPECT_EQ(form->Text1[80 + 2 * 17]->text(), QStringLiteral("3"));
    EXPECT_EQ(form->Text1[80 + 2 * 16]->text(), QStringLiteral("7"));

    // From the top the rows fill one by one, the arrow following.
    QTest::mouseClick(form->Label1[6], Qt::LeftButton);
    clickRegion(5);
    clickRegion(6);
    EXPECT_EQ(form->Text1[80]->text(), QStringLiteral("5"));
    EXPECT_EQ(form->Text1[82]->text(), QStringLiteral("6"));
    EXPECT_EQ(form->Label1[8]->text(), QStringLiteral("<-"));
}

TEST_F(Step1WindowTest, EmptyingThePathClearsTheDrawingAndTheRegionsWithoutReading) {
    const QString fmt = WriteFmt(QStringLiteral("a.fmt"), Header(5) + Region(5, 14, 3, 12));
    frmPencere* form = OpenFromMainWindow();
    ASSERT_TRUE(form);
    TypePath(*form, fmt);
    const Module1::SheetMap& map = Module1::State().SheetMap;
    ASSERT_EQ(map.FmtRegionCount, 1);
    ASSERT_EQ(DrawnAt(*form, 330, 600), RegionColor(1));

    form->Text3->selectAll();
    // Deleting the selection empties the box in one change, with no shorter paths in between.
    QTest::keyClick(form->Text3, Qt::Key_Delete);
    QImage white = BlankSurface();
    // The timing marks go from the drawing as well, though their count stays at 5.
    EXPECT_EQ(form->Picture1->Drawing(), white);
    EXPECT_EQ(map.FmtRowFrom[1], 0);
    EXPECT_EQ(map.FmtColTo[1], 0);
    EXPECT_EQ(map.FmtKind[1], QStringLiteral("0"));
    EXPECT_EQ(map.FmtCharacters[1], QStringLiteral("0123456789")) << "the characters are kept";
    EXPECT_EQ(map.FmtTimingMarkCount, 5) << "nothing was read";

    // The blank surface offers nothing to pick.
    QTest::mouseClick(form->Command2, Qt::LeftButton);
    // This point lay inside region 1's box of 330 to 1365 by 600 to 1635, so an answer here would
    // mean that the old boxes had survived.
    QTest::mouseMove(form->Picture1, PixelOf(600, 900));
    EXPECT_EQ(form->Label4->text(), QString());
    QTest::mouseClick(form->Picture1, Qt::LeftButton, {}, PixelOf(600, 900));
    EXPECT_EQ(form->Text1[80]->text(), QString());
}

TEST_F(Step1WindowTest, TypingAPathReadsEveryPrefixAndFoldersOrDevicesDrawNothing) {
    MakeDatabase({}); // the load says nothing of a usable database
    const QString fmt = WriteFmt(QStringLiteral("a.fmt"), Header(3) + Region(1, 2, 1, 2));
    frmPencere* form = OpenFromMainWindow();
    ASSERT_TRUE(form);
    const QImage white = BlankSurface();
    // /dev/zero and /dev/urandom have no end, so a read that waits for one would hang the window.
    for (const QString& path : {QDir::rootPath(), m_folder.FilePath(QString()), QStringLiteral("/dev/zero"),
                                QStringLiteral("/dev/null"), QStringLiteral("/dev/urandom"),
                                ProgramFile(QStringLiteral("yok.fmt"))}) {
        // The good file is drawn first in each round, so a blank surface afterwards comes from the
        // path under test and not from the round before.
        TypePath(*form, fmt);
        ASSERT_NE(form->Picture1->Drawing(), white);
        TypePath(*form, path);
        EXPECT_EQ(form->Picture1->Drawing(), white) << path.toStdString();
        EXPECT_EQ(Module1::State().SheetMap.FmtRegionCount, 0) << path.toStdString();
    }
    EXPECT_TRUE(m_messages.isEmpty()) << "typing never shows the missing-file message";
}

TEST_F(Step1WindowTest, SecShowsTheOpenDialogAndRefusesAMissingFile) {
    MakeDatabase({}); // the load says nothing of a usable database
    const QString fmt = WriteFmt(QStringLiteral("a.fmt"), Header(3) + Region(1, 2, 1, 2));
    frmPencere* form = OpenFromMainWindow();
    ASSERT_TRUE(form);
    QList<Dialogs::Request> asked;
    std::optional<QString> answer;
    // The handler holds asked and answer by reference: setting answer before a click decides the
    // next reply, and an empty one stands for Cancel.
    Dialogs::SetHandler([&](const Dialogs::Request& request) {
        asked.append(request);
        return answer;
    });

    QTest::mouseClick(form->Command6, Qt::LeftButton); // cancelled
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].kind, Dialogs::Kind::Open);
    EXPECT_EQ(asked[0].owner, form);
    EXPECT_EQ(asked[0].title, QStringLiteral("Dosya Aç"));
    ASSERT_EQ(asked[0].filter.size(), 1);
    EXPECT_EQ(asked[0].filter[0].description, QStringLiteral("FMT Dosyaları (*.fmt)"));
    EXPECT_EQ(asked[0].filter[0].pattern, QStringLiteral("*.fmt"));
    // Only the folder has to exist, so the name of a missing file gets through the dialog and the
    // window itself must refuse it, as below.
    EXPECT_EQ(asked[0].flags, Dialogs::PathMustExist);
    EXPECT_EQ(form->Text3->text(), QString());

    answer = fmt;
    QTest::mouseClick(form->Command6, Qt::LeftButton);
    EXPECT_EQ(form->Text3->text(), fmt);
    EXPECT_EQ(DrawnAt(*form, 120, 180), RegionColor(1));
    EXPECT_EQ(Module1::State().SheetMap.FmtRegionCount, 1);
    EXPECT_TRUE(m_messages.isEmpty());

    // The next dialog starts in the folder of the file chosen.
    const QString missing = ProgramFile(QStringLiteral("yok.fmt"));
    answer = missing;
    QTest::mouseClick(form->Command6, Qt::LeftButton);
    EXPECT_EQ(asked.last().initialFolder, QFileInfo(fmt).absolutePath());
    EXPECT_EQ(m_messages, QStringList{missing + QStringLiteral(" isimli dosya bulunamadı")});
    // A refused file leaves the path, the map and the drawing of the last good one in place.
    EXPECT_EQ(form->Text3->text(), fmt);
    EXPECT_EQ(Module1::State().SheetMap.FmtRegionCount, 1);
    EXPECT_EQ(DrawnAt(*form, 120, 180), RegionColor(1));

    // A folder is no file either.
    answer = m_folder.FilePath(QString());
    QTest::mouseClick(form->Command6, Qt::LeftButton);
    EXPECT_EQ(m_messages.size(), 2);
    EXPECT_EQ(form->Text3->text(), fmt);
}

// In the real Open dialog, a name in a folder that does not exist is refused by the dialog
// itself, which stays open; the window never sees that name, so it has nothing to report.
TEST_F(Step1WindowTest, SecsDialogRefusesANameInAMissingFolderAndStaysOpen) {
    MakeDatabase({}); // the load says nothing of a usable database
    const QString fmt = WriteFmt(QStringLiteral("a.fmt"), Header(3) + Region(1, 2, 1, 2));
    frmPencere* form = OpenFromMainWindow();
    ASSERT_TRUE(form);
    // An empty handler brings back the real dialog.
    Dialogs::SetHandler({});
    const QString missingFolder = ProgramFile(QStringLiteral("yok"));
    QList<TypedName> typed = {{missingFolder + QStringLiteral("/a.fmt")}, {fmt}};
    bool shown = false;
    // The answers must be set up before the click, because the click returns only when the dialog
    // has closed. The entries of typed receive the outcome for each name, and shown tells whether
    // a dialog appeared at all.
    AnswerTheNextFileDialog(typed, &shown);
    QTest::mouseClick(form->Command6, Qt::LeftButton);
    ASSERT_TRUE(shown);
    EXPECT_TRUE(typed[0].stayedOpen);
    EXPECT_EQ(typed[0].complaint, missingFolder + QStringLiteral(" isimli klasör bulunamadı"));
    EXPECT_FALSE(typed[1].stayedOpen);
    EXPECT_EQ(form->Text3->text(), fmt);
    EXPECT_EQ(Module1::State().SheetMap.FmtRegionCount, 1);
    EXPECT_TRUE(m_messages.isEmpty());

    // A missing file in a folder that is there leaves the dialog, and the window says so.
    const QString missing = ProgramFile(QStringLiteral("yok.fmt"));
    QList<TypedName> missingFile = {{missing}};
    AnswerTheNextFileDialog(missingFile);
    QTest::mouseClick(form->Command6, Qt::LeftButton);
    EXPECT_FALSE(missingFile[0].stayedOpen);
    EXPECT_EQ(m_messages, QStringList{missing + QStringLiteral(" isimli dosya bulunamadı")});
}

// The region number picked is the only sign of the pick: its box stays disabled, but its digits
// stand out from the box as an enabled box's would (a contrast ratio of at least 7 to 1).
TEST_F(Step1WindowTest, ThePickedRegionNumberIsDrawnAtFullContrast) {
    const QString fmt = WriteFmt(QStringLiteral("a.fmt"), Header(0) + Region(2, 2, 1, 3));
    frmPencere* form = OpenFromMainWindow();
    ASSERT_TRUE(form);
    TypePath(*form, fmt);
    QTest::mouseClick(form->Command2, Qt::LeftButton);
    QTest::mouseClick(form->Picture1, Qt::LeftButton, {}, PixelOf(200, 180 + 105 + 30)); // grid row 2
    QLineEdit* box = form->Text1[80];
    ASSERT_EQ(box->text(), QStringLiteral("1"));
    EXPECT_FALSE(box->isEnabled());

    const QImage shot = box->grab().toImage();
    // Relative luminance, from 0 for black to 1 for white. The sRGB channels are made linear
    // before they are weighted, since the contrast ratio is defined on light and not on stored
    // values.
    const auto luminance = [](QColor c) {
        const auto linear = [](double v) {
            return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    // The box's fill is what most of its inside shows; the digit is its darkest ink.
    QMap<QRgb, int> counts;
    QColor ink = Qt::white;
    // Three pixels are left out on every side to keep the box's frame out of the count.
    for (int y = 3; y < shot.height() - 3; ++y) {
        for (int x = 3; x < shot.width() - 3; ++x) {
            const QColor pixel = shot.pixelColor(x, y);
            ++counts[pixel.rgb()];
            if (luminance(pixel) < luminance(ink)) {
                ink = pixel;
            }
        }
    }
    // Dereferencing a QMap iterator gives the value, so max_element finds the highest count and
    // key() the colour it belongs to.
    const QColor fill = QColor::fromRgb(std::max_element(counts.begin(), counts.end()).key());
    // The fill is taken to be the lighter of the two. Black on white gives 1.05 / 0.05 = 21; a box
    // of one plain colour gives 1 and fails.
    const double contrast = (luminance(fill) + 0.05) / (luminance(ink) + 0.05);
    EXPECT_GE(contrast, 7.0) << ink.name().toStdString() << " on " << fill.name().toStdString();
}

TEST_F(Step1WindowTest, SecOnTheFileAlreadyShownDrawsItAfreshAsItNowStands) {
    const QString fmt = WriteFmt(QStringLiteral("a.fmt"), Header(0) + Region(1, 2, 1, 2));
    frmPencere* form = OpenFromMainWindow();
    ASSERT_TRUE(form);
    Dialogs::SetHandler([&](const Dialogs::Request&) { return std::optional<QString>(fmt); });
    QTest::mouseClick(form->Command6, Qt::LeftButton);
    ASSERT_EQ(DrawnAt(*form, 120, 180), RegionColor(1));

    // The file changes on disk; choosing it again leaves the path box's text as it was.
    WriteFmt(QStringLiteral("a.fmt"), Header(0) + Region(10, 11, 10, 11));
    // Setting the same text again emits no change signal, so the button itself has to start the
    // reading.
    QTest::mouseClick(form->Command6, Qt::LeftButton);
    EXPECT_EQ(DrawnAt(*form, 120, 180), White) << "the region the file no longer has is gone";
    // The region has moved to cell 10 but is still number 1, and so keeps its colour.
    EXPECT_EQ(DrawnAt(*form, 120 + 105 * 9, 180 + 105 * 9), RegionColor(1));
    QImage fresh = BlankSurface();
    RegionBoxArray boxes;
    // Draws the map now in the state on a clean surface; equality with the window's image shows
    // that nothing of the earlier drawing is left, and the boxes must agree as well.
    DrawSheetPreview(fresh, Module1::State().SheetMap, DrawingConstants{}, boxes);
    EXPECT_EQ(form->Picture1->Drawing(), fresh);
    EXPECT_EQ(boxes, form->RegionBoxes);
}
