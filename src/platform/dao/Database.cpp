#include "platform/dao/Database.h"

#include "platform/dao/Connection.h"

#include <QFileInfo>
#include <algorithm>
#include <sqlite3.h>

namespace Dao {

namespace {

// The engine folds the write-ahead log back into the file after a commit once the log holds this
// many pages. Counted in pages, the default would let a file of large pages grow a log many
// times as long; so the count is scaled to keep the log at the default's size in bytes.
constexpr int DefaultCheckpointPages = 1000;
constexpr int DefaultPageBytes = 4096;

void KeepCheckpointSize(Connection& connection) {
    StatementUse use(connection.Cached("PRAGMA page_size"));
    if (!use || sqlite3_step(use.get()) != SQLITE_ROW) {
        return;
    }
    const int pageBytes = sqlite3_column_int(use.get(), 0);
    if (pageBytes <= DefaultPageBytes) {
        return;
    }
    const int pages = std::max(1, DefaultCheckpointPages * DefaultPageBytes / pageBytes);
    connection.Exec("PRAGMA wal_autocheckpoint = " + QByteArray::number(pages));
}

} // namespace

std::unique_ptr<Database> OpenDatabase(const QString& path, Failure* failure) {
    const auto fail = [failure](FailureKind kind, const QString& text) {
        if (failure) {
            *failure = Failure{kind, text};
        }
        return nullptr;
    };
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile()) {
        return fail(FailureKind::Missing, QStringLiteral("no such file"));
    }
    // An empty file would pass for an empty database and be turned into one by the first write;
    // the program's file always holds its tables, so such a file is not it.
    if (info.size() == 0) {
        return fail(FailureKind::Damaged, QStringLiteral("file is empty"));
    }
    sqlite3* raw = nullptr;
    // A connection is used by the thread that opened it only, so the engine need not lock its
    // own mutex around every call (a bound value, a column read).
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &raw,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    auto connection = std::make_shared<Connection>();
    connection->handle.reset(raw);
    if (rc != SQLITE_OK) {
        return fail(KindOfResult(rc), raw ? QString::fromUtf8(sqlite3_errmsg(raw)) : QString());
    }
    sqlite3* db = raw;
    // A misspelt name in double quotes must be an error, not a string.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    sqlite3_busy_timeout(db, Database::BusyTimeoutMs);
    // Opening is lazy: the first read tells a database from any other file.
    if (!connection->Exec("SELECT count(*) FROM sqlite_schema")) {
        return fail(connection->lastFailure.kind, connection->lastFailure.text);
    }
    connection->readOnly = sqlite3_db_readonly(db, "main") == 1;
    // Write-ahead logging lets one window's reader and another's writer work side by side. A
    // read-only file keeps its mode; that is no reason to refuse reading it.
    if (!connection->readOnly) {
        connection->Exec("PRAGMA journal_mode = WAL");
        KeepCheckpointSize(*connection);
    }
    // What failed while setting the file up is no failure of the caller's.
    connection->lastFailure = Failure();
    return std::unique_ptr<Database>(new Database(path, std::move(connection)));
}

std::unique_ptr<Database> CreateDatabase(const QString& path) {
    if (path.isEmpty() || QFileInfo::exists(path)) {
        return nullptr;
    }
    {
        sqlite3* raw = nullptr;
        const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &raw,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        Connection connection;
        connection.handle.reset(raw);
        // Choosing the log mode writes the file's header, so the new file is a database at once;
        // the page size must be chosen before that, as it can no longer change in that mode.
        if (rc != SQLITE_OK ||
            !connection.Exec("PRAGMA page_size = " + QByteArray::number(Database::PageBytes)) ||
            !connection.Exec("PRAGMA journal_mode = WAL")) {
            connection.Close();
            QFile::remove(path);
            return nullptr;
        }
    }
    return OpenDatabase(path);
}

Database::Database(const QString& path, std::shared_ptr<Connection> connection)
    : m_path(path), m_connection(std::move(connection)) {}

Database::~Database() {
    Close();
}

bool Database::IsOpen() const {
    return m_connection && m_connection->IsOpen();
}

bool Database::IsReadOnly() const {
    return !IsOpen() || m_connection->readOnly;
}

void Database::Close() {
    if (m_connection) {
        m_connection->Close();
    }
}

int Database::TableDefCount() const {
    if (!IsOpen()) {
        return 0;
    }
    auto names = m_connection->TableNames();
    return names ? static_cast<int>(names->size()) : 0;
}

std::optional<TableDef> Database::TableDefs(int position) const {
    if (!IsOpen()) {
        return std::nullopt;
    }
    auto names = m_connection->TableNames();
    if (!names || position < 0 || position >= names->size()) {
        return std::nullopt;
    }
    return m_connection->ReadTableDef(m_connection, names->at(position));
}

std::optional<TableDef> Database::TableDefs(const QString& name) const {
    if (!IsOpen()) {
        return std::nullopt;
    }
    auto stored = m_connection->ResolveTable(name);
    if (!stored) {
        return std::nullopt;
    }
    return m_connection->ReadTableDef(m_connection, *stored);
}

