#pragma once

#include "designer/LayoutValues.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace Dao {
class Database;
class Recordset;
} // namespace Dao

// The layout store of Step 1: moves a form type's layout (LayoutValues) between the window and
// the tables Kod_001, Sabit, Sabit2 and Sabit3, and registers form types.

// The Step 1 window's own database objects, which the store opens and replaces in place. Each may
// be nullptr when it could not be opened; an open that fails leaves the one held before.
struct LayoutConnection {
    std::unique_ptr<Dao::Database>& Connection; // sorvinta.mdb
    std::unique_ptr<Dao::Recordset>& FormTypes; // Kod_001
    std::unique_ptr<Dao::Recordset>& Layouts;   // Sabit
};

// What a load found for a form-type name. Values holds the name's code (see CodeForFormTypeName)
// and the rows stored under it; a row that is not there (or a table, or the database) leaves its
// part of Values empty, no box ticked. Without a Sabit2 row the font sizes are none of the
// layout's and the window keeps those it shows; likewise the photo area without a Sabit3 row.
struct LoadedLayout {
    LayoutValues Values;
    bool FontSizesStored = false;
    bool PictureStored = false;
};

// Loads the layout of the form type named. In the print-job state: the stored offsets (empty
// text without a Sabit row) and the PictureArea (all 0 without a Sabit3 row). Shows no message.
// The window then shows what was found, the sheet-map path last: setting it reads the file.
LoadedLayout LoadLayout(const LayoutConnection& tables, const QString& formTypeName);

// What a save or a registration came to: the message that tells the operator why the file
// refused it (nothing of it is then stored), or whether it added the form type to Kod_001.
struct LayoutSaveOutcome {
    std::optional<QString> Failure;
    bool FormTypeAdded = false;
};

// Stores values under values.Code in Sabit, Sabit2 and Sabit3 and registers the form type when
// its name is not registered yet, all in one transaction of tables.Connection: a refused write,
// or a program killed half-way, leaves every table as it was. A value a column refuses or a
// table that is not there skips its write. Sets the PictureArea of the print-job state from
// values, also when nothing is stored: without a code there is nothing to store a layout under.
LayoutSaveOutcome SaveLayout(const LayoutConnection& tables, const LayoutValues& values);

// Registers the form type values.FormTypeName under values.Code when its name is not registered
// yet; nothing without a code.
LayoutSaveOutcome RegisterFormType(const LayoutConnection& tables, const LayoutValues& values);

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
