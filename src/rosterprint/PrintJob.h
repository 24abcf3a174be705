#pragma once

#include "rosterprint/ColumnMapping.h"
#include "shell/Module1.h"

#include "platform/basic/Variant.h"

#include <QString>
#include <array>
#include <memory>
#include <optional>

namespace Dao {
class Database;
class Recordset;
} // namespace Dao

namespace Excel {
class Recordset;
} // namespace Excel

// What the print job takes from the Step 2 window, as the window shows it when "Yazdır" is
// clicked; the window reads its controls by the rule of shell/ControlValues.h.
struct PrintJobChoices {
    // The offsets of the codings ("Üst", "Sol"), centimetres as typed with a decimal comma.
    QString TopOffset;
    QString LeftOffset;
    // The heading box of roster column k. A column's field is saved with the layout only when
    // the column has a heading.
    std::array<QString, ColumnMapping::MappedColumns> Headings;
    // The target fields (the texts of the field lists), right alignment, photo and barcode.
    ColumnMapping Mapping;
    // The roster column whose grouping option is selected, -1 for none.
    int GroupingColumn = -1;
    QString GroupValue;
};

// Everything of a print job between the roster being opened and the preview being shown, in
// this order:
//  1. the print table "AnaKod" is made anew and printTable left open on it;
//  2. FieldTable takes its print-job form: every cell of rows 1 to 40 is 0, then the layout
//     stored in sabit for state.FormTypeCode fills rows 1 to TextWindowCount with its text
//     windows (FieldNumber, left and top edge in twips) and the rows after them with its
//     codings (FieldNumber, region number);
//  3. into that same Sabit row: the offsets as typed and the field of every roster column that
//     has a heading and a field ("HeadingMap1" to "HeadingMap31"; " " for any other column);
//  4. PictureFieldIndex from the photo target field;
//  5. into the Sabit3 row of the form type: the photo and barcode columns and fields;
//  6. the roster rows into the print table (ImportRosterRows);
//  7. TopOffsetTwips and LeftOffsetTwips, centimetres times 567;
//  8. CodingShowsText 1 to 30 "0", then from the Sabit2 row of the form type its flags, and
//     FieldTable column 4 of rows 1 to 20 its font sizes (10 for a size of 0);
//  9. the GroupFilter: the field of the grouping column and the group value, or no filter.
//
// Steps 1 to 6 are one transaction of layoutDb, taken at once: another copy of the program
// cannot write in between, and a job either stores all of them or none. When the file refuses
// them (locked past the busy time-out, read-only, disk full, a print table too damaged to drop)
// the transaction is rolled back, the print-job state is left as it was, printTable is nullptr,
// and the result is the message that tells the operator why. Otherwise nullopt; view, when
// given, then begins reading the moment the rows are committed (see Module1::PrintTableView).
//
// A value a column refuses, a missing stored row, or a table of the layout that is not there
// skips its step. Without a Sabit row FieldTable stays all 0 and nothing is saved to Sabit. No
// row is ever added to Sabit, Sabit2 or Sabit3. A roster of nullptr imports nothing.
std::optional<QString> PreparePrintJob(Dao::Database* layoutDb, Dao::Recordset* sabit,
                                       Excel::Recordset* roster, std::unique_ptr<Dao::Recordset>& printTable,
                                       const PrintJobChoices& choices, Module1::PrintJobState& state,
                                       Dao::Database* view = nullptr);

// What Step 2 shows again of the choices stored for the form type code.
// The field stored for each roster column in the Sabit row of code, as text ("" for Null, a single
// blank for a column saved without a field); nullopt when sabit is nullptr or has no such row.
std::optional<std::array<QString, ColumnMapping::MappedColumns>> StoredColumnFields(Dao::Recordset* sabit,
                                                                                    const QString& code);
// The photo and barcode columns and fields of the Sabit3 row of code, as stored (a Null stays
// Null); nullopt when the database, the table or the row is not there.
struct StoredPhotoAndBarcodeChoices {
    Variant PhotoRosterColumn;
    Variant PhotoTargetField;
    Variant BarcodeRosterColumn;
    Variant BarcodeTargetField;
};
std::optional<StoredPhotoAndBarcodeChoices> StoredPhotoAndBarcode(Dao::Database* layoutDb,
                                                                  const QString& code);

// What the operator is told when a print job finds no roster at path: that none was chosen, that
// the file is not there, or that it is there but could not be read.
QString MissingRosterMessage(const QString& path);

// The refusal of a print job whose stored layout (the Sabit row of code) codes at least one field
// while the sheet map in memory holds no region: every sheet would print without its marks. The
// sheet-map path followed by " isimli dosya bulunamadı"; nullopt when the job may run.
std::optional<QString> SheetMapRefusal(Dao::Recordset* sabit, const Module1::PrintJobState& state);
