/*
 * Checks where the answer-sheet report puts the marks and character boxes of a coded value, and
 * which of them it hides. A case adds regions to the sheet map, ties fields to them with
 * AddCoding, formats a row and reads the report objects back through Mark and Box. Positions are
 * twips on a grid of 240. Marks and boxes come from two fixed pools used in order, so an index
 * shows how much earlier positions took. The loops keep one layout and edit the shared print-job
 * state, so a pass must set again what an earlier one changed.
 */
#include "SheetFormatFixture.h"

#include <QStringList>
#include <array>

namespace {

using namespace Fields;
const QString Digits = QStringLiteral("0123456789");

// Twip positions expected of one mark and its box. The box's left is 50 more than the mark's in
// each case here.
struct Placed {
    double markLeft, markTop, boxLeft, boxTop;
};

// Suppress is checked along with the position, because a hidden object keeps the place it had
// before and could match by chance. The width of 240 is one grid cell.
void ExpectPlaced(const ReportObject& mark, const ReportObject& box, const Placed& expected) {
    EXPECT_FALSE(mark.Suppress());
    EXPECT_DOUBLE_EQ(mark.Left(), expected.markLeft);
    EXPECT_DOUBLE_EQ(mark.Top(), expected.markTop);
    EXPECT_FALSE(box.Suppress());
    EXPECT_DOUBLE_EQ(box.Left(), expected.boxLeft);
    EXPECT_DOUBLE_EQ(box.Top(), expected.boxTop);
    EXPECT_EQ(box.Width(), 240);
}

// Region of 4 positions from grid column 3, row 5, bubbles "0".."9"; the value "25" puts
// position 1 on bubble 3 and position 2 on bubble 6.
TEST_F(SheetFormatTest, MarksAndBoxesGoWhereTheRegionKindTheDirectionAndTheFieldPutThem) {
    // Upright "D", position 1 on bubble 3: the mark is at 240 x (3 + 1) - 500 + 12.5 = 472.5 and
    // 240 x (5 + 3 + 1) - 75 + 30.25 = 2115.25, its box above the column at 240 x 6 - 75 + 30.25 =
    // 1395.25. In a "Y" region the axes swap: column 3 + 3 and row 5 + 1 + 1 give 952.5 and
    // 1635.25, with the box level with the mark.
    struct Case {
        const char* kind;
        const char* direction;
        int field;
        double left, top; // offsets
        Placed first, second;
    };
    // "d", "" and "U" all turn the sheet, so the letter's case matters. Tops are then taken from
    // 14566 and offsets count backwards: for "Y" with "U", 14566 - (240 x 7 - 75 + 30.25) =
    // 12930.75. Box tops are held within 0 to 14566 but mark tops are not: with offset -2000.5 an
    // upright "D" box at -635.5 becomes 0, while a "Y" mark stays at -395.5.
    const Case cases[] = {
        {"D", "D", Numara, 12.5, 30.25, {472.5, 2115.25, 522.5, 1395.25}, {712.5, 2835.25, 762.5, 1395.25}},
        {"D", "D", Ders1k, 12.5, 30.25, {472.5, 2115.25, 522.5, 1395.25}, {712.5, 2835.25, 762.5, 1395.25}},
        {"D",
         "d",
         Numara,
         12.5,
         30.25,
         {9807.5, 11970.75, 9857.5, 11250.75},
         {10047.5, 12690.75, 10097.5, 11250.75}},
        {"D",
         "",
         Ders1k,
         12.5,
         30.25,
         {9807.5, 11490.75, 9857.5, 13170.75},
         {10047.5, 12210.75, 10097.5, 13170.75}},
        {"Y",
         "D",
         Numara,
         12.5,
         30.25,
         {952.5, 1635.25, 1002.5, 1635.25},
         {1672.5, 1875.25, 1722.5, 1875.25}},
        {"Y",
         "D",
         Ders1k,
         12.5,
         30.25,
         {952.5, 1635.25, 1002.5, 1635.25},
         {1672.5, 1875.25, 1722.5, 1875.25}},
        {"Y",
         "d",
         Numara,
         12.5,
         30.25,
         {8847.5, 12930.75, 8897.5, 12450.75},
         {9567.5, 13170.75, 9617.5, 12690.75}},
        {"Y",
         "U",
         Ders1k,
         12.5,
         30.25,
         {9807.5, 12930.75, 9857.5, 12930.75},
         {9087.5, 12690.75, 9137.5, 12690.75}},
        // Offsets that push a box above the paper's top or below the mirror line.
        {"D", "D", Numara, 12.5, -2000.5, {472.5, 84.5, 522.5, 0}, {712.5, 804.5, 762.5, 0}},
        {"D",
         "d",
         Ders1k,
         12.5,
         -2000.5,
         {9807.5, 13521.5, 9857.5, 14566},
         {10047.5, 14241.5, 10097.5, 14566}},
        {"Y", "D", Numara, 12.5, -2000.5, {952.5, -395.5, 1002.5, 0}, {1672.5, -155.5, 1722.5, 0}},
        {"Y", "D", Ders1k, 12.5, -2000.5, {952.5, -395.5, 1002.5, 0}, {1672.5, -155.5, 1722.5, 0}},
        {"Y", "d", Ders1k, 12.5, -2000.5, {9807.5, 14961.5, 9857.5, 14566}, {9087.5, 14721.5, 9137.5, 14566}},
        {"D", "d", Numara, -7.75, 12000.5, {9827.75, 0.5, 9877.75, 0}, {10067.75, 720.5, 10117.75, 0}},
    };
    // Added once for all cases. With no text windows before it, this coding sits in row 1 of
    // FieldTable, the row the loop rewrites.
    const int k = AddRegion(QStringLiteral("D"), 5, 3, Digits, 4);
    AddCoding(Numara, k);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " direction '" << c.direction << "' field " << c.field
                                        << " offsets " << c.left << ", " << c.top);
        State().SheetMap.FmtKind[k] = QString::fromLatin1(c.kind);
        State().SheetMap.FmtHeaderDirection = QString::fromLatin1(c.direction);
        State().FieldTable[1][0] = c.field;
        State().LeftOffsetTwips = c.left;
        State().TopOffsetTwips = c.top;
        FormatSheet(Row({{c.field, QStringLiteral("25")}}));
        ExpectPlaced(Mark(0), Box(0), c.first);
        ExpectPlaced(Mark(1), Box(1), c.second);
        EXPECT_EQ(ShownMarks(), (QList<int>{0, 1}));
        EXPECT_EQ(Box(0).Text(), QStringLiteral("2"));
        EXPECT_EQ(Box(1).Text(), QStringLiteral("5"));
        // The value fills two of the four positions; the other two still take a box each, and its
        // text is emptied.
        EXPECT_EQ(Box(2).Text(), QString());
        EXPECT_EQ(Box(3).Text(), QString());
        EXPECT_EQ(Box(4).Text(), QString()); // the template's: not taken
    }
}

