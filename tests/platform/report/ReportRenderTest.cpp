/*
 * Checks what a report really paints by looking at the pixels. The fixture renders page 0 of the
 * small template at 300 dots per inch, and the tests search the image for dark or red pixels in
 * and around each object's box. Boxes are given in twips, 1440 to the inch, and turned into pixels
 * by PxRect and Px, so 240 twips are 50 pixels. The last test paints on a much smaller image and
 * tries awkward texts in several fonts.
 */
#include "ReportTestSupport.h"

#include <QPainter>
#include <gtest/gtest.h>

using namespace ReportTest;

namespace {

class RenderAt300Dpi : public ::testing::Test {
protected:
    void SetUp() override {
        m_report = LoadMiniSheet();
        // One record, and so one page. The 255 wide letters of the address are meant to be far too
        // long for their box.
        Bind(*m_report, {{"ÇAĞLAR", "103", QString(255, u'W')}});
    }
    // Paints anew on each call, so a test can change the report and render again to compare.
    QImage Render() { return RenderAt300(*m_report, 0); }
    ReportObject& Get(const char* name) { return *m_report->Object(QString::fromLatin1(name)); }

    std::unique_ptr<Report> m_report;
};

// A rectangle grown by a margin of pixels on every side.
QRect Around(const QRect& r, int margin) {
    return r.adjusted(-margin, -margin, margin, margin);
}

// Something is drawn near box, and all of it inside box; *ink receives its bounds.
::testing::AssertionResult InkInside(const QImage& image, const QRect& box, int margin,
                                     QRect* ink = nullptr) {
    // The search goes beyond the box by margin, as ink that spills over could not be seen by
    // looking in the box alone. Ink farther out than margin goes unnoticed.
    const QRect found = DarkBounds(image, Around(box, margin));
    if (ink != nullptr) {
        *ink = found;
    }
    // An empty result has to fail here, or an object that was not drawn at all would pass as being
    // inside its box.
    if (found.isEmpty()) {
        return ::testing::AssertionFailure() << "nothing drawn";
    }
    if (!box.contains(found)) {
        return ::testing::AssertionFailure() << "drawn at " << found.x() << "," << found.y() << " "
                                             << found.width() << "x" << found.height() << ", outside its box";
    }
    return ::testing::AssertionSuccess();
}

} // namespace

TEST_F(RenderAt300Dpi, MarkIsAFilledCircleInsideItsCell) {
    const QImage image = Render();
    QRect ink;
    ASSERT_TRUE(InkInside(image, PxRect(2880, 2880, 240, 300), 40, &ink));
    // Round: as wide as high, corners of its bounds white, its middle black.
    EXPECT_NEAR(ink.width(), ink.height(), 1);
    // 150 twips are about 31 pixels, which rules out a mere dot.
    EXPECT_GE(ink.width(), Px(150));
    // On a circle this wide the curve stays some 4 pixels clear of the corner of its bounds on
    // each axis, so a point one pixel in is still white. A filled square would be dark there.
    EXPECT_FALSE(IsDark(image, ink.left() + 1, ink.top() + 1));
    EXPECT_FALSE(IsDark(image, ink.right() - 1, ink.bottom() - 1));
    EXPECT_TRUE(IsDark(image, ink.center().x(), ink.center().y()));
    // It covers the middle of the 240-twip bubble cell, 75 twips below the mark's top.
    EXPECT_TRUE(ink.contains(QPointF(Px(2880 + 120), Px(2880 + 75 + 120)).toPoint()));
}

TEST_F(RenderAt300Dpi, SquareIsFilledToItsCorners) {
    const QImage image = Render();
    QRect ink;
    ASSERT_TRUE(InkInside(image, PxRect(5760, 2880, 1380, 1700), 60, &ink));
    EXPECT_NEAR(ink.width(), ink.height(), 2);
    // Two pixels in from the corner avoids the softened edge. This is the opposite of the circle
    // test, where the corners have to be white.
    EXPECT_TRUE(IsDark(image, ink.left() + 2, ink.top() + 2));
    EXPECT_TRUE(IsDark(image, ink.right() - 2, ink.bottom() - 2));
}

TEST_F(RenderAt300Dpi, TextStandsInItsBoxAndLongTextIsCut) {
    const QImage image = Render();
    const QRect nameBox = PxRect(1440, 1440, 4800, 221);
    const QRect name = DarkBounds(image, Around(nameBox, 30));
    ASSERT_FALSE(name.isEmpty());
    // One pixel is allowed for smoothed edges and rounding.
    EXPECT_TRUE(Around(nameBox, 1).contains(name));
    EXPECT_LE(name.left(), nameBox.left() + Px(60)); // left aligned
    // Six letters of 10-point bold Arial are about 0.9 inch: far less than the box.
    EXPECT_LT(name.width(), Px(1440));

    const QRect addressBox = PxRect(1440, 4200, 2400, 221);
    // The wide margin is there to catch text that runs on past the right edge of its box.
    const QRect address = DarkBounds(image, Around(addressBox, 200));
    ASSERT_FALSE(address.isEmpty());
    EXPECT_LE(address.right(), addressBox.right());
    // 200 twips are about 42 pixels. Without this lower limit, a text cut much too early would
    // pass too.
    EXPECT_GE(address.right(), addressBox.right() - Px(200)); // filled up to the cut

    // The hidden field and the hidden header print nothing.
    EXPECT_TRUE(DarkBounds(image, Around(PxRect(1440, 1800, 4800, 221), 5)).isEmpty());
    EXPECT_TRUE(DarkBounds(image, PxRect(0, 0, 4000, 700)).isEmpty());
}

