// The hand-over of "İleri" on values alone: what a layout puts into the print-job state.

#include "designer/GoToStep2.h"

#include <gtest/gtest.h>

namespace {

QStringList Names(int from, int count) {
    return Module1::MasterFieldList().mid(from, count);
}

LayoutValues Layout(const QStringList& windows, const QStringList& codings) {
    LayoutValues values;
    values.Code = u"004"_qs;
    values.FmtPath = u"form.fmt"_qs;
    for (qsizetype i = 0; i < windows.size(); ++i) {
        values.TextWindows[static_cast<std::size_t>(i)].Field = windows[i];
    }
    for (qsizetype i = 0; i < codings.size(); ++i) {
        values.Codings[static_cast<std::size_t>(i)].Field = codings[i];
    }
    return values;
}

// Column 0 of rows 1 to 40, the rows after the last name left out.
QStringList HandedOver(const Module1::PrintJobState& state) {
    QStringList rows;
    for (int row = 1; row <= Module1::PrintJobState::LastFieldTableRow; ++row) {
        rows.append(state.FieldTable[static_cast<std::size_t>(row)][0].toText());
    }
    while (!rows.isEmpty() && rows.last().isEmpty()) {
        rows.removeLast();
    }
    return rows;
}

TEST(HandOverLayoutTest, EachFieldGoesOnceAmongTheFirstTwentyRowsAndTheWindowsAreCounted) {
    struct Case {
        const char* what;
        QStringList windows;
        QStringList codings;
        QStringList rows;
        int textWindows;
    } const cases[] = {
        {"a repeated window keeps its row empty; a coding of a window's field is left out",
         {u"TC"_qs, u"Ad"_qs, u"TC"_qs, QString(), u"Soyad"_qs},
         {u"Numara"_qs, u"TC"_qs, u"Cins"_qs},
         {u"TC"_qs, u"Ad"_qs, QString(), u"Numara"_qs, u"Cins"_qs},
         3},
        {"every window and coding row with a field of its own", Names(0, 20), Names(20, 18), Names(0, 38),
         20},
        {"a coding repeating the coding in row 20 is left out", Names(0, 10),
         Names(10, 10) << Names(19, 1) << Names(20, 1), Names(0, 21), 10},
        {"a coding repeating one placed beyond row 20 goes again", Names(0, 10),
         Names(10, 11) << Names(20, 1), Names(0, 21) << Names(20, 1), 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Module1::PrintJobState state;
        state.FieldTable[40][0] = Variant(u"Eski"_qs);
        EXPECT_TRUE(HandOverLayout(Layout(c.windows, c.codings), state));
        EXPECT_EQ(HandedOver(state), c.rows);
        EXPECT_EQ(state.TextWindowCount, c.textWindows);
        EXPECT_EQ(state.FormTypeCode, u"004"_qs);
    }
}

TEST(HandOverLayoutTest, WithoutACodeOrAPathOnlyTheFieldsAreEmptied) {
    for (const bool code : {false, true}) {
        SCOPED_TRACE(code ? "no sheet-map path" : "no form-type code");
        LayoutValues values = Layout({u"TC"_qs}, {u"Ad"_qs});
        (code ? values.FmtPath : values.Code).clear();
        Module1::PrintJobState state;
        state.FieldTable[1][0] = Variant(u"Eski"_qs);
        state.TextWindowCount = 7;
        state.FormTypeCode = u"009"_qs;
        EXPECT_FALSE(HandOverLayout(values, state));
        EXPECT_EQ(HandedOver(state), QStringList());
        EXPECT_TRUE(state.FieldTable[1][0].isText());
        EXPECT_EQ(state.TextWindowCount, 7);
        EXPECT_EQ(state.FormTypeCode, u"009"_qs);
    }
}

} // namespace
