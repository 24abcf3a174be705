/*
 * Runs SQL on one SQLite handle: it keeps prepared statements by their SQL text, records why an
 * operation failed, reads the file's tables, columns and indexes, and moves values in and out of
 * statements. The schema readers hold a cached statement in a StatementUse, which resets it on
 * leaving the scope, and return nullopt rather than a partial list when stepping fails. Kept
 * bindings point into buffers the connection owns, so statements, buffers and handle must go in
 * that order.
 */
#include "platform/dao/Connection.h"

#include <QRegularExpression>
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <sqlite3.h>

namespace Dao {

void StatementFinalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}
void HandleCloser::operator()(sqlite3* handle) const {
    sqlite3_close(handle);
}

StatementUse::~StatementUse() {
    if (m_statement) {
        sqlite3_reset(m_statement);
        if (m_bindings == Bindings::Clear) {
            sqlite3_clear_bindings(m_statement);
        }
    }
}

// Left to the members' own destructors, keptBindings would go before statements, as members are
// destroyed in reverse order of declaration; Close keeps the bytes alive until the statements are
// gone.
Connection::~Connection() {
    Close();
}

void Connection::Close() {
    // Statements first: the handle cannot close while any is left; then the bytes they pointed at.
    statements.clear();
    keptBindings.clear();
    ++statementEpoch;
    handle.reset();
}

// The map owns the statement, so the pointer is valid until Close and the caller must not finalize
// it. A failed preparation is neither stored nor written to lastFailure; the same SQL is tried
// afresh next time, when a table it names may exist.
sqlite3_stmt* Connection::Cached(const QByteArray& sql) {
    if (!handle) {
        return nullptr;
    }
    const auto found = statements.find(sql);
    if (found != statements.end()) {
        return found->second.get();
    }
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v3(handle.get(), sql.constData(), static_cast<int>(sql.size()),
                           SQLITE_PREPARE_PERSISTENT, &raw, nullptr) != SQLITE_OK ||
        raw == nullptr) {
        sqlite3_finalize(raw);
        return nullptr;
    }
    statements.emplace(sql, StatementPtr(raw));
    return raw;
}

// The statement has to come from Cached, as entries are dropped only by Close. One finalized
// elsewhere could leave its address to a new statement, which would inherit slots claiming texts
// it was never given.
KeptBindings& Connection::Kept(sqlite3_stmt* statement) {
    auto& kept = keptBindings[statement];
    if (!kept) {
        kept = std::make_unique<KeptBindings>(sqlite3_bind_parameter_count(statement));
    }
    return *kept;
}

bool Connection::Exec(const QByteArray& sql) {
    if (!handle) {
        NoteFailure(FailureKind::CannotOpen, QStringLiteral("the connection is closed"));
        return false;
    }
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(handle.get(), sql.constData(), static_cast<int>(sql.size()), &raw, nullptr) !=
            SQLITE_OK ||
        raw == nullptr) {
        NoteFailure();
        sqlite3_finalize(raw);
        return false;
    }
    StatementPtr statement(raw);
    int rc;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) {
        NoteFailure();
        return false;
    }
    return true;
}

FailureKind KindOfResult(int resultCode) {
    // The low byte of an extended code is its primary code: SQLITE_BUSY_SNAPSHOT is 517, and 517 &
    // 0xff is 5, SQLITE_BUSY, so it counts as Locked.
    switch (resultCode & 0xff) {
    case SQLITE_OK:
    case SQLITE_ROW:
    case SQLITE_DONE:
        return FailureKind::None;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return FailureKind::Locked;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return FailureKind::ReadOnly;
    case SQLITE_FULL:
        return FailureKind::Full;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return FailureKind::Damaged;
    case SQLITE_CANTOPEN:
        return FailureKind::CannotOpen;
    default:
        return FailureKind::Other;
    }
}

