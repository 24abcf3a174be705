// The hand-over of "İleri" on values alone: what a layout puts into the print-job state.

#include "designer/GoToStep2.h"

#include <gtest/gtest.h>

namespace {

QStringList Names(int from, int count) {
    return Module1::MasterFieldList().mid(from, count);
}

// Fills in a code and a path, so the layout can be handed over as it stands; a test for a refusal
// clears one of them. Positions beyond the given lists keep their default field.
LayoutValues Layout(const QStringList& windows, const QStringList& codings) {
    LayoutValues values;
    values.Code = QStringLiteral("004");
    values.FmtPath = QStringLiteral("form.fmt");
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
    // Only the empty tail is cut. A gap between two names stays in the list, so a name in the
    // wrong row still shows up in a comparison.
    while (!rows.isEmpty() && rows.last().isEmpty()) {
        rows.removeLast();
    }
    return rows;
}

// The cases of repeated fields are the Step 1 window's own tests; here what only the values show.
TEST(HandOverLayoutTest, AFullLayoutFillsColumn0OfTheStateItIsGivenAndNothingElse) {
    // The program's own state is blanked first, so the last two checks can tell that the hand-over
    // wrote only to the local state.
    Module1::ResetState();
    Module1::PrintJobState state;
    // The layout fills 20 + 18 = 38 rows, so row 40 lies past the last name and has to be emptied,
    // not overwritten.
    state.FieldTable[40][0] = Variant(QStringLiteral("Eski"));
    state.FieldTable[5][2] = Variant(1234);
    const LayoutValues values = Layout(Names(0, 20), Names(20, 18));

    EXPECT_TRUE(HandOverLayout(values, state));

    EXPECT_EQ(HandedOver(state), Names(0, 38));
    // HandedOver reads cells through toText, so the kind of value in an emptied cell is checked
    // separately: it must be text.
    EXPECT_TRUE(state.FieldTable[40][0].isText());
    EXPECT_EQ(state.TextWindowCount, 20);
    EXPECT_EQ(state.FormTypeCode, QStringLiteral("004"));
    EXPECT_EQ(state.FieldTable[5][2], Variant(1234)) << "only the field column is handed over";
    EXPECT_EQ(Module1::State().FormTypeCode, QString()) << "the program's own state is not touched";
    EXPECT_TRUE(Module1::State().FieldTable[1][0].isEmpty());
}

TEST(HandOverLayoutTest, WithoutACodeOrAPathOnlyTheFieldsAreEmptied) {
    for (const bool code : {false, true}) {
        SCOPED_TRACE(code ? "no sheet-map path" : "no form-type code");
        // With code true the code stays and the path is cleared; with code false it is the other
        // way round.
        LayoutValues values = Layout({QStringLiteral("TC")}, {QStringLiteral("Ad")});
        (code ? values.FmtPath : values.Code).clear();
        Module1::PrintJobState state;
        state.FieldTable[1][0] = Variant(QStringLiteral("Eski"));
        state.TextWindowCount = 7;
        state.FormTypeCode = QStringLiteral("009");
        // A refused hand-over still empties the field list, so a caller cannot take false to mean
        // that the state is unchanged.
        EXPECT_FALSE(HandOverLayout(values, state));
        EXPECT_EQ(HandedOver(state), QStringList());
        EXPECT_TRUE(state.FieldTable[1][0].isText());
        // The layout has one text window, so a count still at 7 shows that it was not written.
        EXPECT_EQ(state.TextWindowCount, 7);
        EXPECT_EQ(state.FormTypeCode, QStringLiteral("009"));
    }
}

} // namespace
