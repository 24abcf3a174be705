#pragma once

#include <QString>

namespace Dao {
class Recordset;
}

// The layout tables as Step 1, Step 2, the print job and the preview all name them: the tables,
// the key that finds a form type's row, how many text windows, codings and roster columns a
// layout holds, and the positions (0-based) of the columns read and written by position, so that
// the column order of Sabit and Sabit2 is written down once.
namespace LayoutColumns {

// The form types (Sec_Kod, Sec_Ad), the layouts (Sabit, with its photo rows in Sabit3 and its
// flags and font sizes in Sabit2), each found through its index "Sec_Kod"; and the print table.
inline const QString FormTypeTable = QStringLiteral("Kod_001");
inline const QString LayoutTable = QStringLiteral("Sabit");
inline const QString FlagTable = QStringLiteral("Sabit2");
inline const QString PictureTable = QStringLiteral("Sabit3");
inline const QString PrintTableName = QStringLiteral("AnaKod");
inline const QString CodeIndex = QStringLiteral("Sec_Kod");
inline const QString CodeColumn = QStringLiteral("Sec_Kod");
inline const QString NameColumn = QStringLiteral("Sec_Ad");

// A layout holds up to 20 text windows and 18 coding rows; Sabit2 keeps a flag and a font size
// for each of 20 rows.
inline constexpr int TextWindows = 20;
inline constexpr int CodingRows = 18;
// The roster columns whose field Step 2 stores with the layout ("HeadingMap1" to "HeadingMap31").
inline constexpr int HeadingMaps = 31;
// The FieldTable rows whose handed-over fields Step 2 offers for mapping, and the only rows the
// right alignment looks at.
inline constexpr int OfferedFieldRows = 30;
// The CodingShowsText entries that a print job sets to "0" before reading the stored flags.
inline constexpr int ClearedCodingFlags = 30;

// Makes the row of the form type code the current row of a table keyed by code (Kod_001, Sabit,
// Sabit2 or Sabit3), found through its index "Sec_Kod"; false when the table has no such row or
// cannot be read.
bool SeekCode(Dao::Recordset& table, const QString& code);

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