void Connection::NoteFailure() {
    if (!handle) {
        return;
    }
    const int code = sqlite3_extended_errcode(handle.get());
    const FailureKind kind = KindOfResult(code);
    // A failure the engine has no code for (a statement refused before it ran) still failed.
    NoteFailure(kind == FailureKind::None ? FailureKind::Other : kind,
                QString::fromUtf8(sqlite3_errmsg(handle.get())));
}

void Connection::NoteFailure(FailureKind kind, const QString& text) {
    lastFailure = Failure{kind, text};
}

void Connection::NoteReadOnly() {
    NoteFailure(FailureKind::ReadOnly, QStringLiteral("attempt to write a readonly database"));
}

std::optional<QStringList> Connection::TableNames() {
    // The underscore is a wildcard in LIKE, so it is escaped: sqlite_sequence is left out, while a
    // table called sqliteX stays in.
    StatementUse use(
        Cached("SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite!_%' "
               "ESCAPE '!' ORDER BY rowid"));
    if (!use) {
        return std::nullopt;
    }
    QStringList names;
    int rc;
    while ((rc = sqlite3_step(use.get())) == SQLITE_ROW) {
        names << ColumnValue(use.get(), 0).toText();
    }
    if (rc != SQLITE_DONE) {
        return std::nullopt;
    }
    return names;
}

// nullopt stands both for a name that matches no table and for a list that could not be read; a
// caller that must tell them apart has to ask TableNames too, as AppendTableDef does.
std::optional<QString> Connection::ResolveTable(const QString& name) {
    auto names = TableNames();
    if (!names) {
        return std::nullopt;
    }
    // An exact match wins over one that only folds to the same name.
    if (names->contains(name)) {
        return name;
    }
    for (const QString& stored : *names) {
        if (SameName(stored, name)) {
            return stored;
        }
    }
    return std::nullopt;
}

namespace {

// The first test that hits wins, and a type that matches none counts as text. VARCHAR(30) gives
// dbText with size 30, INTEGER(4) gives dbLong with size 0, and DECIMAL(10,2) gives dbText with
// size 0, because the pattern wants a single number. Nine digits at most keep toInt within range.
void ParseDeclaredType(const QString& declared, FieldDef& column) {
    const QString upper = declared.toUpper();
    if (upper.contains(QStringLiteral("INT"))) {
        column.Type = dbLong;
    } else if (upper.contains(QStringLiteral("CHAR")) || upper.contains(QStringLiteral("CLOB")) ||
               upper.contains(QStringLiteral("TEXT"))) {
        column.Type = dbText;
    } else if (upper.contains(QStringLiteral("REAL")) || upper.contains(QStringLiteral("FLOA")) ||
               upper.contains(QStringLiteral("DOUB"))) {
        column.Type = dbDouble;
    } else {
        column.Type = dbText;
    }
    static const QRegularExpression sizePattern(QStringLiteral("\\(\\s*(\\d{1,9})\\s*\\)"));
    const auto match = sizePattern.match(declared);
    column.Size = (column.Type == dbText && match.hasMatch()) ? match.captured(1).toInt() : 0;
}

} // namespace

std::optional<std::vector<FieldDef>> Connection::Columns(const QString& storedTable) {
    StatementUse use(Cached("SELECT name, type FROM pragma_table_info(?1) ORDER BY cid"));
    if (!use) {
        return std::nullopt;
    }
    BindValue(use.get(), 1, storedTable);
    std::vector<FieldDef> columns;
    int rc;
    while ((rc = sqlite3_step(use.get())) == SQLITE_ROW) {
        FieldDef column;
        column.Name = ColumnValue(use.get(), 0).toText();
        ParseDeclaredType(ColumnValue(use.get(), 1).toText(), column);
        columns.push_back(column);
    }
    if (rc != SQLITE_DONE) {
        return std::nullopt;
    }
    return columns;
}

