#pragma once

#include "platform/basic/Variant.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/TableDef.h"

#include <QString>
#include <memory>
#include <optional>

namespace Dao {

struct Connection;

// What kind of trouble made an operation fail, as the engine tells it.
enum class FailureKind {
    None,       // nothing has failed
    Missing,    // the file is not there (or is a folder)
    CannotOpen, // the file, or a file the engine needs beside it, cannot be opened or made
    Locked,     // another connection held the file past the busy time-out
    ReadOnly,   // the file or its folder cannot be written
    Full,       // the disk (or the file's size limit) is full
    Damaged,    // the file is not a database, or its contents are damaged
    Other,
};

// The last failure of a connection: its kind and the engine's own words (English).
struct Failure {
    FailureKind kind = FailureKind::None;
    QString text;
};

// One connection to a database file. Several connections, in this process or in others, may
// have the same file open: a row stored through one is seen at once by the others (the file is
// kept in write-ahead-log mode, and a connection waits up to BusyTimeoutMs for another's write
// to finish before its own write fails).
//
// Every operation that fails returns false, nullopt or nullptr and leaves the file as it was:
// a missing or closed connection, a missing table or column, a read-only or locked file. Each
// change to the file is one statement or one transaction, so a crash or a killed process never
// leaves half a row or half a table behind. Nothing throws.
//
// A connection, and every recordset and table definition taken from it, is used by one thread.
//
// Values are always handed to the engine as bound parameters; names (of tables, fields and
// indexes) are checked against those in the file and quoted, so no text of the caller's can
// change what a statement does.
class Database {
public:
    static constexpr int BusyTimeoutMs = 1000;
    // The page size of the files CreateDatabase makes, in bytes. Large pages store a batch of
    // rows (the print table) in fewer and larger writes; the file of a table of a few rows grows
    // by a page or two. A file made elsewhere keeps its own page size.
    static constexpr int PageBytes = 32768;

    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    const QString& Path() const { return m_path; }
    bool IsOpen() const;
    // False when the file cannot be written (it was opened from a read-only file): every change
    // then fails.
    bool IsReadOnly() const;
    // Ends the connection. Recordsets and table definitions taken from it stay valid objects
    // whose operations fail from now on. Calling it again does nothing.
    void Close();

    // Tables in the order they were created; system tables of the engine are not listed.
    // 0 when the connection is closed or the file cannot be read.
    int TableDefCount() const;
    // The table at a 0-based position, or of a name (case ignored); nullopt when there is none.
    std::optional<TableDef> TableDefs(int position) const;
    std::optional<TableDef> TableDefs(const QString& name) const;

    // A new detached definition (see TableDef); the file changes only at AppendTableDef.
    TableDef CreateTableDef(const QString& name) const;
    // Stores a detached definition as a new table with its fields and indexes, in one
    // transaction; the definition becomes attached. Fails (false, file and definition unchanged)
    // when a table of that name exists, the definition has no field or is attached already,
    // or the file refuses the change.
    bool AppendTableDef(TableDef& def);
    // Removes the table (case ignored), its rows and its indexes. False when there is none or the
    // file refuses the change.
    bool DeleteTableDef(const QString& name);
    // The list of tables is read from the file on every call, so there is nothing to refresh;
    // kept so callers can say what they mean. False when the connection is closed.
    bool RefreshTableDefs() const;

    // A recordset over all rows of a table (case ignored), in the order added. nullptr when the
    // connection is closed or there is no such table; the query kind comes from OpenQuery only.
    std::unique_ptr<Recordset> OpenRecordset(const QString& table, RecordsetType type = RecordsetType::Table);
    // A read-only recordset of the rows of a table whose column equals a value, in the order
    // added. The column must be one of the table's (case ignored); the value is bound as a
    // parameter and compared as text, exactly (letter case counts). nullptr when the table or
    // column does not exist or the connection is closed.
    std::unique_ptr<Recordset> OpenQuery(const QString& table, const QString& column, const Variant& value);

    // Why the last operation that failed on this connection failed (of any object taken from
    // it: a recordset's Update, a table's append, a transaction). Kind None when nothing has
    // failed since the connection opened or since the last BeginTrans that succeeded.
    Failure LastFailure() const;

    // One transaction around a batch of writes, taken at once: while it runs no other
    // connection can write, and its writes are seen by others only when it commits, all
    // together. BeginTrans fails when a transaction is already running, the file cannot be
    // written, or another connection holds its write lock past the busy time-out; CommitTrans
    // when none is running or the commit cannot be written (the transaction then stays open, so
    // Rollback can still end it); Rollback when none is running. A rollback leaves the file as it
    // was at BeginTrans.
    bool BeginTrans();
    bool CommitTrans();
    bool Rollback();

    // Makes this connection see the file as it stands at its next read, until Rollback or Close:
    // rows and tables that other connections add, change, drop or make anew meanwhile are not
    // seen, while those connections go on writing. For a connection that only reads (a window
    // showing rows that must not change under it). False when a transaction is already running or
    // the connection is closed.
    bool BeginSnapshot();

private:
    friend std::unique_ptr<Database> OpenDatabase(const QString& path, Failure* failure);
    friend std::unique_ptr<Database> CreateDatabase(const QString& path);
    Database(const QString& path, std::shared_ptr<Connection> connection);
    // A recordset of the table with its fields, before it has read a row.
    std::unique_ptr<Recordset> NewRecordset(const QString& table, RecordsetType type);

    QString m_path;
    std::shared_ptr<Connection> m_connection;
};

// Opens an existing database file, shared, for reading and writing (read only when the file
// cannot be written). nullptr when the file is missing (it is never created here), is a folder,
// is empty or is not a database, or cannot be opened; then failure, when given, says why.
std::unique_ptr<Database> OpenDatabase(const QString& path, Failure* failure = nullptr);

// Makes a new database file without tables and opens it. The program never makes its own
// database; this is for the tools that build one and for tests. nullptr, and nothing made, when
// something exists at the path or the file cannot be written.
std::unique_ptr<Database> CreateDatabase(const QString& path);

} // namespace Dao
