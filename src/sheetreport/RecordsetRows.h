#pragma once

#include "platform/dao/Recordset.h"
#include "platform/report/RowSource.h"

#include <memory>
#include <vector>

// The rows of a recordset as a report's data source. Only the rows' bookmarks are listed when it
// is made; a row's values are read when a page asks for them, so a print table of any length
// binds at once and memory does not grow with it.
class RecordsetRows : public RowSource {
public:
    // nullptr when the recordset's rows cannot be listed (closed connection, table gone).
    static std::shared_ptr<RecordsetRows> Take(std::unique_ptr<Dao::Recordset> recordset);

    int RowCount() const override;
    int ColumnCount() const override;
    // Empty text also when the row can no longer be read.
    QString Text(int row, int column) const override;

private:
    RecordsetRows(std::unique_ptr<Dao::Recordset> recordset, std::vector<Dao::Recordset::Bookmark> bookmarks);

    std::unique_ptr<Dao::Recordset> m_recordset;
    std::vector<Dao::Recordset::Bookmark> m_bookmarks;
    // The row the recordset stands on; a sheet reads many fields of one row in turn.
    mutable int m_current = -1;
    mutable bool m_currentRead = false;
};