TableDef Database::CreateTableDef(const QString& name) const {
    TableDef def;
    def.m_name = name;
    return def;
}

bool Database::AppendTableDef(TableDef& def) {
    if (IsOpen() && m_connection->readOnly) {
        m_connection->NoteReadOnly();
        return false;
    }
    if (!IsOpen() || def.IsAttached() || !UsableName(def.Name()) || def.m_fields.isEmpty()) {
        return false;
    }
    Connection& connection = *m_connection;
    if (connection.ResolveTable(def.Name()) || !connection.TableNames()) {
        return false;
    }

    QByteArray columns;
    for (const FieldDef& field : def.m_fields) {
        if (!columns.isEmpty()) {
            columns += ", ";
        }
        columns += QuoteName(field.Name) + ' ' + TextColumnType(field.Size);
    }
    // A savepoint, so the table and its indexes come together also inside a running transaction.
    if (!connection.Exec("SAVEPOINT append_table")) {
        return false;
    }
    bool ok = connection.Exec("CREATE TABLE " + QuoteName(def.Name()) + " (" + columns + ")");
    for (const IndexDef& index : def.m_indexes) {
        const auto sql = Connection::CreateIndexSql(def, index);
        ok = ok && sql && connection.Exec(*sql);
    }
    if (!ok || !connection.Exec("RELEASE append_table")) {
        connection.Exec("ROLLBACK TO append_table");
        connection.Exec("RELEASE append_table");
        return false;
    }
    auto stored = connection.ReadTableDef(m_connection, def.Name());
    if (stored) {
        def = *stored;
    } else {
        def.m_connection = m_connection;
    }
    return true;
}

bool Database::DeleteTableDef(const QString& name) {
    if (IsOpen() && m_connection->readOnly) {
        m_connection->NoteReadOnly();
        return false;
    }
    if (!IsOpen()) {
        return false;
    }
    auto stored = m_connection->ResolveTable(name);
    if (!stored) {
        return false;
    }
    return m_connection->Exec("DROP TABLE " + QuoteName(*stored));
}

bool Database::RefreshTableDefs() const {
    return IsOpen();
}

std::unique_ptr<Recordset> Database::NewRecordset(const QString& table, RecordsetType type) {
    if (!IsOpen()) {
        return nullptr;
    }
    auto stored = m_connection->ResolveTable(table);
    if (!stored) {
        return nullptr;
    }
    auto columns = m_connection->Columns(*stored);
    if (!columns || columns->empty()) {
        return nullptr;
    }
    return std::unique_ptr<Recordset>(new Recordset(m_connection, type, *stored, std::move(*columns)));
}

std::unique_ptr<Recordset> Database::OpenRecordset(const QString& table, RecordsetType type) {
    if (type == RecordsetType::Query) {
        return nullptr;
    }
    auto recordset = NewRecordset(table, type);
    if (recordset) {
        recordset->MoveFirst();
    }
    return recordset;
}

std::unique_ptr<Recordset> Database::OpenQuery(const QString& table, const QString& column,
                                               const Variant& value) {
    auto recordset = NewRecordset(table, RecordsetType::Query);
    if (!recordset) {
        return nullptr;
    }
    const int position = recordset->Position(column);
    if (position < 0) {
        return nullptr;
    }
    recordset->m_filterColumn = recordset->m_fields[static_cast<size_t>(position)].Name;
    recordset->m_filterValue = value;
    recordset->MoveFirst();
    return recordset;
}

Failure Database::LastFailure() const {
    if (!m_connection) {
        return Failure{FailureKind::CannotOpen, QStringLiteral("the connection is closed")};
    }
    return m_connection->lastFailure;
}

bool Database::BeginTrans() {
    if (!IsOpen() || !sqlite3_get_autocommit(m_connection->handle.get())) {
        return false;
    }
    // A file opened read-only would take the transaction and refuse only its first write.
    if (m_connection->readOnly) {
        m_connection->NoteReadOnly();
        return false;
    }
    if (!m_connection->Exec("BEGIN IMMEDIATE")) {
        return false;
    }
    m_connection->lastFailure = Failure();
    return true;
}

bool Database::CommitTrans() {
    if (!IsOpen() || sqlite3_get_autocommit(m_connection->handle.get())) {
        return false;
    }
    return m_connection->Exec("COMMIT");
}

bool Database::Rollback() {
    if (!IsOpen() || sqlite3_get_autocommit(m_connection->handle.get())) {
        return false;
    }
    return m_connection->Exec("ROLLBACK");
}

bool Database::BeginSnapshot() {
    if (!IsOpen() || !sqlite3_get_autocommit(m_connection->handle.get())) {
        return false;
    }
    // A deferred transaction takes its read snapshot at the first read and keeps it; in
    // write-ahead-log mode that blocks no other connection's writes.
    return m_connection->Exec("BEGIN DEFERRED");
}

} // namespace Dao
