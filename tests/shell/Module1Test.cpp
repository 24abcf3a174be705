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
    // FieldNumber k is the k-th name: every stored mapping and print-table column relies on it.
    const QStringList expected = {
        u"TC"_qs,       u"Numara"_qs,   u"Ad"_qs,       u"Soyad"_qs,    u"Cins"_qs,     u"Kate1"_qs,
        u"Kate2"_qs,    u"Kate3"_qs,    u"Kate4"_qs,    u"Okul"_qs,     u"Salon"_qs,    u"Sira"_qs,
        u"Ders1"_qs,    u"Ders2"_qs,    u"Ders3"_qs,    u"Ders4"_qs,    u"Ders5"_qs,    u"Ders6"_qs,
        u"Ders1k"_qs,   u"Ders2k"_qs,   u"Ders3k"_qs,   u"Ders4k"_qs,   u"Adres"_qs,    u"eposta"_qs,
        u"rezerve1"_qs, u"rezerve2"_qs, u"rezerve3"_qs, u"rezerve4"_qs, u"rezerve5"_qs, u"rezerve6"_qs,
        u"rezerve7"_qs, u"rezerve8"_qs, u"rezerve9"_qs, u"Kapama 1"_qs, u"Kapama 2"_qs, u"Kapama 3"_qs,
        u"Kapama 4"_qs, u"Kapama 5"_qs, u"Kapama 6"_qs, u"Barkod"_qs,
    };
    ASSERT_EQ(expected.size(), 40);
    EXPECT_EQ(Module1::MasterFieldList(), expected);
    for (int k = 1; k <= 40; ++k)
        EXPECT_EQ(Module1::FieldNumber(expected[k - 1]), k) << expected[k - 1].toStdString();
    EXPECT_EQ(Module1::FieldNumber(u"nope"_qs), 0);
    EXPECT_EQ(Module1::FieldNumber(QString()), 0); // a list without a choice
}

} // namespace
