/*
 * Pins down three parts of Module1 that other code can lean on: reading typed numbers, the empty
 * start of the print job's state, and the fixed order of the master field list. ParseLocalNumber
 * is run over a table that checks both the value returned and the text it leaves behind. The state
 * test resets before it reads, and the list test checks names and numbers against one written-out
 * list.
 */
#include "shell/Module1.h"

#include <gtest/gtest.h>

namespace {

TEST(ParseLocalNumber, ReadsDecimalCommasAndDropsFullStops) {
    struct Case {
        const char16_t* typed;
        const char16_t* rewritten;
        double expected;
    };
    // The rows fit one order of steps: full stops go, the first comma becomes a semicolon, then
    // the first semicolon becomes a full stop. So "1;2,5" turns into "1;2;5" and then "1.2;5",
    // read as 1.2, while in "2,5,7" the second comma stays and ends the number.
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
        // The call rewrites text in place, so the check of the rewritten text has to come after
        // it.
        EXPECT_DOUBLE_EQ(Module1::ParseLocalNumber(text), c.expected) << text.toStdString();
        EXPECT_EQ(text, QString::fromUtf16(c.rewritten));
    }
}

TEST(PrintJobState, StartsEmpty) {
    // The state outlives a single test, so the reset keeps the result independent of what ran
    // before in the same process.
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
        QStringLiteral("TC"),       QStringLiteral("Numara"),   QStringLiteral("Ad"),
        QStringLiteral("Soyad"),    QStringLiteral("Cins"),     QStringLiteral("Kate1"),
        QStringLiteral("Kate2"),    QStringLiteral("Kate3"),    QStringLiteral("Kate4"),
        QStringLiteral("Okul"),     QStringLiteral("Salon"),    QStringLiteral("Sira"),
        QStringLiteral("Ders1"),    QStringLiteral("Ders2"),    QStringLiteral("Ders3"),
        QStringLiteral("Ders4"),    QStringLiteral("Ders5"),    QStringLiteral("Ders6"),
        QStringLiteral("Ders1k"),   QStringLiteral("Ders2k"),   QStringLiteral("Ders3k"),
        QStringLiteral("Ders4k"),   QStringLiteral("Adres"),    QStringLiteral("eposta"),
        QStringLiteral("rezerve1"), QStringLiteral("rezerve2"), QStringLiteral("rezerve3"),
        QStringLiteral("rezerve4"), QStringLiteral("rezerve5"), QStringLiteral("rezerve6"),
        QStringLiteral("rezerve7"), QStringLiteral("rezerve8"), QStringLiteral("rezerve9"),
        QStringLiteral("Kapama 1"), QStringLiteral("Kapama 2"), QStringLiteral("Kapama 3"),
        QStringLiteral("Kapama 4"), QStringLiteral("Kapama 5"), QStringLiteral("Kapama 6"),
        QStringLiteral("Barkod"),
    };
    // A wrong count stops the test here, before the loop indexes expected up to 39.
    ASSERT_EQ(expected.size(), 40);
    EXPECT_EQ(Module1::MasterFieldList(), expected);
    for (int k = 1; k <= 40; ++k) {
        EXPECT_EQ(Module1::FieldNumber(expected[k - 1]), k) << expected[k - 1].toStdString();
    }
    // Numbers start at 1, with "TC" as 1 and "Barkod" as 40, which leaves 0 free to mean no such
    // field.
    EXPECT_EQ(Module1::FieldNumber(QStringLiteral("nope")), 0);
    EXPECT_EQ(Module1::FieldNumber(QString()), 0); // a list without a choice
}

} // namespace
