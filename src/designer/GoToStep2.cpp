#include "designer/GoToStep2.h"

#include "platform/forms/FormRegistry.h"
#include "shell/LayoutColumns.h"

namespace {

// A field is handed over once when it stands among the first 20 rows, where the text windows
// and the codings after them go; beyond them a repeated coding field goes again.
constexpr std::size_t FirstRows = LayoutColumns::TextWindows;

bool AmongFirstRows(const Module1::PrintJobState& state, const QString& name) {
    for (std::size_t row = 1; row <= FirstRows; ++row) {
        if (state.FieldTable[row][0].toText() == name) {
            return true;
        }
    }
    return false;
}

} // namespace

bool HandOverLayout(const LayoutValues& values, Module1::PrintJobState& state) {
    for (std::size_t row = 1; row < Module1::PrintJobState::FieldTableRows; ++row) {
        state.FieldTable[row][0] = Variant(QString());
    }
    if (values.Code.isEmpty() || values.FmtPath.isEmpty()) {
        return false;
    }

    // Text windows up to the first without a field; a field already handed over leaves its row
    // empty but the window still counts.
    std::size_t windows = 0;
    while (windows < values.TextWindows.size()) {
        const QString& name = values.TextWindows[windows].Field;
        if (name.isEmpty()) {
            break;
        }
        ++windows;
        if (!AmongFirstRows(state, name)) {
            state.FieldTable[windows][0] = Variant(name);
        }
    }
    state.TextWindowCount = static_cast<std::int16_t>(windows);

    // Codings up to the first without a field, packed after the text windows; one whose field
    // is already among the first 20 rows is left out.
    std::size_t next = windows + 1;
    for (const LayoutValues::Coding& coding : values.Codings) {
        if (coding.Field.isEmpty()) {
            break;
        }
        if (!AmongFirstRows(state, coding.Field)) {
            state.FieldTable[next][0] = Variant(coding.Field);
            ++next;
        }
    }

    state.FormTypeCode = values.Code;
    return true;
}

void GoToStep2(const LayoutValues& values) {
    if (HandOverLayout(values, Module1::State())) {
        Forms::Show(QStringLiteral("frmPencere2"));
    }
}
