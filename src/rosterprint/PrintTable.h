#pragma once

#include "platform/dao/Database.h"

#include <QList>
#include <QString>
#include <memory>

// The print table "AnaKod": one row per answer sheet, 45 text columns in a fixed order that the
// report's data definition follows by position.

struct PrintTableColumn {
    QString name;
    int size; // characters
};

// The 45 columns in table order.
const QList<PrintTableColumn>& PrintTableColumns();

// Creates a table of the given name with the 45 columns, when no table of that name exists.
// Nothing changes when it exists, the database is not open (nullptr) or refuses the change.
void CreatePrintTable(Dao::Database* db, const QString& tableName);

// Drops "AnaKod" with its rows. False when there is none or it cannot be dropped.
bool DeletePrintTable(Dao::Database* db);

// Replaces "AnaKod" by a new empty one and leaves printTable open on it, for the roster rows.
// The recordset held before is released first. When an old table exists but cannot be dropped,
// printTable stays empty (nullptr) rather than open on the old rows, so that the previous
// roster is never printed again along with the new one. True when printTable is open on a new,
// empty table.
bool RebuildPrintTable(Dao::Database* db, std::unique_ptr<Dao::Recordset>& printTable);
