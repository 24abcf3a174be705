/*
 * Draws Code 128 barcodes through a report field and checks that they scan and keep their
 * measures. Most data passes through Code128B, which yields the text with start, check and stop
 * characters; that text is bound as the only record and the page is rendered to a bitmap or
 * exported to PDF. The tests then measure the dark area or let zbarimg read the symbol back.
 * Positions are in twips, 1/1440 inch, so at 300 dpi a pixel is 4.8 twips.
 */
#include "ReportTestSupport.h"

#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

using namespace ReportTest;

namespace {

// A report of one data field in the "Code 128" font, as the sheet's barcode field is.
std::unique_ptr<Report> BarcodeReport(double points, double height) {
    // arg() fills the lowest-numbered marker first, so points go to %1 and height to %2 although
    // %2 comes earlier in the text. The tests below repeat the field's left 120, top 7020 and
    // width 10800 and must change with it.
    return Report::FromJson(
        QStringLiteral(R"({"fields": [{"name": "Barkodu"}], "sections": [{"name": "Section3",
        "shortName": "D", "height": 11070, "objects": [{"kind": "field", "name": "Field40", "field": "Barkodu",
        "left": 120, "top": 7020, "width": 10800, "height": %2,
        "font": {"name": "Code 128", "size": %1, "charset": "symbol"}}]}]})")
            .arg(points)
            .arg(height)
            .toUtf8());
}

} // namespace

TEST(Barcode, PrintedAtLargeAndTextWindowSizesScans) {
    if (!HaveProgram(QStringLiteral("zbarimg"))) {
        GTEST_SKIP() << "zbarimg (zbar-tools) is not installed: cannot read the barcodes back";
    }
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Case {
        double points;
        double height;
        QString data;
    };
    // Large and small type, then small type with lower case, a space and punctuation, and last the
    // shortest data, a single digit.
    const Case cases[] = {
        {48, 2820, QStringLiteral("12345678901")},
        {10, 221, QStringLiteral("12345678901")},
        {10, 221, QStringLiteral("Ab-9 x~")},
        {48, 1060.8, QStringLiteral("0")},
    };
    for (const Case& c : cases) {
        auto report = BarcodeReport(c.points, c.height);
        ASSERT_NE(report, nullptr);
        Bind(*report, {{Code128B(c.data)}});
        const QImage page = RenderAt300(*report, 0);
        // Cases of the same point size share a file name. That works because each image is read
        // back before the next one is saved.
        const QString png = dir.filePath(QStringLiteral("barcode-%1.png").arg(c.points));
        // A band across the full paper, from 220 twips above the field, gives the scanner white
        // space on all sides of the symbol.
        ASSERT_TRUE(page.copy(PxRect(0, 6800, Report::PaperWidthTwips, 3300)).save(png));
        // With --raw only the data is printed, without the symbology's name; trimmed() below drops
        // the line end.
        const auto decoded =
            ReportTest::Run(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), png});
        ASSERT_TRUE(decoded.has_value())
            << c.points << " points, " << qPrintable(c.data) << ": no barcode found";
        EXPECT_EQ(decoded->trimmed(), c.data) << c.points << " points";
    }
}

TEST(Barcode, BarsScaleWithThePointSizeAndKeepQuietZones) {
    int widths[2] = {};
    int i = 0;
    for (double points : {10.0, 20.0}) {
        auto report = BarcodeReport(points, 2820);
        Bind(*report, {{Code128B(QStringLiteral("HELLO"))}});
        const QImage page = RenderAt300(*report, 0);
        const QRect box = PxRect(120, 7020, 10800, 2820);
        const QRect ink = DarkBounds(page, box);
        ASSERT_FALSE(ink.isEmpty());
        // The quiet zone: ten modules of 0.05 em before the first bar.
        EXPECT_GE(ink.left() - box.left(), Px(points * 20 * 0.05 * 10) - 2) << points;
        widths[i++] = ink.width();
    }
    // A module is 10 twips at 10 points and 20 at 20 points, about 2.1 and 4.2 pixels. The tenth
    // of leeway takes up rounding to whole pixels.
    EXPECT_NEAR(widths[1], 2 * widths[0], widths[0] * 0.1);
}

TEST(Barcode, CharactersWithoutASymbolLeaveAGap) {
    auto report = BarcodeReport(20, 2820);
    // "ğ" (code 240) and "€" (128) have no symbol; only start, A and stop are drawn.
    Bind(*report, {{QString(QChar(204)) + QChar(0x011F) + QStringLiteral("A") + QChar(0x20AC) + QChar(206)}});
    const QRect ink = DarkBounds(RenderAt300(*report, 0), PxRect(120, 7020, 10800, 2820));
    ASSERT_FALSE(ink.isEmpty());
    // The em is 20 points or 400 twips, so a module is 20 twips, a little over 4 pixels.
    const double module = Px(20 * 20 * 0.05);
    // Four characters of 11 modules and a stop of 13 make 57. Dropping a gap would shorten the ink
    // by 11 modules, well beyond the 3 allowed.
    EXPECT_NEAR(ink.width(), (11 * 4 + 13) * module, 3 * module); // start, gap, A, gap, stop
}

