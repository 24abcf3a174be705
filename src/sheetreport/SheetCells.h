#pragma once

#include "platform/basic/Numbers.h"
#include "platform/basic/Variant.h"
#include "shell/Module1.h"

#include <cstdint>

// What the preview and the per-sheet formatting both read off the print-job state the same way.
namespace SheetCells {

// Twips between neighbouring bubbles of the sheet's grid.
inline constexpr double GridPitch = 240;

// The last row of FieldTable: text windows first, then the codings.
inline constexpr int LastFieldTableRow = Module1::PrintJobState::LastFieldTableRow;

// A FieldTable cell as a whole number, as a 16-bit variable would hold it; 0 for nothing, a text
// or a number out of range.
inline int WholeNumber(const Variant& cell) {
    std::int16_t value = 0;
    StoreInt16(value, cell.toDouble());
    return value;
}

} // namespace SheetCells
