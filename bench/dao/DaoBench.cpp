// Filling the print table: 100,000 rows of 45 columns through the database layer's
// AddNew/Update in one transaction, against plain prepared inserts of the same rows, bound as
// UTF-16 and as UTF-8 (the file's own encoding). Every text differs from row to row, so the
// layer's reuse of an unchanged binding hardly ever applies here.
// Prints figures; never fails.
//
//   dao_bench [rows]

#include "platform/dao/Database.h"
#include "rosterprint/PrintTable.h"

#include <QElapsedTimer>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdio>
#include <sqlite3.h>
#include <vector>

namespace {

// One roster's worth of texts, built once so both runs store exactly the same values.
std::vector<QStringList> MakeRows(int count) {
    // One-character columns get "1"; the others get their name, the row number and six Turkish
    // letters, so a column named Ad holds "Ad 7 ÇĞİÖŞÜ" in row 7. Those letters take two bytes
    // each in UTF-8, so the UTF-8 run has real conversion work.
    std::vector<QStringList> rows;
    rows.reserve(static_cast<size_t>(count));
    for (int r = 0; r < count; ++r) {
        QStringList row;
        for (const PrintTableColumn& column : PrintTableColumns()) {
            row << (column.size == 1 ? QStringLiteral("1")
                                     : QStringLiteral("%1 %2 ÇĞİÖŞÜ").arg(column.name).arg(r));
        }
        rows.push_back(row);
    }
    return rows;
}

// Returns the seconds from BeginTrans to the end of CommitTrans, or -1 when the table cannot be
// made or does not hold one record per input row afterwards. Making the database stays outside the
// clock.
double ThroughLayer(const QString& path, const std::vector<QStringList>& rows) {
    auto db = Dao::CreateDatabase(path);
    std::unique_ptr<Dao::Recordset> printTable;
    if (!db || !RebuildPrintTable(db.get(), printTable)) {
        return -1;
    }
    const auto& columns = PrintTableColumns();
    QElapsedTimer timer;
    timer.start();
    // Without the surrounding transaction SQLite would commit row by row, and the figure would
    // show the disk rather than the layer.
    db->BeginTrans();
    for (const QStringList& row : rows) {
        printTable->AddNew();
        for (int c = 0; c < columns.size(); ++c) {
            // The field is looked up by name for each value, so that lookup is part of the
            // measured cost.
            printTable->Fields(columns[c].name).SetValue(row[c]);
        }
        printTable->Update();
    }
    db->CommitTrans();
    const double seconds = timer.nsecsElapsed() / 1e9;
    return printTable->RecordCount() == static_cast<std::int64_t>(rows.size()) ? seconds : -1;
}

enum class Binding { Utf16, Utf8 };

// The layer creates the file and the table, so both contenders fill the same schema; the rows then
// go in through SQLite's C interface alone.
double PlainInserts(const QString& path, const std::vector<QStringList>& rows, Binding binding) {
    {
        // The inner scope closes the layer's recordset and database before the second connection
        // opens the file.
        auto db = Dao::CreateDatabase(path);
        std::unique_ptr<Dao::Recordset> printTable;
        if (!db || !RebuildPrintTable(db.get(), printTable)) {
            return -1;
        }
    }
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) !=
        SQLITE_OK) {
        return -1;
    }
    // No column names are given, so values land in the table's declared order and parameter ?n
    // must match entry n-1 of PrintTableColumns(). Three columns would give VALUES (?1, ?2, ?3).
    QByteArray sql = "INSERT INTO \"AnaKod\" VALUES (?1";
    for (int c = 2; c <= PrintTableColumns().size(); ++c) {
        sql += ", ?" + QByteArray::number(c);
    }
    sql += ")";
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, sql.constData(), -1, &insert, nullptr);
    QElapsedTimer timer;
    timer.start();
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    // SQLITE_STATIC tells SQLite not to copy the text, so these buffers must keep the converted
    // bytes alive until the row has been stepped. The UTF-16 run points straight into rows.
    std::vector<QByteArray> utf8(PrintTableColumns().size());
    for (const QStringList& row : rows) {
        for (int c = 0; c < row.size(); ++c) {
            if (binding == Binding::Utf16) {
                // The length is in bytes, two per UTF-16 unit: "Ad 7" has 4 units and passes 8.
                sqlite3_bind_text16(insert, c + 1, row[c].utf16(), static_cast<int>(row[c].size() * 2),
                                    SQLITE_STATIC);
            } else {
                // The conversion is part of the cost: the rows arrive as QStrings either way.
                utf8[static_cast<size_t>(c)] = row[c].toUtf8();
                sqlite3_bind_text(insert, c + 1, utf8[static_cast<size_t>(c)].constData(),
                                  static_cast<int>(utf8[static_cast<size_t>(c)].size()), SQLITE_STATIC);
            }
        }
        sqlite3_step(insert);
        // A stepped statement refuses new bindings until it is reset.
        sqlite3_reset(insert);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    const double seconds = timer.nsecsElapsed() / 1e9;
    // The statement goes first, because sqlite3_close refuses to close a connection that still has
    // one.
    sqlite3_finalize(insert);
    sqlite3_close(db);
    return seconds;
}

} // namespace

int main(int argc, char** argv) {
    // Text that is not a number reads as 0 and is raised to 1 row.
    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100000;
    QTemporaryDir dir;
    const auto rows = MakeRows(count);
    const double plain = PlainInserts(dir.filePath(QStringLiteral("plain.mdb")), rows, Binding::Utf16);
    const double plain8 = PlainInserts(dir.filePath(QStringLiteral("plain8.mdb")), rows, Binding::Utf8);
    const double layer = ThroughLayer(dir.filePath(QStringLiteral("layer.mdb")), rows);
    std::printf("print table, %d rows of %lld columns, one transaction\n", count,
                static_cast<long long>(PrintTableColumns().size()));
    std::printf("  plain prepared inserts : %8.3f s  %10.0f rows/s\n", plain, count / plain);
    std::printf("  the same, UTF-8 bound  : %8.3f s  %10.0f rows/s\n", plain8, count / plain8);
    std::printf("  AddNew/Update          : %8.3f s  %10.0f rows/s\n", layer, count / layer);
    // A failed run carries -1, so ratios are printed only when the three times are positive. Times
    // are divided plain over layer: 2.0 s against 2.5 s prints 0.80, the layer reaching 80% of the
    // plain speed.
    if (plain > 0 && plain8 > 0 && layer > 0) {
        std::printf("  layer speed / plain    : %8.2f (UTF-16) %8.2f (UTF-8)\n", plain / layer,
                    plain8 / layer);
    } else {
        std::printf("  a run failed\n");
    }
    return 0;
}