TEST(Barcode, ALongBarcodeIsDrawnNarrowerToFitItsFieldAndReadsBackFromThePrintedPdf) {
    if (!HaveProgram(QStringLiteral("zbarimg")) || !HaveProgram(QStringLiteral("pdftoppm"))) {
        GTEST_SKIP() << "zbarimg (zbar-tools) and pdftoppm (poppler-utils) read the printed barcodes back";
    }
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The sheet's barcode field at 48 points: 10800 twips hold some 22 characters at 0.05 em
    // per module, and the barcode column holds texts of up to 47 (start, 44 data, check, stop).
    QString longData;
    for (int i = 0; i < 44; ++i) {
        longData += QChar(u'A' + i % 26);
    }
    // Three characters replace three, so the length stays 44 while the data gains a dash, a digit
    // and a tilde.
    longData.replace(7, 3, QStringLiteral("-9~"));
    struct Case {
        QString data;
        bool keepsItsModule; // drawn at 0.05 em as before, or narrower
    };
    const Case cases[] = {{longData, false}, {QStringLiteral("123456789"), true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data.toStdString());
        auto report = BarcodeReport(48, 1060.8);
        ASSERT_NE(report, nullptr);
        const QString text = Code128B(c.data);
        Bind(*report, {{text}});
        const QString pdf = dir.filePath(QStringLiteral("barcode.pdf"));
        ASSERT_TRUE(report->ExportPdf(pdf));
        ASSERT_TRUE(
            ReportTest::Run(QStringLiteral("pdftoppm"),
                            {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-singlefile"),
                             QStringLiteral("-png"), pdf, dir.filePath(QStringLiteral("page"))}));
        const QImage page(dir.filePath(QStringLiteral("page.png")));
        ASSERT_FALSE(page.isNull());
        const QRect field = PxRect(120, 7020, 10800, 1060.8);
        // The search area is wider and taller than the field, so bars that spill over its edges
        // are found too.
        const QRect ink = DarkBounds(page, PxRect(0, 6800, Report::PaperWidthTwips, 1500));
        ASSERT_FALSE(ink.isEmpty());
        // The whole symbol stands inside the field with room for its quiet zones.
        const int modules = (text.size() - 1) * 11 + 13 + 20;
        // The long text has 47 characters: 46 x 11 + 13 + 20 = 539 modules, and 10800 / 539 is
        // about 20 twips, less than the font's 48. The short one has 12 characters and 154
        // modules; some 70 twips would fit, so it keeps 48.
        const double module = std::min(48 * 20 * 0.05, 10800.0 / modules); // twips
        EXPECT_GE(ink.left(), field.left() + Px(10 * module) - 2);
        EXPECT_LE(ink.right(), field.right() - Px(10 * module) + 2);
        // The 20 quiet modules are white, so they are taken off before comparing with the ink.
        EXPECT_NEAR(ink.width(), Px((modules - 20) * module), Px(module) + 2);
        if (c.keepsItsModule) {
            EXPECT_DOUBLE_EQ(module, 48 * 20 * 0.05);
        }
        const QString png = dir.filePath(QStringLiteral("barcode.png"));
        ASSERT_TRUE(page.copy(PxRect(0, 6800, Report::PaperWidthTwips, 1500)).save(png));
        const auto decoded =
            ReportTest::Run(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), png});
        ASSERT_TRUE(decoded.has_value()) << "no barcode found";
        EXPECT_EQ(decoded->trimmed(), c.data);
    }
}

TEST(Barcode, OnABitmapALongBarcodeKeepsWholePixelModulesAndFitsItsField) {
    auto report = BarcodeReport(48, 1060.8);
    QString data;
    for (int i = 0; i < 44; ++i) {
        data += QChar(u'0' + i % 10);
    }
    Bind(*report, {{Code128B(data)}});
    const QImage page = RenderAt300(*report, 0);
    const QRect field = PxRect(120, 7020, 10800, 1060.8);
    const QRect ink = DarkBounds(page, PxRect(0, 6800, Report::PaperWidthTwips, 1500));
    ASSERT_FALSE(ink.isEmpty());
    const int modules = 46 * 11 + 13 + 20;
    // The field is about 2250 pixels wide and 2250 / 539 is 4.17, so a module becomes 4 pixels.
    // Rounding down keeps the symbol within the field, and whole pixels keep equal bars equally
    // wide.
    const int module = int(std::floor(field.width() / double(modules)));
    ASSERT_GE(module, 1);
    EXPECT_EQ(ink.width(), (modules - 20) * module) << "every module " << module << " pixels";
    EXPECT_LE(ink.right(), field.right());
    // The first bar of the start symbol is two modules wide.
    int bar = 0;
    // Walks right along the middle row from the first dark pixel to the first light one; with
    // 4-pixel modules that is 8 steps.
    while (IsDark(page, ink.left() + bar, ink.center().y())) {
        ++bar;
    }
    EXPECT_EQ(bar, 2 * module);
}