// SQLite wants index names unique in the whole database, not per table. With the table in front,
// index ByName of Pupils is stored as "Pupils.ByName", and another table can have a ByName too.
QString Connection::IndexFileName(const QString& storedTable, const QString& indexName) {
    return storedTable + u'.' + indexName;
}

std::optional<QByteArray> Connection::CreateIndexSql(const TableDef& table, const IndexDef& index) {
    QByteArray columns;
    for (const QString& column : index.Fields()) {
        const auto field = table.Field(column);
        if (!field) {
            return std::nullopt;
        }
        if (!columns.isEmpty()) {
            columns += ", ";
        }
        columns += QuoteName(field->Name);
    }
    return "CREATE INDEX " + QuoteName(IndexFileName(table.Name(), index.Name())) + " ON " +
           QuoteName(table.Name()) + " (" + columns + ")";
}

std::optional<QList<IndexDef>> Connection::Indexes(const QString& storedTable) {
    QStringList fileNames;
    {
        StatementUse use(Cached("SELECT name FROM pragma_index_list(?1) ORDER BY seq DESC"));
        if (!use) {
            return std::nullopt;
        }
        BindValue(use.get(), 1, storedTable);
        int rc;
        while ((rc = sqlite3_step(use.get())) == SQLITE_ROW) {
            fileNames << ColumnValue(use.get(), 0).toText();
        }
        if (rc != SQLITE_DONE) {
            return std::nullopt;
        }
    }
    QList<IndexDef> indexes;
    const QString prefix = storedTable + u'.';
    for (const QString& fileName : fileNames) {
        // Indexes made through this layer carry their table's name in front; others (made by
        // another tool) are listed under the engine's name.
        IndexDef index(fileName.startsWith(prefix, Qt::CaseInsensitive) ? fileName.mid(prefix.size())
                                                                        : fileName);
        // The same cached statement serves each index; use resets it at the end of each pass,
        // without which SQLite would refuse the next bind.
        StatementUse use(Cached("SELECT name FROM pragma_index_info(?1) ORDER BY seqno"));
        if (!use) {
            return std::nullopt;
        }
        BindValue(use.get(), 1, fileName);
        int rc;
        while ((rc = sqlite3_step(use.get())) == SQLITE_ROW) {
            const Variant column = ColumnValue(use.get(), 0);
            // SQLite gives a null name for an indexed expression or the rowid, and such parts are
            // skipped. The type and size filled in are fixed, not those of the table's column.
            if (!column.isEmpty()) {
                index.AppendField(FieldDef{column.toText(), dbText, 0});
            }
        }
        if (rc != SQLITE_DONE) {
            return std::nullopt;
        }
        indexes << index;
    }
    return indexes;
}

// self must be the shared pointer that owns this connection. An unknown table reads as one without
// columns, and so gives nullopt.
std::optional<TableDef> Connection::ReadTableDef(const std::shared_ptr<Connection>& self,
                                                 const QString& storedTable) {
    auto columns = Columns(storedTable);
    auto indexes = Indexes(storedTable);
    if (!columns || !indexes || columns->empty()) {
        return std::nullopt;
    }
    TableDef def;
    def.m_name = storedTable;
    def.m_fields = QList<FieldDef>(columns->begin(), columns->end());
    def.m_indexes = *indexes;
    def.m_connection = self;
    return def;
}

QByteArray QuoteName(const QString& name) {
    QString quoted = name;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return '"' + quoted.toUtf8() + '"';
}

// SQLite stops reading SQL at a NUL, so such a name would cut the statement short inside its
// quotes.
bool UsableName(const QString& name) {
    return !name.isEmpty() && !name.contains(QChar(0));
}

// ParseDeclaredType reads this back: 50 gives TEXT(50) and size 50 again, while 0 or less gives
// plain TEXT and size 0.
QByteArray TextColumnType(int size) {
    return size > 0 ? "TEXT(" + QByteArray::number(size) + ")" : QByteArray("TEXT");
}