// The region starts at grid column 47, so its one box lies at 240 x 48 - 450 + offset.
TEST_F(SheetFormatTest, ABoxAtTheRightLimitHidesItsMarkButTheMarkStillCounts) {
    struct Case {
        int field;
        double leftOffset;
        bool printed;
    };
    const Case cases[] = {
        {Numara, 87, true},   // box at 11157
        {Numara, 88, false},  // box at 11158
        {Numara, 300, false}, // well past it
        {Ders1k, 88, true},   // the limit is the standard marking's only
    };
    const int edge = AddRegion(QStringLiteral("D"), 20, 47, Digits, 1);
    // A second region well inside the sheet shows what the first coding used up, whether or not
    // that one printed.
    const int inside = AddRegion(QStringLiteral("D"), 30, 2, Digits, 1);
    AddCoding(Numara, edge);
    AddCoding(TC, inside);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "field " << c.field << " offset " << c.leftOffset);
        State().FieldTable[1][0] = c.field;
        State().LeftOffsetTwips = c.leftOffset;
        // Read before formatting, since the report objects live on across the cases: after the
        // first case they hold the place for offset 87, and a hidden pair has to stay there
        // although the offset has moved on to 88 or 300.
        const double markLeftBefore = Mark(0).Left();
        const double markTopBefore = Mark(0).Top();
        const double boxLeftBefore = Box(0).Left();
        FormatSheet(Row({{c.field, QStringLiteral("5")}, {TC, QStringLiteral("7")}}));
        const double boxLeft = c.leftOffset + 240 * 48 - 450;
        EXPECT_EQ(Mark(0).Suppress(), !c.printed);
        EXPECT_EQ(Box(0).Suppress(), !c.printed);
        EXPECT_EQ(Box(0).Text(), QStringLiteral("5"));
        EXPECT_DOUBLE_EQ(Box(0).Top(), 240 * 21 - 75);
        if (c.printed) {
            EXPECT_DOUBLE_EQ(Mark(0).Left(), c.leftOffset + 240 * 48 - 500);
            EXPECT_DOUBLE_EQ(Box(0).Left(), boxLeft);
        } else {
            // Not moved: wherever the template or an earlier sheet left them.
            EXPECT_EQ(Mark(0).Left(), markLeftBefore);
            EXPECT_EQ(Mark(0).Top(), markTopBefore);
            EXPECT_EQ(Box(0).Left(), boxLeftBefore);
        }
        // The next coding takes the next mark either way.
        EXPECT_FALSE(Mark(1).Suppress());
        EXPECT_DOUBLE_EQ(Mark(1).Left(), c.leftOffset + 240 * 3 - 500);
        // "7" is the eighth of the digits, hence bubble 8 and grid row 39.
        EXPECT_DOUBLE_EQ(Mark(1).Top(), 240 * (30 + 8 + 1) - 75);
        EXPECT_EQ(Box(1).Text(), QStringLiteral("7"));
    }
}

