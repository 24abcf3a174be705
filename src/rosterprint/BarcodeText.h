#pragma once

#include "platform/basic/Variant.h"

#include <QString>

// The string that, printed in a Code 128 font, draws the code set B symbol of one roster cell:
// start character (code 204), the cell's text, the modulo-103 check character and the stop
// character (code 206), codes taken in Windows-1254.
//
// The cell's text: a text as it stands (not trimmed); a number in plain decimal form, its
// fraction written with the decimal separator of the current locale; an empty cell gives no
// data, so the string is three characters long.
//
// Check values 0 to 94 are written as code value + 32 and 95 to 102 as code value + 100 (195 to
// 202), the codes at which Code 128 fonts, and the report's barcode drawing, place those symbol
// values. Characters outside code set B are not refused: each enters the check with its
// Windows-1254 code (63, "?", when the code page has none) and is copied as it stands.
QString BuildBarcodeText(const Variant& cell);
