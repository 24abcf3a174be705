/*
 * Lists a recordset's bookmarks once, which fixes the row count and order, then serves cell texts
 * by moving that one recordset between them.
 */
#include "sheetreport/RecordsetRows.h"

std::shared_ptr<RecordsetRows> RecordsetRows::Take(std::unique_ptr<Dao::Recordset> recordset) {
    if (!recordset) {
        return nullptr;
    }
    std::optional<std::vector<Dao::Recordset::Bookmark>> bookmarks = recordset->Bookmarks();
    if (!bookmarks) {
        return nullptr;
    }
    // The constructor is private, so std::make_shared could not call it.
    return std::shared_ptr<RecordsetRows>(new RecordsetRows(std::move(recordset), std::move(*bookmarks)));
}

RecordsetRows::RecordsetRows(std::unique_ptr<Dao::Recordset> recordset,
                             std::vector<Dao::Recordset::Bookmark> bookmarks)
    : m_recordset(std::move(recordset)), m_bookmarks(std::move(bookmarks)) {}

int RecordsetRows::RowCount() const {
    return int(m_bookmarks.size());
}

int RecordsetRows::ColumnCount() const {
    return m_recordset->FieldCount();
}

QString RecordsetRows::Text(int row, int column) const {
    if (row < 0 || row >= RowCount() || column < 0 || column >= ColumnCount()) {
        return {};
    }
    // A failed move is remembered too: the row's other fields come back empty without another try
    // until a different row is asked for.
    if (row != m_current) {
        m_current = row;
        m_currentRead = m_recordset->SetBookmark(m_bookmarks[size_t(row)]);
    }
    return m_currentRead ? m_recordset->Fields(column).Value().toText() : QString();
}