// A "Y" region of 4 rows from row 5: without the option position j is marked in grid row
// 5 + j + 1, with it in row 5 + 4 - j + 1; the boxes never move.
TEST_F(SheetFormatTest, TheReversalOptionTurnsOnlyAnUprightYRegionOfAStandardField) {
    struct Case {
        const char* flags;
        const char* direction;
        int field;
        double firstTop, secondTop;
    };
    // Upright, positions 1 and 2 are in rows 7 and 8; reversed they are in 5 + 4 - 1 + 1 = 9 and 5
    // + 4 - 2 + 1 = 8. Position 2 lands in row 8 both ways, so it is the first mark that tells the
    // two apart.
    const double upright[] = {240 * 7 - 75, 240 * 8 - 75};
    const double reversed[] = {240 * 9 - 75, 240 * 8 - 75};
    // On a turned sheet the standard field's marks mirror rows 7 and 6 with either flag text
    // tried: 14566 - 1605 = 12961 and 14566 - 1365 = 13201.
    const double turned[] = {14566 - (240 * 7 - 75), 14566 - (240 * 6 - 75)};
    // The second character of the flags is the option: "01" and "11" reverse, "10" does not, and
    // "1" or an empty text, having no second character, count as off.
    const Case cases[] = {
        {"00", "D", Numara, upright[0], upright[1]},   {"01", "D", Numara, reversed[0], reversed[1]},
        {"11", "D", Numara, reversed[0], reversed[1]}, {"10", "D", Numara, upright[0], upright[1]},
        {"1", "D", Numara, upright[0], upright[1]},    {"", "D", Numara, upright[0], upright[1]},
        {"01", "D", Ders1k, upright[0], upright[1]},   {"01", "d", Numara, turned[0], turned[1]},
        {"00", "d", Numara, turned[0], turned[1]},
    };
    const int k = AddRegion(QStringLiteral("Y"), 5, 3, Digits, 4);
    AddCoding(Numara, k);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "flags '" << c.flags << "' direction " << c.direction << " field " << c.field);
        State().SheetMap.FmtFlags[k] = QString::fromLatin1(c.flags);
        State().SheetMap.FmtHeaderDirection = QString::fromLatin1(c.direction);
        State().FieldTable[1][0] = c.field;
        FormatSheet(Row({{c.field, QStringLiteral("25")}}));
        EXPECT_DOUBLE_EQ(Mark(0).Top(), c.firstTop);
        EXPECT_DOUBLE_EQ(Mark(1).Top(), c.secondTop);
        const bool up = QString::fromLatin1(c.direction) == QStringLiteral("D");
        // Turned boxes mirror rows 9 and 8, not the rows of their marks: for position 1 the box is
        // at 14566 - 2085 = 12481 and the mark at 12961.
        EXPECT_DOUBLE_EQ(Box(0).Top(), up ? 240 * 7 - 75 : 14566 - (240 * 9 - 75));
        EXPECT_DOUBLE_EQ(Box(1).Top(), up ? 240 * 8 - 75 : 14566 - (240 * 8 - 75));
    }
}

