/*
 * Formats test sheets and checks the pictures that depend on a record's data: the closure pictures
 * laid over closed regions, and the photo in Picture8. The tests set up regions, codings and
 * State() first, then build a row of field values and format it, either in one go with FormatSheet
 * or by Bind followed by Format for a record number. They then read the report objects back by
 * name. PhotoTest adds a folder of photo files in flat colours, so the colour of one pixel tells
 * which file was loaded.
 */
#include "SheetFormatFixture.h"

#include "platform/basic/AnsiCodePage.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <optional>
#include <sys/stat.h>
#include <vector>

namespace {

using namespace Fields;

const char* const ClosurePictures[] = {"Picture1", "Picture3", "Picture4",
                                       "Picture5", "Picture6", "Picture7"};

struct Coding {
    int field;
    int column, row; // of its region; column 0: no region picked
};

// A value goes into the row at the FieldIndex of the report object "Field" plus this number, so
// the field number itself is not the position in the row.
struct Value {
    int field;
    const char* text;
};

// The position is in whole twips and is compared exactly. With a null picture, left and top are
// not looked at.
struct Shown {
    const char* picture; // nullptr: no closure
    double left, top;
};

// Two ways to close a region are tried: a closure field holding "1", and a lesson field holding
// "0", which closes the region of its paired closure field even when that one is blank. Ders3k at
// column 2, row 5 with Kapama3 at column 10, row 20 gives Picture4 at 1950, 4800, which follows
// from Kapama3's region and not from the lesson's own.
TEST_F(SheetFormatTest, ClosedRegionsShowTheirClosurePictureAndNothingElseDoes) {
    struct Case {
        const char* what;
        const char* direction;
        double leftOffset, topOffset;
        int textWindowField; // 0: no text window
        std::vector<Coding> codings;
        std::vector<Value> values;
        Shown shown;
    };
    // For column 10, row 20, Picture3 lands at 240 * 10 - 590 = 1810 and 240 * 20 + 300 = 5100. A
    // turned sheet mirrors this to 10760 - 1810 = 8950 and 14566 - 5100 = 9466. Offsets of 1.5 and
    // 2.5 give 1811.5 and 5102.5, which become 1812 and 5102. On the turned sheet an offset works
    // the other way: 8950 - 1.5 = 8948.5 becomes 8948.
    const Case cases[] = {
        {"Kapama 2 closes its own region",
         "D",
         0,
         0,
         0,
         {{Kapama2, 10, 20}},
         {{Kapama2, "1"}},
         {"Picture3", 240 * 10 - 590, 240 * 20 + 300}},
        {"on a turned sheet",
         "d",
         0,
         0,
         0,
         {{Kapama2, 10, 20}},
         {{Kapama2, "1"}},
         {"Picture3", 10760 - (240 * 10 - 590), 14566 - (240 * 20 + 300)}},
        {"a blank closes nothing", "D", 0, 0, 0, {{Kapama2, 10, 20}}, {{Kapama2, " "}}, {nullptr, 0, 0}},
        {"a closure without a region", "D", 0, 0, 0, {{Kapama2, 0, 0}}, {{Kapama2, "1"}}, {nullptr, 0, 0}},
        {"Ders3k 0 closes Kapama 3's region",
         "D",
         0,
         0,
         0,
         {{Ders3k, 2, 5}, {Kapama3, 10, 20}},
         {{Ders3k, "0"}, {Kapama3, " "}},
         {"Picture4", 1950, 4800}},
        {"the same on a turned sheet",
         "U",
         0,
         0,
         0,
         {{Ders3k, 2, 5}, {Kapama3, 10, 20}},
         {{Ders3k, "0"}, {Kapama3, " "}},
         {"Picture4", 8910, 9766}},
        {"the lesson's closure found after a gap",
         "D",
         0,
         0,
         0,
         {{Kapama3, 10, 20}, {Numara, 2, 5}, {Ders3k, 2, 8}},
         {{Ders3k, "0"}},
         {"Picture4", 1950, 4800}},
        {"Ders1k 0 without a Kapama 1 coding",
         "D",
         0,
         0,
         0,
         {{Ders1k, 2, 5}},
         {{Ders1k, "0"}},
         {nullptr, 0, 0}},
        {"Kapama 1 only as a text window",
         "D",
         0,
         0,
         Kapama1,
         {{Ders1k, 2, 5}},
         {{Ders1k, "0"}, {Kapama1, "1"}},
         {nullptr, 0, 0}},
        {"Ders1k 1", "D", 0, 0, 0, {{Ders1k, 2, 5}, {Kapama1, 10, 20}}, {{Ders1k, "1"}}, {nullptr, 0, 0}},
        {"the lesson closure's region not picked",
         "D",
         0,
         0,
         0,
         {{Ders1k, 2, 5}, {Kapama1, 0, 0}},
         {{Ders1k, "0"}},
         {nullptr, 0, 0}},
        {"both closures of a pair: the later row places it",
         "D",
         0,
         0,
         0,
         {{Kapama3, 10, 20}, {Ders3k, 2, 5}},
         {{Kapama3, "1"}, {Ders3k, "0"}},
         {"Picture4", 1950, 4800}},
        // Offsets with fractions: whole twips, a half to the even neighbour.
        {"rounded down to even",
         "D",
         0.5,
         0.5,
         0,
         {{Kapama2, 10, 20}},
         {{Kapama2, "1"}},
         {"Picture3", 1810, 5100}},
        {"rounded up to even",
         "D",
         1.5,
         2.5,
         0,
         {{Kapama2, 10, 20}},
         {{Kapama2, "1"}},
         {"Picture3", 1812, 5102}},
        {"turned and rounded",
         "d",
         1.5,
         0.25,
         0,
         {{Kapama2, 10, 20}},
         {{Kapama2, "1"}},
         {"Picture3", 8948, 9466}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The loop itself never takes back the codings or the text window of the case before, so
        // the cases depend on this call to start from a fresh layout.
        NewLayout();
        State().SheetMap.FmtHeaderDirection = QString::fromLatin1(c.direction);
        State().LeftOffsetTwips = c.leftOffset;
        State().TopOffsetTwips = c.topOffset;
        if (c.textWindowField != 0) {
            State().TextWindowCount = 1;
            // The table counts from 1 here: the single text window is entry 1, with its field
            // number in column 0.
            State().FieldTable[1][0] = c.textWindowField;
        }
        // The order of the codings is part of the case: it decides which row comes later when both
        // closures of a pair apply, and whether another field lies between the two. AddRegion
        // takes the row before the column, the reverse of Coding.
        for (const Coding& coding : c.codings) {
            const int region =
                coding.column == 0 ? 0 : AddRegion(QStringLiteral("D"), coding.row, coding.column, "01", 1);
            AddCoding(coding.field, region);
        }
        QStringList row = Row({});
        for (const Value& value : c.values) {
            row[Object(QStringLiteral("Field%1").arg(value.field)).FieldIndex()] =
                QString::fromUtf8(value.text);
        }
        FormatSheet(row);
        // All six pictures are checked in each case, so a closure that shows the wrong picture, or
        // a second one beside the right one, fails too.
        for (const char* name : ClosurePictures) {
            const ReportObject& picture = Object(QString::fromLatin1(name));
            const bool expected =
                c.shown.picture && QString::fromLatin1(name) == QString::fromLatin1(c.shown.picture);
            EXPECT_EQ(picture.Suppress(), !expected) << name;
            if (expected) {
                EXPECT_EQ(picture.Left(), c.shown.left);
                EXPECT_EQ(picture.Top(), c.shown.top);
                EXPECT_EQ(picture.CurrentPicture().Image().pixelColor(0, 0), QColor(Qt::black));
            }
        }
        // The squares Text31 to Text36 must stay hidden whether or not the case closes a region.
        for (int square = 31; square <= 36; ++square) {
            EXPECT_TRUE(Object(QStringLiteral("Text%1").arg(square)).Suppress()) << square;
        }
    }
}

// Ders2k "0" has two effects at once: it closes Kapama2's region with Picture3, although Kapama2
// is blank, and it is still marked and boxed as an ordinary answer in its own region.
TEST_F(SheetFormatTest, ALessonClosureStillMarksItsOwnRegion) {
    const int own = AddRegion(QStringLiteral("D"), 5, 2, QStringLiteral("01"), 1);
    const int closed = AddRegion(QStringLiteral("D"), 20, 10, QStringLiteral("01"), 1);
    AddCoding(Ders2k, own); // Ders2k
    AddCoding(Kapama2, closed);
    FormatSheet(Row({{Ders2k, QStringLiteral("0")}, {Kapama2, QStringLiteral(" ")}}));
    EXPECT_EQ(ShownMarks(), QList<int>{0});
    // The mark belongs to column 2, row 5: left is 240 * 3 - 500 = 220 and top is 240 * 7 - 75 =
    // 1605.
    EXPECT_DOUBLE_EQ(Mark(0).Left(), 240 * 3 - 500);
    EXPECT_DOUBLE_EQ(Mark(0).Top(), 240 * (5 + 1 + 1) - 75);
    EXPECT_EQ(Box(0).Text(), QStringLiteral("0"));
    EXPECT_FALSE(Object(QStringLiteral("Picture3")).Suppress());
    // The closure field's row took no box.
    EXPECT_EQ(Box(1).Text(), QString());
}

// A QImage keeps its cacheKey when it is copied, while a second load from the file would get a new
// one. Equal keys therefore prove a shared image, which comparing pixels could not. The open sheet
// in the middle shows that the image outlives a record on which both pictures are hidden.
TEST_F(SheetFormatTest, EveryClosedSheetSharesOneClosureBitmapWhileItsFileStaysTheSame) {
    AddCoding(Kapama1, AddRegion(QStringLiteral("D"), 20, 10, QStringLiteral("01"), 1));
    AddCoding(Kapama2, AddRegion(QStringLiteral("D"), 20, 20, QStringLiteral("01"), 1));
    const QStringList closed = Row({{Kapama1, QStringLiteral("1")}, {Kapama2, QStringLiteral("1")}});
    Bind({closed, Row({}), closed});
    Format(0);
    const qint64 key = Object(QStringLiteral("Picture1")).CurrentPicture().Image().cacheKey();
    EXPECT_EQ(Object(QStringLiteral("Picture3")).CurrentPicture().Image().cacheKey(), key);
    Format(1);
    EXPECT_TRUE(Object(QStringLiteral("Picture1")).Suppress());
    EXPECT_TRUE(Object(QStringLiteral("Picture3")).Suppress());
    Format(2);
    EXPECT_FALSE(Object(QStringLiteral("Picture1")).Suppress());
    EXPECT_EQ(Object(QStringLiteral("Picture1")).CurrentPicture().Image().cacheKey(), key);
}

TEST_F(SheetFormatTest, WithoutTheClosureBitmapTheClosurePictureIsStillShownAndPlaced) {
    // The name is relative, so it is looked up in the current directory of the process. Removing
    // fails when there is no such file, so this also proves that the bitmap was there to begin
    // with.
    ASSERT_TRUE(QFile::remove(QStringLiteral("bualani.bmp")));
    AddCoding(Kapama2, AddRegion(QStringLiteral("D"), 20, 10, QStringLiteral("01"), 1));
    // Taken before formatting, to show afterwards that the picture still holds the image it
    // started with. The placing does not depend on the bitmap: left is 240 * 10 - 590 = 1810 as
    // usual.
    const qint64 templateKey = Object(QStringLiteral("Picture3")).CurrentPicture().Image().cacheKey();
    FormatSheet(Row({{Kapama2, QStringLiteral("1")}}));
    const ReportObject& picture = Object(QStringLiteral("Picture3"));
    EXPECT_FALSE(picture.Suppress());
    EXPECT_EQ(picture.Left(), 1810);
    EXPECT_EQ(picture.CurrentPicture().Image().cacheKey(), templateKey);
}

// The red 123.jpg is the photo of the preceding pupil, and the other colours tell the remaining
// files apart. Yellow marks files that no key may reach: one in a subfolder and one beside the
// photo folder.
class PhotoTest : public SheetFormatTest {
protected:
    void SetUp() override {
        SheetFormatTest::SetUp();
        ASSERT_TRUE(QDir(m_folder.path()).mkpath(QStringLiteral("photos/sub")));
        m_photos = m_folder.filePath(QStringLiteral("photos"));
        WritePhoto(QStringLiteral("photos/123.jpg"), Qt::red);
        WritePhoto(QStringLiteral("photos/456.jpg"), Qt::blue);
        // The first letter is character 204 of Windows-1254, the same one the photo test uses as
        // barcode start. A short key beginning with it must find this file by its full name, with
        // nothing stripped.
        WritePhoto(QString::fromUtf8("photos/Ì1.jpg"), Qt::green);
        WritePhoto(QStringLiteral("photos/sub/123.jpg"), Qt::yellow);
        WritePhoto(QStringLiteral("789.jpg"), Qt::yellow); // beside the photo folder, not in it
        // Opening a FIFO for reading waits until something opens it for writing, and nothing here
        // does. Code that simply opened this file would hang the test instead of failing it.
        ASSERT_EQ(
            ::mkfifo(QFile::encodeName(m_folder.filePath(QStringLiteral("photos/fifo.jpg"))).constData(),
                     0600),
            0);
        // The extension fits but the content does not, so the file is found and then cannot be
        // decoded. The bytes reach the disk when the QFile is destroyed at the end of SetUp.
        QFile bad(m_folder.filePath(QStringLiteral("photos/bad.jpg")));
        ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
        bad.write("not a picture");
    }

    // The name is relative to m_folder, not to the photo folder, which is how 789.jpg comes to lie
    // outside it.
    void WritePhoto(const QString& name, Qt::GlobalColor colour) {
        QImage image(16, 16, QImage::Format_RGB32);
        image.fill(colour);
        ASSERT_TRUE(image.save(m_folder.filePath(name), "JPG"));
    }

    // The colour at the middle of the frame's picture; nothing when it holds none.
    std::optional<QColor> FrameColour() const {
        const Picture& picture = Object(QStringLiteral("Picture8")).CurrentPicture();
        if (picture.IsNull()) {
            return std::nullopt;
        }
        return picture.Image().pixelColor(8, 8);
    }

    QString m_photos;
};

// JPEG is lossy, so a colour may come back slightly changed. The photo colours differ from one
// another by 255 in at least one channel, so a tolerance below 40 cannot confuse them.
bool Near(const QColor& a, Qt::GlobalColor b) {
    const QColor expected(b);
    return std::abs(a.red() - expected.red()) < 40 && std::abs(a.green() - expected.green()) < 40 &&
           std::abs(a.blue() - expected.blue()) < 40;
}

// Each case follows a sheet whose photo loaded, as the pupil before.
TEST_F(PhotoTest, EachSheetShowsItsOwnPupilsPhotoOrNone) {
    const QString start = QString(Windows1254Char(204));
    const QString stop = QString(Windows1254Char(206));
    struct Case {
        const char* what;
        bool folderEndsWithSeparator;
        int photoField;
        QString key;
        std::optional<Qt::GlobalColor> colour; // nothing: no picture
    };
    // The barcode text is start, 456, one more character and stop, and only 456 names the file.
    // Files do exist for "../789" and "sub/123", so an empty frame there means the key was
    // refused, not that nothing was found.
    const Case cases[] = {
        {"a plain key", false, Ad, QStringLiteral("456"), Qt::blue},
        {"a folder that ends with a separator", true, Ad, QStringLiteral("456"), Qt::blue},
        {"a barcode text", false, Barkod, start + QStringLiteral("456") + QStringLiteral("X") + stop,
         Qt::blue},
        {"a barcode start in a short key", false, Ad, start + QStringLiteral("1"), Qt::green},
        {"no file for the key", false, Ad, QStringLiteral("999"), std::nullopt},
        {"an empty key", false, Ad, QString(), std::nullopt},
        {"an unreadable file", false, Ad, QStringLiteral("bad"), std::nullopt},
        {"a key going up out of the folder", false, Ad, QStringLiteral("../789"), std::nullopt},
        {"a key going into a subfolder", false, Ad, QStringLiteral("sub/123"), std::nullopt},
        {"a key with a backslash", false, Ad, QStringLiteral("sub\\123"), std::nullopt},
        {"a FIFO named like a photo", false, Ad, QStringLiteral("fifo"), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        State().PictureFieldIndex = static_cast<std::int16_t>(c.photoField);
        State().PictureFolder = m_photos + (c.folderEndsWithSeparator ? QStringLiteral("/") : QString());
        Object(QStringLiteral("Picture8")).SetSuppress(false); // as the preview shows it
        // Both records use the same photo field. The first one loads 123.jpg, so a picture left
        // over from it would show up as red on the second.
        Bind({Row({{c.photoField, QStringLiteral("123")}}), Row({{c.photoField, c.key}})});
        Format(0);
        // Without the red photo in place the second sheet would prove nothing, so the test stops
        // here, leaving the remaining cases unrun.
        ASSERT_TRUE(FrameColour());
        ASSERT_TRUE(Near(*FrameColour(), Qt::red));
        Format(1);
        // A pupil without a photo gets an empty frame, not a hidden one. Hiding is kept for
        // layouts with no photo field.
        EXPECT_FALSE(Object(QStringLiteral("Picture8")).Suppress());
        const std::optional<QColor> colour = FrameColour();
        // This must be an ASSERT: the comparison below reads c.colour, which holds a value only if
        // both sides agree.
        ASSERT_EQ(colour.has_value(), c.colour.has_value());
        if (colour) {
            EXPECT_TRUE(Near(*colour, *c.colour)) << colour->name().toStdString();
        }
    }
}

// PictureFieldIndex is left as the fixture has it. The keys in Ad match existing photos and the
// frame starts out visible, so it is the formatting that hides it, and not for want of a file.
TEST_F(PhotoTest, WithoutAPhotoFieldTheFrameIsHiddenOnEverySheet) {
    State().PictureFolder = m_photos;
    Object(QStringLiteral("Picture8")).SetSuppress(false);
    Bind({Row({{Ad, QStringLiteral("123")}}), Row({{Ad, QStringLiteral("456")}})});
    for (int record : {0, 1}) {
        Format(record);
        EXPECT_TRUE(Object(QStringLiteral("Picture8")).Suppress()) << record;
    }
}

} // namespace
