#include "shell/LayoutColumns.h"

#include "platform/dao/Recordset.h"

namespace LayoutColumns {

bool SeekCode(Dao::Recordset& table, const QString& code) {
    // An empty table has nothing to seek in.
    if (table.RecordCount() <= 0) {
        return false;
    }
    table.SetIndex(CodeIndex);
    table.MoveFirst();
    table.Seek(QStringLiteral("="), Variant(code));
    return !table.NoMatch();
}

} // namespace LayoutColumns
