#pragma once

// The codes (Windows-1254) of the Code 128 start and stop characters as a barcode text holds
// them: the roster import writes them around a cell's text, and the sheet knows a photo key
// taken from a barcode column by its start character.
namespace Barcode {

inline constexpr int StartCode = 204; // start character of code set B
inline constexpr int StopCode = 206;

} // namespace Barcode
