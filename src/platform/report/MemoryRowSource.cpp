/*
 * Keeps the widest row's length up to date as rows arrive, so asking for the column count never
 * scans the table.
 */
#include "platform/report/MemoryRowSource.h"

#include <algorithm>

MemoryRowSource::MemoryRowSource(QList<QStringList> rows) : m_rows(std::move(rows)) {
    for (const QStringList& row : m_rows) {
        m_columns = std::max(m_columns, static_cast<int>(row.size()));
    }
}

void MemoryRowSource::AppendRow(const QStringList& row) {
    m_rows.append(row);
    m_columns = std::max(m_columns, static_cast<int>(row.size()));
}

int MemoryRowSource::RowCount() const {
    return static_cast<int>(m_rows.size());
}

int MemoryRowSource::ColumnCount() const {
    return m_columns;
}

QString MemoryRowSource::Text(int row, int column) const {
    if (row < 0 || row >= m_rows.size()) {
        return {};
    }
    const QStringList& cells = m_rows[row];
    // The bound is this row's own length, not m_columns: in a table 3 wide, column 2 of a 1-cell
    // row would be past its end.
    if (column < 0 || column >= cells.size()) {
        return {};
    }
    return cells[column];
}
