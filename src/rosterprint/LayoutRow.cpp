#include "rosterprint/LayoutRow.h"

#include "platform/dao/Recordset.h"

bool SeekLayoutRow(Dao::Recordset& table, const QString& code) {
    // An empty table has nothing to seek in.
    if (table.RecordCount() <= 0)
        return false;
    table.SetIndex(QStringLiteral("Sec_Kod"));
    table.MoveFirst();
    table.Seek(QStringLiteral("="), Variant(code));
    return !table.NoMatch();
}
