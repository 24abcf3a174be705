#pragma once

#include <QString>

namespace Dao {
class Recordset;
}

// Makes the row of the form type code the current row of a layout table (Sabit, Sabit2 or
// Sabit3), found through its index "Sec_Kod"; false when the table has no such row or cannot be
// read.
bool SeekLayoutRow(Dao::Recordset& table, const QString& code);
