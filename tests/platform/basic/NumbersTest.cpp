/*
 * Checks the reading, rounding, narrowing and writing of numbers, mostly with tables of inputs and
 * expected results. LeadingNumber is tested first and then used to read back the long texts that
 * NumberToPlainText writes, so a fault in the reader can also show up in the writer's test.
 */
#include "platform/basic/Numbers.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

struct LeadingCase {
    const char16_t* text;
    double expected;
};

// The reader takes as much of the start as forms a number and ignores the rest: "12,5" stops at
// the comma and gives 12, "3 e 2" loses its blanks and gives 300. Text that starts with no number
// gives 0, so the result alone does not tell "abc" from "0".
TEST(LeadingNumber, ReadsTheWholeGrammar) {
    const LeadingCase cases[] = {
        {u"", 0},
        {u"abc", 0},
        {u"12", 12},
        {u"  12  ", 12},
        {u"1 2\t3\n4", 1234}, // blanks, tabs and line feeds are skipped wherever they stand
        {u"1\r2", 1},         // a carriage return is not skipped
        {u"+7", 7},
        {u"-0.75", -0.75},
        {u"- 3", -3},
        {u".5", 0.5},
        {u"5.", 5},
        {u"1.2.3", 1.2}, // one decimal point only
        {u"1e3", 1000},
        {u"1E+3", 1000},
        {u"2d2", 200},
        {u"2D-1", 0.2},
        {u"1e", 1}, // an exponent without digits is not part of the number
        {u"1e+", 1},
        {u"3 e 2", 300},
        {u"&H1F", 31},
        {u"&hff", 255},
        {u"&O17", 15},
        {u"&o8", 0}, // 8 is no octal digit
        {u"-&H10", -16},
        {u"&", 0},
        {u"&X1", 0},
        {u"5 cm", 5},
        {u"05/", 5},
        {u"/05", 0},
        {u"12,5", 12},
        {u"-", 0},
        {u"+.", 0},
        {u"0012", 12},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(LeadingNumber(c.text), c.expected) << QString::fromUtf16(c.text).toStdString();
    }
}

TEST(LeadingNumber, HugeExponentsDoNotFail) {
    EXPECT_TRUE(std::isinf(LeadingNumber(u"1e999")));
    EXPECT_EQ(LeadingNumber(u"1e-999"), 0.0);
    // Needs signbit, because -0.0 == 0.0 holds and a plain comparison would not notice a negative
    // zero.
    EXPECT_FALSE(std::signbit(LeadingNumber(u"-0")));
}

// Out of range is too large or too small by where the first digit stands, not by the exponent's
// sign alone.
TEST(LeadingNumber, OutOfRangeGoesTheWayOfItsMagnitude) {
    // With 400 zeros after the point, a final "1e5" stands for 1e-396, which is below the smallest
    // double although its exponent is positive. "1", 400 zeros and "e-50" make 1e350, which is
    // above the largest although its exponent is negative.
    const QString zeros(400, u'0');
    const std::pair<QString, double> cases[] = {
        {QStringLiteral("0.") + zeros + QStringLiteral("1"), 0.0},
        {QStringLiteral("0.") + zeros + QStringLiteral("1e5"), 0.0},
        {QStringLiteral("-0.") + zeros + QStringLiteral("1"), 0.0},
        {QStringLiteral("1") + zeros, HUGE_VAL},
        {QStringLiteral("1") + zeros + QStringLiteral("e-50"), HUGE_VAL},
        {QStringLiteral("-1") + zeros + QStringLiteral(".5"), -HUGE_VAL},
        {QStringLiteral("1e99999999999999999999999"), HUGE_VAL},
        {QStringLiteral("1e-99999999999999999999999"), 0.0},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(LeadingNumber(text), expected) << text.left(12).toStdString();
    }
}