// A "D" region of 4 positions from column 3, row 5, upright, written characters on: position j
// with bubble p marks at (240 (3 + j) - 500, 240 (5 + p + 1) - 75).
TEST_F(SheetFormatTest, EachPositionTakesABoxAndEachCharacterWithABubbleAMark) {
    // A bubble is the 1-based place of the upper-cased character among the region's characters. In
    // "ABCÇDEFGĞHIİJKL" L is the 15th and İ the 12th, so "ali" marks 1, 15 and 12. Upper-casing
    // without the Turkish rule would turn i into I, which is bubble 11.
    struct Case {
        const char* value;
        const char* characters;
        std::array<const char*, 4> boxes;
        std::array<int, 4> bubbles; // 0: no mark at that position
    };
    const Case cases[] = {
        {"12", "0123456789", {"1", "2", "", ""}, {2, 3, 0, 0}},          // shorter than the region
        {"123456", "0123456789", {"1", "2", "3", "4"}, {2, 3, 4, 5}},    // longer: the rest ignored
        {"ali", "ABCÇDEFGĞHIİJKL", {"A", "L", "İ", ""}, {1, 15, 12, 0}}, // upper-cased, Turkish İ
        {"ıi", "ABCÇDEFGĞHIİJKL", {"I", "İ", "", ""}, {11, 12, 0, 0}},
        {"A B", "ABA", {"A", " ", "B", ""}, {1, 0, 2, 0}},       // first occurrence; a space
        {"x9", "0123456789", {"X", "9", "", ""}, {0, 10, 0, 0}}, // no bubble for X
    };
    const int k = AddRegion(QStringLiteral("D"), 5, 3, Digits, 4);
    AddCoding(Ad, k);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // Decoded as UTF-8, where other cases use Latin-1, because Ğ, ı and İ have no Latin-1
        // code.
        State().SheetMap.FmtCharacters[k] = QString::fromUtf8(c.characters);
        FormatSheet(Row({{Ad, QString::fromUtf8(c.value)}}));
        QList<int> expectedMarks;
        // Marks are counted apart from positions, because a character with no bubble takes a box
        // but no mark. For "x9", position 2 is therefore mark 0, at 240 x (3 + 2) - 500 = 700 and
        // 240 x (5 + 10 + 1) - 75 = 3765.
        int mark = 0;
        for (int j = 1; j <= 4; ++j) {
            const ReportObject& box = Box(j - 1);
            EXPECT_EQ(box.Text(), QString::fromUtf8(c.boxes[j - 1])) << j;
            // A "D" box stands over its column, bubble or not.
            EXPECT_FALSE(box.Suppress()) << j;
            EXPECT_DOUBLE_EQ(box.Left(), 240 * (3 + j) - 450) << j;
            EXPECT_DOUBLE_EQ(box.Top(), 240 * 6 - 75) << j;
            if (c.bubbles[j - 1] > 0) {
                expectedMarks.append(mark);
                EXPECT_DOUBLE_EQ(Mark(mark).Left(), 240 * (3 + j) - 500) << j;
                EXPECT_DOUBLE_EQ(Mark(mark).Top(), 240 * (5 + c.bubbles[j - 1] + 1) - 75) << j;
                ++mark;
            }
        }
        // Looks at the whole pool, so a mark still showing from the case before fails here:
        // "123456" shows four, the next value three.
        EXPECT_EQ(ShownMarks(), expectedMarks);
    }
}

