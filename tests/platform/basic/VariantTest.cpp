/*
 * Checks how a Variant picks its kind, reads as a number or text, and compares.
 */
#include "platform/basic/Variant.h"

#include <gtest/gtest.h>

TEST(Variant, NothingReadsAsZeroAndEmptyText) {
    Variant v;
    EXPECT_TRUE(v.isEmpty());
    EXPECT_EQ(v.toDouble(), 0.0);
    EXPECT_EQ(v.toText(), QString());
}

TEST(Variant, KeepsTheKindLastStored) {
    Variant v = Variant(u"TC");
    EXPECT_EQ(v.kind(), Variant::Kind::Text);
    v = Variant(std::int16_t{7});
    EXPECT_EQ(v.kind(), Variant::Kind::Integer);
    EXPECT_EQ(v.toText(), "7");
    v = Variant(1417.5);
    EXPECT_EQ(v.kind(), Variant::Kind::Double);
    EXPECT_EQ(v.toText(), "1417.5");
    // 40000 is above 32767, the largest 16-bit integer, so an int this large is kept as a Double;
    // 12 fits and stays an Integer.
    v = Variant(40000);
    EXPECT_EQ(v.kind(), Variant::Kind::Double);
    v = Variant(12);
    EXPECT_EQ(v.kind(), Variant::Kind::Integer);
    v.clear();
    EXPECT_TRUE(v.isEmpty());
}

TEST(Variant, TextReadsAsItsLeadingNumber) {
    EXPECT_EQ(Variant(u"12 cm").toDouble(), 12.0);
    EXPECT_EQ(Variant(u"x").toDouble(), 0.0);
}

TEST(Variant, NumbersCompareByValueAcrossKinds) {
    EXPECT_EQ(Variant(0), Variant(0.0));
    // Text never equals a number here, even when both read as 0, and an empty Variant differs from
    // empty text.
    EXPECT_FALSE(Variant(u"0") == Variant(0));
    EXPECT_FALSE(Variant() == Variant(u""));
    EXPECT_EQ(Variant(u"a"), Variant(u"a"));
}
