#pragma once

#include "rosterprint/ColumnMapping.h"
#include "shell/Module1.h"

#include "platform/basic/Variant.h"

#include <QString>

namespace Dao {
class Database;
class Recordset;
} // namespace Dao

namespace Excel {
class Recordset;
} // namespace Excel

// Copies the roster's rows, from the first one up to the first row whose cells are all empty
// (over every column of the roster, not only the mapped ones), into the print table, one row per
// pupil:
// - every column of a new row starts as a single blank;
// - roster columns 0 to 30 go to their target fields in column order, a later column replacing
//   an earlier one with the same target; a closure target ("Kapama ...") gets "1" for exactly
//   "A", "1", "E" or "x" and a blank for anything else;
// - a right-aligned column is padded on the left to the width of the sheet region its field is
//   coded into (with "0" when the region's characters hold a "0", else with blanks; never cut);
// - then the photo cell, as it stands (an empty cell stays empty), and last the barcode string
//   of the barcode cell; a photo or barcode column is named by its heading, and a barcode
//   heading the roster lacks reads as an empty cell.
// A value longer than its column is not stored; the column keeps what it held.
//
// The alignment reads FieldTable (print-job form: column 0 the FieldNumber, column 2 a coding's
// region), TextWindowCount and the SheetMap from state.
//
// All rows go in one transaction of database, the print table's connection (or in the caller's,
// when one is running). With no roster or no print table nothing is imported; a value a column
// refuses is skipped. False when the file refuses a row (locked, read-only, disk full): the import
// stops there, and when it ran its own transaction no row is kept.
bool ImportRosterRows(Excel::Recordset* roster, Dao::Database* database, Dao::Recordset* printTable,
                      const ColumnMapping& mapping, const Module1::PrintJobState& state);

// The text of one roster cell: a single blank for an empty cell, a text unchanged (not
// trimmed), a number in plain decimal form ("12345", an 11-digit identity number as its digits,
// "." as decimal point, no exponent, no thousands separators).
QString RosterCellText(const Variant& cell);
