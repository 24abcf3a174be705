#include "designer/SchemaSetup.h"

#include "shell/LayoutColumns.h"

#include <QList>
#include <utility>

namespace {

using Columns = QList<std::pair<QString, int>>;

Columns Numbered(const QString& stem, int from, int to, int size) {
    Columns columns;
    for (int k = from; k <= to; ++k) {
        columns.append({stem + QString::number(k), size});
    }
    return columns;
}

// The columns of an area of the sheet that a roster column fills (the photo's, the barcode's):
// its left edge, top, width and height, the roster column it reads and the field it fills.
Columns AreaColumns(const QString& stem) {
    return Columns{{stem + QStringLiteral("Sol"), 10},  {stem + QStringLiteral("Ust"), 10},
                   {stem + QStringLiteral("Gen"), 10},  {stem + QStringLiteral("Yuk"), 10},
                   {stem + QStringLiteral("Exc"), 255}, {stem + QStringLiteral("Aln"), 50}};
}

// Each column is appended on its own, so one that exists already fails alone.
void AppendColumns(Dao::Database* db, const QString& table, const Columns& columns) {
    if (!db) {
        return;
    }
    auto def = db->TableDefs(table);
    if (!def) {
        return;
    }
    for (const auto& [name, size] : columns) {
        def->AppendField(def->CreateField(name, Dao::dbText, size));
    }
    db->RefreshTableDefs();
}

void CreateKeyedTable(Dao::Database* db, const QString& table, const Columns& columns) {
    if (!db) {
        return;
    }
    Dao::TableDef def = db->CreateTableDef(table);
    for (const auto& [name, size] : columns) {
        def.AppendField(def.CreateField(name, Dao::dbText, size));
    }
    // The index joins the definition before it is stored, so table and index come into the file
    // together. A table that exists already refuses the append and keeps its own index.
    Dao::IndexDef index = def.CreateIndex(LayoutColumns::CodeIndex);
    index.AppendField(index.CreateField(LayoutColumns::CodeColumn));
    def.AppendIndex(index);
    db->AppendTableDef(def);
    def.RefreshIndexes();
}

} // namespace

void AddAnaKodColumns(Dao::Database* db) {
    AppendColumns(db, LayoutColumns::PrintTableName,
                  Numbered(QStringLiteral("Kapama "), 1, 6, 1) + Columns{{QStringLiteral("Barkod"), 50}});
}

void AddSabitColumns(Dao::Database* db) {
    AppendColumns(db, LayoutColumns::LayoutTable, Numbered(QStringLiteral("Y"), 21, 35, 50));
}

void CreateSabit2Table(Dao::Database* db) {
    CreateKeyedTable(db, QStringLiteral("sabit2"),
                     Columns{{LayoutColumns::CodeColumn, 3}} + Numbered(QStringLiteral("cek"), 1, 20, 1));
}

void CreateSabit3Table(Dao::Database* db) {
    CreateKeyedTable(db, QStringLiteral("sabit3"),
                     Columns{{LayoutColumns::CodeColumn, 3}, {QStringLiteral("ResimKlasor"), 255}} +
                         AreaColumns(QStringLiteral("Resim")));
}

void AddSabit2FontColumns(Dao::Database* db) {
    AppendColumns(db, QStringLiteral("sabit2"), Numbered(QStringLiteral("font"), 1, 20, 2));
}

void AddSabit3BarcodeColumns(Dao::Database* db) {
    AppendColumns(db, LayoutColumns::PictureTable, AreaColumns(QStringLiteral("Barkod")));
}

void RunSchemaSetup(Dao::Database* db) {
    AddAnaKodColumns(db);
    AddSabitColumns(db);
    CreateSabit2Table(db);
    CreateSabit3Table(db);
    AddSabit2FontColumns(db);
    AddSabit3BarcodeColumns(db);
}
