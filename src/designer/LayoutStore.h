#pragma once

#include <QString>
#include <functional>

namespace Dao {
class Recordset;
}

// The layout store of the Step 1 window: LoadLayout, SaveLayout and RegisterFormType (declared
// with frmPencere) move a layout between the window and the tables Kod_001, Sabit, Sabit2 and
// Sabit3. The parts below work on recordsets alone.

// The code that a form-type name gets: the Sec_Kod of the first row, walking formTypes by its
// index "Sec_Kod", whose Sec_Ad equals name without regard to letter case; otherwise the number
// of the last code walked plus one, padded with "0" to three digits ("001" when there are no
// rows or no recordset).
QString CodeForFormTypeName(Dao::Recordset* formTypes, const QString& name);

// Adds the row of code to table, or changes the one found by seeking code on the index
// "Sec_Kod": writes code at position 0, then lets writeColumns set the other columns, each of
// which may be refused on its own, and stores the row. False, and nothing stored, when the table
// cannot be read or written, or refuses the code itself (a row without its key could never be
// found again).
bool UpsertByCode(Dao::Recordset* table, const QString& code,
                  const std::function<void(Dao::Recordset&)>& writeColumns);
