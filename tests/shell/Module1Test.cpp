#include "shell/Module1.h"

#include <gtest/gtest.h>

namespace {

TEST(ParseLocalNumber, ReadsDecimalCommasAndDropsFullStops) {
    struct Case {
        const char16_t* typed;
        const char16_t* rewritten;
        double expected;
    };
    const Case cases[] = {
        {u"2,5", u"2.5", 2.5},
        {u"2.5", u"25", 25},
        {u"1.234,5", u"1234.5", 1234.5},
        {u"12", u"12", 12},
        {u"-0,75", u"-0.75", -0.75},
        {u" 3 ,2 ", u" 3 .2 ", 3.2},
        {u"2,5,7", u"2.5,7", 2.5},
        {u"5 cm", u"5 cm", 5},
        {u"", u"", 0},
        {u"1;5", u"1.5", 1.5},
        {u"1;2,5", u"1.2;5", 1.2},
        {u"1.5.0", u"150", 150},
        {u"12,5 cm", u"12.5 cm", 12.5},
        {u"abc", u"abc", 0},
    };
    for (const auto& c : cases) {
        QString text = QString::fromUtf16(c.typed);
        EXPECT_DOUBLE_EQ(Module1::ParseLocalNumber(text), c.expected) << text.toStdString();
        EXPECT_EQ(text, QString::fromUtf16(c.rewritten));
    }
}

TEST(PrintJobState, StartsEmpty) {
    Module1::ResetState();
    const auto& s = Module1::State();
    EXPECT_TRUE(s.FormTypeCode.isEmpty());
    EXPECT_EQ(s.TextWindowCount, 0);
    for (const auto& row : s.FieldTable) {
        for (const auto& cell : row) {
            EXPECT_TRUE(cell.isEmpty());
        }
    }
    EXPECT_FALSE(s.PrintSettings.PrintCancelled);
    EXPECT_TRUE(s.PrintSettings.PrintOrientation.isEmpty());
    EXPECT_EQ(s.SheetMap.FmtRegionCount, 0);
    EXPECT_TRUE(s.SheetMap.FmtKind[1].isEmpty());
}

TEST(MasterFieldList, HoldsTheFortyFieldsInOrder) {
    const auto& list = Module1::MasterFieldList();
    ASSERT_EQ(list.size(), 40);
    EXPECT_EQ(Module1::FieldNumber(u"TC"_qs), 1);
    EXPECT_EQ(Module1::FieldNumber(u"Ders1k"_qs), 19);
    EXPECT_EQ(Module1::FieldNumber(u"Kapama 1"_qs), 34);
    EXPECT_EQ(Module1::FieldNumber(u"Barkod"_qs), 40);
    EXPECT_EQ(Module1::FieldNumber(u"nope"_qs), 0);
}

} // namespace
