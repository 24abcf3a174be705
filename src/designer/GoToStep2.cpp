#include "designer/GoToStep2.h"

#include "designer/frmPencere.h"
#include "platform/forms/FormRegistry.h"
#include "shell/Module1.h"

namespace {

// A field is handed over once when it stands among the first 20 rows, where the text windows
// and the codings after them go; beyond them a repeated coding field goes again.
constexpr std::size_t FirstRows = frmPencere::TextWindowCount;

bool AmongFirstRows(const Module1::PrintJobState& state, const QString& name) {
    for (std::size_t row = 1; row <= FirstRows; ++row) {
        if (state.FieldTable[row][0].toText() == name) {
            return true;
        }
    }
    return false;
}

} // namespace

void GoToStep2(frmPencere& form) {
    Module1::PrintJobState& state = Module1::State();
    for (std::size_t row = 1; row < Module1::PrintJobState::FieldTableRows; ++row) {
        state.FieldTable[row][0] = Variant(QString());
    }
    if (form.Text2->text().isEmpty() || form.Text3->text().isEmpty()) {
        return;
    }

    // Text windows up to the first without a field; a field already handed over leaves its row
    // empty but the window still counts.
    std::size_t windows = 0;
    while (windows < FirstRows) {
        const QString name = form.Combo1[windows]->currentText();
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
    for (std::size_t m = 0; m < frmPencere::CodingRowCount; ++m) {
        const QString name = form.Combo1[20 + m]->currentText();
        if (name.isEmpty()) {
            break;
        }
        if (!AmongFirstRows(state, name)) {
            state.FieldTable[next][0] = Variant(name);
            ++next;
        }
    }

    state.FormTypeCode = form.Text2->text();
    Forms::Show(u"frmPencere2"_qs);
}