int CharacterCount(const QString& text) {
    int count = 0;
    for (QChar c : text) {
        // A character outside the basic plane is a high and a low surrogate; skipping the low one
        // counts the pair once, so an emoji is 1, not 2.
        if (!c.isLowSurrogate()) {
            ++count;
        }
    }
    return count;
}

// The text's UTF-8 bytes into the scratch space; true when they are the very bytes held, the
// common repeated value. Both are told in one pass over the text.
bool KeptBindings::EncodeSame(const QString& text, const Bytes& held) {
    const qsizetype size = text.size();
    // Three bytes a code unit at most, as written here; the encoder is asked for its own need.
    const auto needed = static_cast<size_t>(3 * size);
    if (m_scratch.buffer.size() < needed) {
        m_scratch.buffer.resize(std::max(needed, 2 * m_scratch.buffer.size()));
    }
    char* start = m_scratch.buffer.data();
    const QChar* const units = text.constData();
    const auto heldSize = static_cast<qsizetype>(held.size);
    // Covers only the part encoded four at a time. The remainder is compared at the end from ascii
    // on, which is an offset in both units and bytes, since each unit so far gave one byte.
    bool same = true;
    qsizetype ascii = 0;
    // Most values are short and plain ASCII: four code units at a time while all four are, in
    // the order a little-endian word holds them.
    if constexpr (std::endian::native == std::endian::little) {
        constexpr std::uint64_t NotAscii = 0xFF80FF80FF80FF80ULL;
        for (; ascii + 4 <= size; ascii += 4) {
            std::uint64_t four = 0;
            std::memcpy(&four, units + ascii, sizeof four);
            if ((four & NotAscii) != 0) {
                break;
            }
            // For "Ab12" the word is 0x0032003100620041; the shifts close the gaps to 0x32316241,
            // stored as the bytes 41 62 31 32.
            const std::uint32_t bytes =
                static_cast<std::uint32_t>((four & 0xFF) | ((four >> 8) & 0xFF00) |
                                           ((four >> 16) & 0xFF0000) | ((four >> 24) & 0xFF000000));
            std::memcpy(start + ascii, &bytes, sizeof bytes);
            if (same) {
                std::uint32_t heldBytes = 0;
                same = ascii + 4 <= heldSize &&
                       (std::memcpy(&heldBytes, held.buffer.data() + ascii, sizeof heldBytes),
                        heldBytes == bytes);
            }
        }
    }
    // Then letter by letter: the other letters of the basic plane (Turkish ones among them) take
    // two or three bytes; the encoder takes over at the first surrogate.
    char* out = start + ascii;
    qsizetype at = ascii;
    for (; at < size; ++at) {
        const char16_t unit = units[at].unicode();
        // Ş is 0x15E: 0xC0 | 5 gives C5 and 0x80 | 0x1E gives 9E, its two UTF-8 bytes.
        if (unit < 0x80) {
            *out++ = static_cast<char>(unit);
        } else if (unit < 0x800) {
            *out++ = static_cast<char>(0xC0 | (unit >> 6));
            *out++ = static_cast<char>(0x80 | (unit & 0x3F));
        } else if (QChar::isSurrogate(unit)) {
            break;
        } else {
            *out++ = static_cast<char>(0xE0 | (unit >> 12));
            *out++ = static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
            *out++ = static_cast<char>(0x80 | (unit & 0x3F));
        }
    }
    // Growing the vector may move it, so the position is carried as a count and the pointers are
    // made anew from it.
    if (at < size) {
        const auto written = static_cast<size_t>(out - start);
        const auto more = written + static_cast<size_t>(m_encoder.requiredSpace(size - at));
        if (m_scratch.buffer.size() < more) {
            m_scratch.buffer.resize(more);
            start = m_scratch.buffer.data();
        }
        out = m_encoder.appendToBuffer(start + written, QStringView(text).sliced(at));
    }
    m_scratch.size = static_cast<size_t>(out - start);
    if (!same || m_scratch.size != held.size) {
        return false;
    }
    // The rest is short for most values: compared here rather than by a call.
    for (size_t i = static_cast<size_t>(ascii); i < held.size; ++i) {
        if (start[i] != held.buffer[i]) {
            return false;
        }
    }
    return true;
}

