#pragma once

#include "platform/report/RowSource.h"

#include <QList>
#include <QStringList>

// A table held in memory, row by row; a row shorter than the widest one reads empty text in its
// missing columns. For tests, benchmarks and small lists.
class MemoryRowSource : public RowSource {
public:
    MemoryRowSource() = default;
    explicit MemoryRowSource(QList<QStringList> rows);

    void AppendRow(const QStringList& row);

    int RowCount() const override;
    int ColumnCount() const override;
    QString Text(int row, int column) const override;

private:
    QList<QStringList> m_rows;
    int m_columns = 0;
};
