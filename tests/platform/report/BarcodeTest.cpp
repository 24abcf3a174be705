#include "ReportTestSupport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace ReportTest;

namespace {

// A report of one data field in the "Code 128" font, as the sheet's barcode field is.
std::unique_ptr<Report> BarcodeReport(double points, double height) {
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
        const QString png = dir.filePath(QStringLiteral("barcode-%1.png").arg(c.points));
        ASSERT_TRUE(page.copy(PxRect(0, 6800, Report::PaperWidthTwips, 3300)).save(png));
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
    EXPECT_NEAR(widths[1], 2 * widths[0], widths[0] * 0.1);
}

TEST(Barcode, CharactersWithoutASymbolLeaveAGap) {
    auto report = BarcodeReport(20, 2820);
    // "ğ" (code 240) and "€" (128) have no symbol; only start, A and stop are drawn.
    Bind(*report, {{QString(QChar(204)) + QChar(0x011F) + QStringLiteral("A") + QChar(0x20AC) + QChar(206)}});
    const QRect ink = DarkBounds(RenderAt300(*report, 0), PxRect(120, 7020, 10800, 2820));
    ASSERT_FALSE(ink.isEmpty());
    const double module = Px(20 * 20 * 0.05);
    EXPECT_NEAR(ink.width(), (11 * 4 + 13) * module, 3 * module); // start, gap, A, gap, stop
}
