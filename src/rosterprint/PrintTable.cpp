/*
 * Keeps the print table's layout as one ordered column list and builds the table from it. A
 * rebuild runs in a fixed order: release the caller's recordset, drop the old table if one opens,
 * create, then open the new one.
 */
#include "rosterprint/PrintTable.h"

#include "shell/LayoutColumns.h"

namespace {

using LayoutColumns::PrintTableName;

// The groups add up to 5 + 7 + 3 + 6 + 6 + 2 + 9 + 6 + 1 = 45; a column inserted midway shifts the
// position of those after it.
QList<PrintTableColumn> MakeColumns() {
    QList<PrintTableColumn> columns;
    const auto add = [&columns](const QString& name, int size) {
        columns.append(PrintTableColumn{name, size});
    };
    for (const char* name : {"TC", "Numara", "Ad", "Soyad", "Cins"}) {
        add(QString::fromLatin1(name), 50);
    }
    for (int k = 1; k <= 7; ++k) {
        add(QStringLiteral("Kate%1").arg(k), 50);
    }
    for (const char* name : {"Okul", "Salon", "Sira"}) {
        add(QString::fromLatin1(name), 50);
    }
    for (int k = 1; k <= 6; ++k) {
        add(QStringLiteral("Ders%1").arg(k), 50);
    }
    // These follow the whole plain group, not pairwise: counted from 0, "Ders1" is column 15 and
    // "Ders1k" column 21.
    for (int k = 1; k <= 6; ++k) {
        add(QStringLiteral("Ders%1k").arg(k), 50);
    }
    add(QStringLiteral("Adres"), 255);
    add(QStringLiteral("eposta"), 255);
    for (int k = 1; k <= 9; ++k) {
        add(QStringLiteral("rezerve%1").arg(k), 50);
    }
    // The import's closure values, "1" or a blank, fit one character.
    for (int k = 1; k <= 6; ++k) {
        add(QStringLiteral("Kapama %1").arg(k), 1);
    }
    add(QStringLiteral("Barkod"), 50);
    return columns;
}

} // namespace

const QList<PrintTableColumn>& PrintTableColumns() {
    static const QList<PrintTableColumn> columns = MakeColumns();
    return columns;
}

void CreatePrintTable(Dao::Database* db, const QString& tableName) {
    if (!db) {
        return;
    }
    Dao::TableDef def = db->CreateTableDef(tableName);
    for (const PrintTableColumn& column : PrintTableColumns()) {
        def.AppendField(def.CreateField(column.name, Dao::dbText, column.size));
    }
    db->AppendTableDef(def);
}

bool DeletePrintTable(Dao::Database* db) {
    return db && db->DeleteTableDef(PrintTableName);
}

bool RebuildPrintTable(Dao::Database* db, std::unique_ptr<Dao::Recordset>& printTable) {
    printTable.reset();
    if (!db) {
        return false;
    }
    // Opening doubles as the existence test: nullptr is taken as no old table, and the drop is
    // skipped.
    printTable = db->OpenRecordset(PrintTableName);
    if (printTable) {
        // The probe must let go of the table before it is dropped.
        printTable.reset();
        if (!DeletePrintTable(db)) {
            return false;
        }
    }
    CreatePrintTable(db, PrintTableName);
    // CreatePrintTable reports nothing, so this open is what shows whether the table was made.
    printTable = db->OpenRecordset(PrintTableName);
    return printTable != nullptr;
}