// In a "Y" region the box stands in the column of its bubble, so a character without a bubble
// gives it no place, unlike in a "D" region. Both sheets go through the same report objects: if
// formatting did not hide box 1 again, it would still print where the first sheet put the "2".
TEST_F(SheetFormatTest, ABoxWithoutABubbleInAYRegionIsHiddenAndAnotherKindPrintsNothing) {
    const int y = AddRegion(QStringLiteral("Y"), 5, 3, Digits, 3);
    const int other = AddRegion(QStringLiteral("K"), 30, 3, Digits, 2);
    AddCoding(Numara, y);
    AddCoding(TC, other);
    // The first sheet places every box; the second has no bubble for two of them.
    Bind({Row({{Numara, QStringLiteral("123")}, {TC, QStringLiteral("45")}}),
          Row({{Numara, QStringLiteral("1 x")}, {TC, QStringLiteral("45")}})});
    Format(0);
    EXPECT_FALSE(Box(1).Suppress());
    Format(1);
    EXPECT_FALSE(Box(0).Suppress());
    EXPECT_TRUE(Box(1).Suppress());
    EXPECT_TRUE(Box(2).Suppress());
    // The text is written, upper-cased, even though the box is hidden.
    EXPECT_EQ(Box(1).Text(), QStringLiteral(" "));
    EXPECT_EQ(Box(2).Text(), QStringLiteral("X"));
    // The "K" region took boxes 3 and 4 and marks 1 and 2, and shows none of them.
    EXPECT_EQ(Box(3).Text(), QStringLiteral("4"));
    EXPECT_EQ(Box(4).Text(), QStringLiteral("5"));
    EXPECT_TRUE(Box(3).Suppress());
    EXPECT_TRUE(Box(4).Suppress());
    EXPECT_EQ(ShownMarks(), QList<int>{0});
}

// What a first coding row leaves to a second one: a "D" region of one position for "TC".
TEST_F(SheetFormatTest, RowsThatTakeNothingLeaveThePoolsToTheNextCoding) {
    // nextBox and nextMark are the pool indexes the second coding should get. "5" in the
    // three-position region uses three boxes but one mark, so box 3 and mark 1 come next; a row
    // that is passed over leaves both at 0.
    struct Case {
        const char* what;
        int field;
        int region; // 0 none, -1 past the sheet map's regions, else the three-position region
        const char* showsText;
        int nextBox, nextMark;
    };
    const Case cases[] = {
        {"a closure field", Kapama3, 1, "1", 0, 0},
        {"no region picked", Numara, 0, "1", 0, 0},
        {"a region past the sheet map", Numara, -1, "1", 0, 0},
        {"a region number above 500", Numara, 501, "1", 0, 0},
        {"written characters off", Numara, 1, "0", 3, 1},
        {"written characters on", Numara, 1, "1", 3, 1},
    };
    const int three = AddRegion(QStringLiteral("D"), 5, 3, Digits, 3);
    const int one = AddRegion(QStringLiteral("D"), 20, 3, Digits, 1);
    AddCoding(Numara, three);
    AddCoding(TC, one);
    // Entries of regions the current sheet map does not have, left by an earlier one.
    State().SheetMap.FmtKind[3] = QStringLiteral("D");
    State().SheetMap.FmtLength[3] = QStringLiteral("3");
    State().SheetMap.FmtCharacters[3] = Digits;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        State().FieldTable[1][0] = c.field;
        // Region 3 is filled in like a usable one, but FmtRegionCount is 2 after the two AddRegion
        // calls, so the number itself has to be turned away.
        State().FieldTable[1][2] = c.region == -1 ? 3 : c.region;
        State().CodingShowsText[1] = QString::fromLatin1(c.showsText);
        FormatSheet(Row({{c.field, QStringLiteral("5")}, {TC, QStringLiteral("7")}}));
        EXPECT_EQ(Box(c.nextBox).Text(), QStringLiteral("7"));
        EXPECT_FALSE(Box(c.nextBox).Suppress());
        EXPECT_DOUBLE_EQ(Mark(c.nextMark).Top(), 240 * (20 + 8 + 1) - 75);
        EXPECT_EQ(ShownMarks().size(), c.nextMark + 1);
        // With written characters off, the three boxes are used up all the same but stay hidden.
        for (int b = 0; b < c.nextBox; ++b) {
            EXPECT_EQ(Box(b).Suppress(), QString::fromLatin1(c.showsText) != QStringLiteral("1")) << b;
        }
    }
}

