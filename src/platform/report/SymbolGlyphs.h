#pragma once

#include <algorithm>
#include <array>
#include <cmath>

// The geometry of the glyphs the report draws itself instead of looking up a font: the marks of
// "Wingdings" and the bars of "Code 128". Every length is a fraction of the em (the font size),
// measured from the top-left corner of the character cell, which sits at the object's top-left
// corner for the first character. This is the one place to calibrate them.
namespace SymbolGlyphs {

// A filled shape of the symbol font: centre and extent in em, and the advance to the next
// character.
struct Mark {
    char character;
    bool round; // a circle (diameter = size) or a square (side = size)
    double centreX;
    double centreY;
    double size;
    double advance;
};

// Calibrated against the answer sheet itself rather than the font file: the sheet places a mark
// 500 twips left of its bubble's cell position and 75 twips above the cell, and the written
// character of the same bubble 450 twips left of it in Courier New 11 point, whose character
// centre stands 0.3 em (66 twips) into its box. So the centre of a 14-point mark (em = 280 twips)
// falls on the bubble's centre at 50 + 66 = 116 twips from the mark's left (0.415 em) and at
// 75 + 120 = 195 twips from its top (0.696 em), and a diameter of 0.7 em (196 twips, 3.5 mm)
// covers a printed bubble while the whole circle stays inside the 240 x 300 twip cell. The
// square shares the circle's left bearing and stands on the same baseline.
inline constexpr std::array<Mark, 2> WingdingsMarks{{
    {'l', true, 0.415, 0.696, 0.70, 0.75},
    {'n', false, 0.40, 0.58, 0.60, 0.75},
}};
// Any other character of the symbol font draws nothing and advances by this much.
inline constexpr double WingdingsOtherAdvance = 0.75;

// Code 128: one module is this fraction of the em, so 48 points give 0.85 mm modules and 10
// points 0.18 mm (about two pixels at 300 dpi, still read by scanners).
inline constexpr double Code128Module = 0.05;
// The bars stand from this far below the cell's top down to BarBottom (em).
inline constexpr double Code128BarTop = 0.05;
inline constexpr double Code128BarBottom = 0.85;
// The blank left before the first and after the last bar, in modules.
inline constexpr int Code128QuietZone = 10;
// A character with no Code 128 symbol leaves a gap as wide as one symbol.
inline constexpr int Code128SymbolModules = 11;

// The bar and space widths (in modules, bar first) of symbol values 0 to 106; 106 is the stop
// symbol with its final bar.
inline constexpr std::array<const char*, 107> Code128Patterns{
    "212222", "222122", "222221", "121223", "121322", "131222", "122213",  "122312", "132212", "221213",
    "221312", "231212", "112232", "122132", "122231", "113222", "123122",  "123221", "223211", "221132",
    "221231", "213212", "223112", "312131", "311222", "321122", "321221",  "312212", "322112", "322211",
    "212123", "212321", "232121", "111323", "131123", "131321", "112313",  "132113", "132311", "211313",
    "231113", "231311", "112133", "112331", "132131", "113123", "113321",  "133121", "313121", "211331",
    "231131", "213113", "213311", "213131", "311123", "311321", "331121",  "312113", "312311", "332111",
    "314111", "221411", "431111", "111224", "111422", "121124", "121421",  "141122", "141221", "112214",
    "112412", "122114", "122411", "142112", "142211", "241211", "221114",  "413111", "241112", "134111",
    "111242", "121142", "121241", "114212", "124112", "124211", "411212",  "421112", "421211", "212141",
    "214121", "412121", "111143", "111341", "131141", "114113", "114311",  "411113", "411311", "113141",
    "114131", "311141", "411131", "211412", "211214", "211232", "2331112",
};

// The width of one module, in device units, of a symbol of `modules` modules (quiet zones
// included) at em in an object `width` wide. A symbol that is cut loses its check and stop
// characters and cannot be read at all, so a long one is drawn with narrower modules until it
// fits; a short one keeps Code128Module em. On a bitmap device (wholePixels) a narrow module is a
// whole number of pixels, since uneven bars of 2 and 3 pixels read worse than a slightly narrower
// symbol: the rounded width while it fits, else the widest whole width that fits, at least one.
inline double Code128ModuleWidth(double em, double width, int modules, bool wholePixels) {
    const double natural = Code128Module * em;
    const double fitting = modules > 0 ? width / modules : natural;
    const double module = std::min(natural, fitting);
    if (!wholePixels || module >= 8.0) {
        return module;
    }
    const double rounded = std::max(1.0, std::round(natural));
    if (rounded * modules <= width + 0.5) {
        return rounded;
    }
    return std::max(1.0, std::floor(fitting));
}

// The symbol value of a character by its Windows-1254 code, as the common Code 128 fonts map
// them: codes 32 to 126 are values 0 to 94, codes 195 to 206 are 95 to 106; -1 for any other.
constexpr int Code128Value(int code) {
    if (code >= 32 && code <= 126) {
        return code - 32;
    }
    if (code >= 195 && code <= 206) {
        return code - 100;
    }
    return -1;
}

} // namespace SymbolGlyphs
