#pragma once

// Positions (0-based) of the layout columns that Step 1 and Step 2 read and write by position,
// so that the column order of Sabit and Sabit2 is written down once.
namespace LayoutColumns {

// Sabit: text window k (1 to 20).
constexpr int WindowFieldColumn(int k) {
    return k;
}
constexpr int WindowLeftColumn(int k) {
    return 20 + k;
}
constexpr int WindowTopColumn(int k) {
    return 40 + k;
}
// Sabit: coding row k (1 to 18).
constexpr int CodingFieldColumn(int k) {
    return 60 + k;
}
constexpr int CodingRegionColumn(int k) {
    return 78 + k;
}
constexpr int CodingHiddenColumn(int k) {
    return 96 + k;
}
// Sabit: the field that roster column k (1 to 31, in workbook order) feeds, "HeadingMap" k.
constexpr int HeadingMapColumn(int k) {
    return 135 + k;
}
// Sabit2: the flag and the font size of row k (1 to 20).
constexpr int FlagColumn(int k) {
    return k;
}
constexpr int FontColumn(int k) {
    return 20 + k;
}

} // namespace LayoutColumns