TEST_F(RenderAt300Dpi, PictureFillsItsObjectsBox) {
    // The 3 x 5 image is not square but its box is, so filling the box means stretching it without
    // keeping its proportions.
    QImage red(3, 5, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(Get("Photo").SetPicture(Picture(red)));
    const QImage image = Render();
    const QRect box = PxRect(7200, 720, 1440, 1440);
    QRect painted;
    const QRect search = Around(box, 20);
    for (int y = search.top(); y <= search.bottom(); ++y) {
        for (int x = search.left(); x <= search.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            // Takes strongly red pixels only. White paper has a high green value and black ink a
            // low red one, so neither counts.
            if (qRed(p) > 200 && qGreen(p) < 60) {
                // Uniting with a null rectangle gives the other one, so the first hit starts the
                // bounds and later hits extend them.
                painted |= QRect(x, y, 1, 1);
            }
        }
    }
    EXPECT_NEAR(painted.left(), box.left(), 1);
    EXPECT_NEAR(painted.top(), box.top(), 1);
    EXPECT_NEAR(painted.width(), box.width(), 2);
    EXPECT_NEAR(painted.height(), box.height(), 2);
}

TEST_F(RenderAt300Dpi, DetailBeginsAtTheTopOfThePaperWhileOtherSectionsAreHidden) {
    const int top = DarkBounds(Render(), Around(PxRect(2880, 2880, 240, 300), 40)).top();
    // The 600 twips are 125 pixels, so the mark moves from row 600 to row 725. The second search
    // starts at row 685, below the end of the unmoved mark near row 662, and so cannot find it by
    // mistake.
    m_report->Section(1)->SetSuppress(false); // a 600-twip header now takes room above
    const QImage image = Render();
    const int shifted = DarkBounds(image, Around(PxRect(2880, 3480, 240, 300), 40)).top();
    EXPECT_NEAR(shifted - top, Px(600), 1);
    EXPECT_FALSE(DarkBounds(image, PxRect(0, 0, 4000, 600)).isEmpty()); // its title
}

TEST_F(RenderAt300Dpi, ObjectBelowTheSectionHeightPrintsOnTheSamePage) {
    // The detail section is only 5000 twips high, yet its mark at 14000 must neither be cut off
    // nor move to another page.
    EXPECT_TRUE(InkInside(Render(), PxRect(2880, 14000, 240, 300), 40));
}

TEST_F(RenderAt300Dpi, MovedAndHiddenObjectsFollowTheirState) {
    ReportObject& mark = Get("Mark1");
    // Places may be fractions of a twip; the later check uses the same fractions.
    mark.SetLeft(8000.5);
    mark.SetTop(9000.25);
    Get("LowMark").SetSuppress(true);
    const QImage image = Render();
    // The old place has to be empty as well, since finding the mark at its new place would not
    // show that it had moved.
    EXPECT_TRUE(DarkBounds(image, Around(PxRect(2880, 2880, 240, 300), 40)).isEmpty());
    EXPECT_TRUE(DarkBounds(image, Around(PxRect(2880, 14000, 240, 300), 40)).isEmpty());
    EXPECT_TRUE(InkInside(image, PxRect(8000.5, 9000.25, 240, 300), 100));
}

TEST(Rendering, AnyTextInAnyFontDrawsOrIsCutWithoutFailing) {
    // The list holds the empty text, control characters, a character outside the 16-bit range and
    // half of a surrogate pair, which is not valid UTF-16. None of them may make drawing fail or
    // spill out of the box.
    const QString texts[] = {
        QString(),
        QString(255, QChar(0x0130)), // İ x 255
        QStringLiteral("ğüşıöç ĞÜŞİÖÇ €"),
        QString::fromUcs4(U"\U0001F600 \u4E2D\uFFFF"), // a face, a Chinese sign, a non-character
        QStringLiteral("l n l x"),
        QString(QChar(0)) + QStringLiteral("\t\n\r"),
        ReportTest::Code128B(QStringLiteral("AB12")) + QChar(0x011F) +
            QChar(0xD800), // ğ and a lone surrogate
    };
    // The last name is meant to match no font, so that drawing with whatever the system puts in
    // its place is tried as well.
    for (const char* font :
         {"Arial", "Courier New", "Times New Roman", "Wingdings", "Code 128", "No Such Font"}) {
        auto report =
            Report::FromJson(QStringLiteral(R"({"sections": [{"objects": [{"kind": "text", "name": "T",
            "left": 100, "top": 100, "width": 3000, "height": 400, "font": {"name": "%1", "size": 12}}]}]})")
                                 .arg(QString::fromLatin1(font))
                                 .toUtf8());
        ASSERT_NE(report, nullptr);
        // One record without columns is enough to give the report a page 0 to render.
        ReportTest::Bind(*report, {{}});
        for (const QString& text : texts) {
            report->Object(QStringLiteral("T"))->SetText(text);
            QImage image(300, 424, QImage::Format_RGB32);
            // A new QImage holds undefined pixels, which could be taken for ink.
            image.fill(Qt::white);
            QPainter painter(&image);
            report->RenderPage(0, painter, QRectF(0, 0, 300, 424));
            // Painting has to be finished before the pixels are read.
            painter.end();
            // Nothing leaks out of the object's box.
            const double scale = 424.0 / Report::PaperHeightTwips;
            // toAlignedRect rounds outwards, so a pixel that the box covers only in part still
            // counts as inside.
            const QRect box = QRectF(100 * scale, 100 * scale, 3000 * scale, 400 * scale).toAlignedRect();
            const QRect ink = DarkBounds(image, image.rect());
            // No ink is fine too, because the empty text, for one, has nothing to draw.
            EXPECT_TRUE(ink.isEmpty() || box.contains(ink)) << font;
        }
    }
}