TEST(RoundHalfEven, RoundsHalvesToTheEvenNeighbour) {
    // 1417.5 lies halfway between 1417 and 1418 and goes to the even 1418; 2.4999 and 2.5001 are
    // no halves and go to the nearer neighbour.
    const std::pair<double, double> cases[] = {
        {2.5, 2},    {3.5, 4},    {-2.5, -2},     {-3.5, -4}, {0.5, 0}, {1.5, 2},
        {2.4999, 2}, {2.5001, 3}, {1417.5, 1418}, {-0.4, 0},  {7, 7},
    };
    for (auto [value, expected] : cases) {
        EXPECT_EQ(RoundHalfEven(value), expected) << value;
    }
}

TEST(StoreInt16, StoresInRangeAndKeepsTheOldValueOtherwise) {
    std::int16_t target = 99;
    EXPECT_TRUE(StoreInt16(target, 1417.5));
    EXPECT_EQ(target, 1418);
    EXPECT_TRUE(StoreInt16(target, -32768));
    EXPECT_EQ(target, -32768);
    // Rounding comes before the range check: 32767.4 becomes 32767 and fits, while 32767.6 below
    // becomes 32768 and does not.
    EXPECT_TRUE(StoreInt16(target, 32767.4));
    EXPECT_EQ(target, 32767);
    target = 5;
    EXPECT_FALSE(StoreInt16(target, 32767.6));
    EXPECT_FALSE(StoreInt16(target, 60 * 567.0));
    EXPECT_FALSE(StoreInt16(target, -40000));
    EXPECT_FALSE(StoreInt16(target, std::nan("")));
    // One check covers all four refusals above: too large by a fraction, 34020, too small, and not
    // a number.
    EXPECT_EQ(target, 5);
}

TEST(NumberToPlainText, WritesPlainDecimals) {
    EXPECT_EQ(NumberToPlainText(12345), "12345");
    EXPECT_EQ(NumberToPlainText(12345678901.0), "12345678901");
    // Doubles of this size lie 16 apart, so the literal is already stored as 123456789012345680.
    EXPECT_EQ(NumberToPlainText(123456789012345678.0), "123456789012345680");
    EXPECT_EQ(NumberToPlainText(2.5), "2.5");
    EXPECT_EQ(NumberToPlainText(-0.75), "-0.75");
    EXPECT_EQ(NumberToPlainText(1e-7), "0.0000001");
    EXPECT_EQ(NumberToPlainText(0), "0");
    // Far from 1 the plain form runs to hundreds of characters, and must still be exact: whole
    // numbers are written with all their digits, which read back as the same double.
    EXPECT_EQ(NumberToPlainText(1e-70), QStringLiteral("0.") + QString(69, u'0') + QStringLiteral("1"));
    // The smallest positive double, written with its shortest digits: a single 5 in the 324th
    // decimal place.
    EXPECT_EQ(NumberToPlainText(5e-324), QStringLiteral("0.") + QString(323, u'0') + QStringLiteral("5"));
    for (const double whole : {-1e70, 1.5e300, -1.7976931348623157e308}) {
        const QString text = NumberToPlainText(whole);
        EXPECT_FALSE(text.contains(u'.') || text.contains(u'e')) << text.toStdString();
        EXPECT_EQ(LeadingNumber(text), whole) << text.toStdString();
    }
}

TEST(IntegerToText, WritesWhatQtWrites) {
    for (const long long value :
         {0LL, 7LL, -7LL, 32767LL, -32768LL, 10000007919LL, 999999999999999999LL,
          std::numeric_limits<long long>::max(), std::numeric_limits<long long>::min()}) {
        // Both ends of the range are in the list; the minimum has no positive counterpart, so
        // negating it first would overflow.
        EXPECT_EQ(IntegerToText(value), QString::number(value)) << value;
    }
    EXPECT_EQ(NumberToPlainText(-0.0), "0");
    // Eighteen nines are exact as an integer, but the nearest double is 10 to the 18th, and that
    // is what gets written.
    EXPECT_EQ(NumberToPlainText(-999999999999999999.0), "-1000000000000000000");
}

} // namespace
