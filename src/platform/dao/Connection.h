#pragma once

// Inside the database layer only: the engine handle shared by a Database and everything taken
// from it. Not part of the layer's interface.

#include "platform/basic/Variant.h"
#include "platform/dao/Database.h"
#include "platform/dao/TableDef.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringConverter>
#include <QStringList>
#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace Dao {

struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const;
};
struct HandleCloser {
    void operator()(sqlite3* handle) const;
};
using StatementPtr = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;
struct ByteArrayHash {
    size_t operator()(const QByteArray& bytes) const { return qHash(bytes); }
};

// Resets a statement taken from the cache when the scope ends, so that no statement stays
// active between calls: an active one would hold a read snapshot (other connections' rows
// unseen) and make DROP TABLE on this connection fail. Its bindings are cleared too, unless they
// are kept (KeptBindings).
class StatementUse {
public:
    enum class Bindings { Clear, Keep };
    explicit StatementUse(sqlite3_stmt* statement, Bindings bindings = Bindings::Clear)
        : m_statement(statement), m_bindings(bindings) {}
    ~StatementUse();
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;
    sqlite3_stmt* get() const { return m_statement; }
    explicit operator bool() const { return m_statement != nullptr; }

private:
    sqlite3_stmt* m_statement;
    Bindings m_bindings;
};

// The values bound to one cached statement's parameters, kept from one run to the next: a
// parameter that gets the same text as in the previous run (a column that repeats down a roster,
// a blank) is not bound again. Texts are bound as UTF-8, the file's own encoding; UTF-16 would
// have the engine convert each one into an allocation of its own. Each parameter's bytes have a
// buffer of their own, bound without a copy (SQLITE_STATIC) and changed only when that parameter
// is bound anew, so the statement never points at freed bytes. A statement whose bindings are
// kept is run with StatementUse::Bindings::Keep.
class KeptBindings {
public:
    explicit KeptBindings(int parameters) : m_slots(static_cast<size_t>(std::max(parameters, 0))) {}
    // Binds Null or the value's text (a number as its text: the program's columns are text) to a
    // 1-based parameter, unless the parameter holds that already.
    void Bind(sqlite3_stmt* statement, int parameter, const Variant& value);

private:
    // UTF-8 bytes in a buffer that only grows, so that a row after the first allocates nothing.
    struct Bytes {
        std::vector<char> buffer;
        size_t size = 0;
    };
    struct Slot {
        enum class State { Unbound, Null, Text } state = State::Unbound;
        Bytes bytes; // the text bound, which the statement points at
    };
    bool EncodeSame(const QString& text, const Bytes& held);
    void BindText(sqlite3_stmt* statement, int parameter, Slot& slot, const QString& text);

    QStringEncoder m_encoder{QStringEncoder::Utf8, QStringConverter::Flag::Stateless};
    Bytes m_scratch;
    std::vector<Slot> m_slots;
};

// The texts of one run of a statement, bound as UTF-8: the file stores UTF-8, so UTF-16 texts
// would each be converted into a fresh allocation of the engine's. They are bound without a copy
// (SQLITE_STATIC), so they must stay as they are until the statement has been reset. The buffer
// keeps its capacity, so a row after the first allocates nothing.
class BoundTexts {
public:
    void Clear();
    // The next parameter's value; Null binds NULL, a number its text.
    void Add(const Variant& value);
    // Binds the values added since Clear to the parameters from firstParameter on, in order. The
    // buffer may move while values are added, so nothing is bound before the last one is in.
    void Bind(sqlite3_stmt* statement, int firstParameter) const;

private:
    struct Span {
        qsizetype offset;
        qsizetype size; // -1 for Null
    };
    QStringEncoder m_encoder{QStringEncoder::Utf8, QStringConverter::Flag::Stateless};
    std::vector<char> m_bytes;
    qsizetype m_used = 0;
    std::vector<Span> m_spans;
};

struct Connection {
    std::unique_ptr<sqlite3, HandleCloser> handle;
    bool readOnly = false;
    // Keyed by SQL text; QByteArray keys are shared, not copied, on every look-up.
    std::unordered_map<QByteArray, StatementPtr, ByteArrayHash> statements;
    // The kept bindings of cached statements; they go with their statements.
    std::unordered_map<sqlite3_stmt*, std::unique_ptr<KeptBindings>> keptBindings;
    // Changes whenever the cached statements are finalized, so that a statement pointer kept
    // outside the cache can tell it is stale.
    std::uint64_t statementEpoch = 0;
    // Why the last failing operation failed.
    Failure lastFailure;

    ~Connection();
    bool IsOpen() const { return handle != nullptr; }
    void Close();

    // A prepared statement kept for the life of the connection; nullptr when it cannot be
    // prepared (closed connection, a name that is not in the file).
    sqlite3_stmt* Cached(const QByteArray& sql);
    // The kept bindings of a cached statement, made on first use.
    KeptBindings& Kept(sqlite3_stmt* statement);
    // Runs one statement that takes no parameters and returns no rows.
    bool Exec(const QByteArray& sql);
    // Keeps the engine's account of the failure it last reported on this connection.
    void NoteFailure();
    void NoteFailure(FailureKind kind, const QString& text);
    // A change refused before the engine is asked: the file was opened read-only.
    void NoteReadOnly();

    // Tables as stored in the file, in the order created.
    std::optional<QStringList> TableNames();
    // The stored name of the table that name means, or nullopt.
    std::optional<QString> ResolveTable(const QString& name);
    std::optional<std::vector<FieldDef>> Columns(const QString& storedTable);
    std::optional<QList<IndexDef>> Indexes(const QString& storedTable);
    // The engine's name of a table's index.
    static QString IndexFileName(const QString& storedTable, const QString& indexName);
    // The statement that stores an index of a table, its columns spelt as the table has them;
    // nullopt when one of them is not a column of the table.
    static std::optional<QByteArray> CreateIndexSql(const TableDef& table, const IndexDef& index);
    std::optional<TableDef> ReadTableDef(const std::shared_ptr<Connection>& self, const QString& storedTable);
};

// A name in double quotes, inner quotes doubled: safe to place in SQL text whatever it holds.
QByteArray QuoteName(const QString& name);
// The kind of failure an engine result code stands for.
FailureKind KindOfResult(int resultCode);
// A name that can be stored: not empty and free of NUL characters.
bool UsableName(const QString& name);
// The declared type that keeps a text column's size in the file.
QByteArray TextColumnType(int size);
// Characters (code points) of a text, as a field's size counts them.
int CharacterCount(const QString& text);

void BindValue(sqlite3_stmt* statement, int index, const Variant& value);
Variant ColumnValue(sqlite3_stmt* statement, int column);

} // namespace Dao