// The statement must have been reset before this: SQLite refuses a bind on a running one, and its
// old bytes become scratch space that the next text overwrites.
void KeptBindings::BindText(sqlite3_stmt* statement, int parameter, Slot& slot, const QString& text) {
    // EncodeSame has to come first, since it also fills m_scratch for the bind below; testing the
    // state first could skip it and bind stale bytes. The state counts too: after "A" and then
    // Null the slot still holds the bytes of "A", yet "A" must be bound again.
    if (EncodeSame(text, slot.bytes) && slot.state == Slot::State::Text) {
        return;
    }
    // The bytes the statement pointed at become the scratch space, and it is bound to the new
    // ones at once.
    std::swap(slot.bytes, m_scratch);
    // A buffer that never grew has no storage; an empty text must still bind as text, not Null.
    const char* const data = slot.bytes.buffer.empty() ? "" : slot.bytes.buffer.data();
    sqlite3_bind_text(statement, parameter, data, static_cast<int>(slot.bytes.size), SQLITE_STATIC);
    slot.state = Slot::State::Text;
}

void KeptBindings::Bind(sqlite3_stmt* statement, int parameter, const Variant& value) {
    if (parameter < 1 || parameter > static_cast<int>(m_slots.size())) {
        return;
    }
    Slot& slot = m_slots[static_cast<size_t>(parameter) - 1];
    if (value.isEmpty()) {
        if (slot.state != Slot::State::Null) {
            sqlite3_bind_null(statement, parameter);
            slot.state = Slot::State::Null;
        }
        return;
    }
    if (value.isText()) {
        BindText(statement, parameter, slot, value.heldText());
    } else {
        BindText(statement, parameter, slot, value.toText());
    }
}

void BindValue(sqlite3_stmt* statement, int index, const Variant& value) {
    if (value.isEmpty()) {
        sqlite3_bind_null(statement, index);
        return;
    }
    // The program's columns are text, so numbers are stored and compared as their text. Encoded
    // by Qt as KeptBindings encodes, so that a value compares equal to the same value stored.
    const QByteArray text = value.toText().toUtf8();
    // SQLITE_TRANSIENT has SQLite copy the bytes, as text ends with this function and the
    // statement runs later.
    sqlite3_bind_text(statement, index, text.constData(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

Variant ColumnValue(sqlite3_stmt* statement, int column) {
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_NULL:
        return Variant();
    case SQLITE_INTEGER: {
        const sqlite3_int64 number = sqlite3_column_int64(statement, column);
        // 32767 comes back as an Integer and 32768 as a Double, the same split as in Variant(int).
        if (number >= INT16_MIN && number <= INT16_MAX) {
            return Variant(static_cast<std::int16_t>(number));
        }
        return Variant(static_cast<double>(number));
    }
    case SQLITE_FLOAT:
        return Variant(sqlite3_column_double(statement, column));
    case SQLITE_TEXT: {
        // UTF-8 is how the file holds it: asking for UTF-16 would have the engine convert it
        // into an allocation of its own first.
        const unsigned char* text = sqlite3_column_text(statement, column);
        const int bytes = sqlite3_column_bytes(statement, column);
        return Variant(QString::fromUtf8(reinterpret_cast<const char*>(text), bytes));
    }
    // Blobs are read as UTF-8 text. An empty one comes as a null pointer with 0 bytes and gives an
    // empty text, not an Empty value.
    default: {
        const void* data = sqlite3_column_blob(statement, column);
        const int bytes = sqlite3_column_bytes(statement, column);
        return Variant(QString::fromUtf8(static_cast<const char*>(data), bytes));
    }
    }
}

} // namespace Dao