// Three codings of 100 positions ask for 300 marks and 300 boxes. The 225 marks last through the
// first two codings and 25 positions of the third; the 70 boxes run out within the first. What is
// left over must be dropped, not written to whichever object has the next number.
TEST_F(SheetFormatTest, ASheetNeedingMoreThanThePoolsPrintsWhatTheyHoldAndTouchesNothingElse) {
    // A "Y" region: no right limit hides any of its marks.
    const int k = AddRegion(QStringLiteral("Y"), 5, 1, QStringLiteral("0"), 100);
    AddCoding(TC, k);
    AddCoding(Numara, k);
    AddCoding(Ad, k);
    const QString zeros(100, u'0');
    // Text31 lies outside both pools, which run from Text50 to Text119 and from Text166 to
    // Text390, so a change to it would mean the overflow had reached another object.
    const double squareLeft = Object(QStringLiteral("Text31")).Left();
    FormatSheet(Row({{TC, zeros}, {Numara, zeros}, {Ad, zeros}}));
    EXPECT_EQ(ShownMarks().size(), 225);
    for (int b = 0; b < 70; ++b) {
        EXPECT_EQ(Box(b).Text(), QStringLiteral("0")) << b;
    }
    // Nothing past the pools stands in for a box or a mark.
    EXPECT_EQ(Mark(0).Text(), QStringLiteral("l"));
    EXPECT_EQ(Mark(224).Text(), QStringLiteral("l"));
    EXPECT_TRUE(Object(QStringLiteral("Text31")).Suppress());
    EXPECT_EQ(Object(QStringLiteral("Text31")).Left(), squareLeft);
    EXPECT_EQ(Object(QStringLiteral("Text31")).Text(), QStringLiteral("n"));
}

// Both rows are formatted in turn on the same report objects, so a Format has to clear what the
// last one set. "9 8" has two marks where "12345" had five: marks 2 to 4 must be hidden again and
// boxes 3 and 4 emptied.
TEST_F(SheetFormatTest, TheSecondOfTwoSheetsKeepsNoMarkOrCharacterOfTheFirst) {
    const int k = AddRegion(QStringLiteral("D"), 5, 3, Digits, 5);
    AddCoding(Numara, k);
    Bind({Row({{Numara, QStringLiteral("12345")}}), Row({{Numara, QStringLiteral("9 8")}})});
    Format(0);
    EXPECT_EQ(ShownMarks().size(), 5);
    Format(1);
    EXPECT_EQ(ShownMarks(), (QList<int>{0, 1}));
    EXPECT_DOUBLE_EQ(Mark(0).Left(), 240 * 4 - 500);
    EXPECT_DOUBLE_EQ(Mark(0).Top(), 240 * (5 + 10 + 1) - 75);
    // The blank takes position 2 without a mark, so mark 1 belongs to position 3, in column 3 + 3
    // = 6.
    EXPECT_DOUBLE_EQ(Mark(1).Left(), 240 * 6 - 500);
    EXPECT_DOUBLE_EQ(Mark(1).Top(), 240 * (5 + 9 + 1) - 75);
    const QStringList texts{QStringLiteral("9"), QStringLiteral(" "), QStringLiteral("8"), QString(),
                            QString()};
    for (int b = 0; b < 5; ++b) {
        EXPECT_EQ(Box(b).Text(), texts[b]) << b;
    }
}

// The row is bound once and formatted three times while the state changes in between, so no
// position may be kept from an earlier Format. With column 10 and offset 56.7 the mark moves from
// 460 to 56.7 + 2640 - 500 = 2196.7.
TEST_F(SheetFormatTest, EachSheetReadsThePrintJobStateAsItStandsThen) {
    const int k = AddRegion(QStringLiteral("D"), 5, 3, Digits, 1);
    AddCoding(Numara, k);
    Bind({Row({{Numara, QStringLiteral("4")}})});
    Format(0);
    EXPECT_DOUBLE_EQ(Mark(0).Left(), 240 * 4 - 500);
    State().LeftOffsetTwips = 56.7;
    State().SheetMap.FmtColFrom[k] = 10;
    Format(0);
    EXPECT_DOUBLE_EQ(Mark(0).Left(), 56.7 + 240 * 11 - 500);
    // Field 0 ends the codings, so with it in the first coding row the sheet has none, and the
    // mark shown before must go.
    State().FieldTable[1][0] = 0; // no coding any more
    Format(0);
    EXPECT_TRUE(ShownMarks().isEmpty());
}

} // namespace
