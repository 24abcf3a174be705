#include "rosterprint/BarcodeText.h"
#include "ValuePrinters.h"

#include <QLocale>
#include <gtest/gtest.h>
#include <ostream>

namespace {

const QString Start = QStringLiteral("Ì"); // code 204
const QString Stop = QStringLiteral("Î");  // code 206

TEST(BarcodeTextTest, FramesTheDataWithStartCheckAndStop) {
    const struct {
        Variant cell;
        const char* check;
    } cases[] = {
        {Variant("12345"), "z"},        // sum 399, check 90
        {Variant("ABC"), "!"},          // sum 310, check 1
        {Variant(" AB "), "b"},         // blanks are data of value 0 and shift the weights
        {Variant("}"), "~"},            // check 94, the last one written as value + 32
        {Variant("~"), "Ã"},            // check 95, the first one written as value + 100
        {Variant("100"), "Æ"},          // check 98
        {Variant("…"), "Ê"},            // check 102 (code 133 in the code page)
        {Variant("†"), " "},            // check 0
        {Variant("Satır\nİki"), "X"},   // Turkish letters and a line break by their codes
        {Variant("\x01\x01\x01"), "5"}, // weights below zero still give a check of 0 to 102
        {Variant("中"), "@"},           // not in the code page: counted as "?"
    };
    for (const auto& c : cases) {
        const QString data = c.cell.toText();
        EXPECT_EQ(BuildBarcodeText(c.cell), Start + data + QString::fromUtf8(c.check) + Stop)
            << data.toStdString();
    }
}

TEST(BarcodeTextTest, AnEmptyCellGivesStartCheckAndStopOnly) {
    EXPECT_EQ(BuildBarcodeText(Variant()), Start + "!" + Stop);
}

TEST(BarcodeTextTest, NumbersGiveTheSameStringAsTheirText) {
    EXPECT_EQ(BuildBarcodeText(Variant(12345.0)), BuildBarcodeText(Variant("12345")));
    EXPECT_EQ(BuildBarcodeText(Variant(static_cast<std::int16_t>(100))), BuildBarcodeText(Variant("100")));
    EXPECT_EQ(BuildBarcodeText(Variant(12345678901.0)), BuildBarcodeText(Variant("12345678901")));
}

TEST(BarcodeTextTest, AFractionTakesTheLocalesDecimalSeparator) {
    const QLocale before;
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(BuildBarcodeText(Variant(2.5)), Start + "2.5'" + Stop);
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    EXPECT_EQ(BuildBarcodeText(Variant(2.5)), Start + "2,5#" + Stop);
    QLocale::setDefault(before);
}

} // namespace
