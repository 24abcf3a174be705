#pragma once

#include <QString>

// The rows a report is bound to: one detail record per row, in row order, columns matched to the
// report's data definition by position. A database recordset or an in-memory table adapts to it.
class RowSource {
public:
    virtual ~RowSource() = default;

    // The number of rows, 0 or more.
    virtual int RowCount() const = 0;

    // The number of columns of every row.
    virtual int ColumnCount() const = 0;

    // The text of row row (0-based), column column (0-based); empty text for a Null and for a
    // position outside the table, never a failure.
    virtual QString Text(int row, int column) const = 0;
};
