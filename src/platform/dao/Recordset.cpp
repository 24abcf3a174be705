/*
 * Reads, searches and changes one table's rows through cached SQLite statements, with the rowid of
 * the current row as its place in the walk. Each move runs a fresh one-row query starting from
 * that rowid (and the index key, if an index is set), and LoadCurrent copies the answer into
 * m_current. Writes go through a second row, m_buffer: AddNew or Edit opens it, a Field's SetValue
 * fills it and marks m_dirty, and Update turns it into an INSERT or UPDATE. Parameter 1 is kept
 * for the query filter or index key and parameter 2 for the rowid in the statements that move or
 * jump.
 */
#include "platform/dao/Recordset.h"

#include "platform/basic/TextCase.h"
#include "platform/dao/Connection.h"

#include <sqlite3.h>

namespace Dao {

// A Field holds a bare pointer to its recordset, so it must not be used after the recordset is
// gone. Fields checks the position before making a valid Field, which is why the accessors index
// without checking again.
QString Field::Name() const {
    return IsValid() ? m_recordset->m_fields[static_cast<size_t>(m_position)].Name : QString();
}

int Field::Type() const {
    return IsValid() ? m_recordset->m_fields[static_cast<size_t>(m_position)].Type : dbText;
}

int Field::Size() const {
    return IsValid() ? m_recordset->m_fields[static_cast<size_t>(m_position)].Size : 0;
}

Variant Field::Value() const {
    if (!IsValid()) {
        return Variant();
    }
    const auto i = static_cast<size_t>(m_position);
    // Tested before Eof, because AddNew can run while there is no current row and the buffer must
    // be readable then.
    if (m_recordset->m_edit != Recordset::EditMode::None) {
        return m_recordset->AddsNull(i) ? Variant() : m_recordset->m_buffer[i];
    }
    if (m_recordset->Eof()) {
        return Variant();
    }
    return m_recordset->m_current[i];
}

// A value made for the field (taken by an rvalue reference) is taken over rather than shared.
template <typename Value> bool Recordset::SetFieldValue(int position, Value&& value) {
    // Every refusal returns before the buffer or m_dirty is touched, so a text that is too long
    // leaves the field as it was.
    if (m_edit == EditMode::None || position < 0 || position >= FieldCount()) {
        return false;
    }
    const auto i = static_cast<size_t>(position);
    const int size = m_fields[i].Size;
    // No more code units than the size always fits; only a longer text has its characters
    // counted.
    const auto fits = [size](const QString& text) {
        return size <= 0 || text.size() <= size || CharacterCount(text) <= size;
    };
    // Null is also marked dirty below: in an edit, that is what separates a field cleared on
    // purpose from one left alone.
    if (value.isEmpty()) {
        m_buffer[i].clear();
    } else if (value.isText()) {
        if (!fits(value.heldText())) {
            return false;
        }
        // Copying a shared text costs two atomic count changes; the same text needs neither.
        if (!(m_buffer[i].isText() && m_buffer[i].heldText().constData() == value.heldText().constData() &&
              m_buffer[i].heldText().size() == value.heldText().size())) {
            m_buffer[i] = std::forward<Value>(value);
        }
    } else {
        // Values that are neither Null nor text are turned into text first, so the size limit
        // applies to their written form: 1234 does not fit a field of size 3.
        QString text = value.toText();
        if (!fits(text)) {
            return false;
        }
        m_buffer[i] = Variant(std::move(text));
    }
    // Set even when the same text was already held: after AddNew the buffer may still hold the
    // previous row's value, and only this mark makes it count for the new row.
    m_dirty[i] = true;
    return true;
}

bool Field::SetValue(const Variant& value) const {
    return IsValid() && m_recordset->SetFieldValue(m_position, value);
}

bool Field::SetValue(Variant&& value) const {
    return IsValid() && m_recordset->SetFieldValue(m_position, std::move(value));
}

Recordset::Recordset(std::shared_ptr<Connection> connection, RecordsetType type, QString table,
                     std::vector<FieldDef> fields)
    : m_connection(std::move(connection)), m_type(type), m_table(std::move(table)),
      m_fields(std::move(fields)) {
    for (size_t i = 0; i < m_fields.size(); ++i) {
        m_positions.insert(m_fields[i].Name, static_cast<int>(i));
    }
    m_current.resize(m_fields.size());
    m_buffer.resize(m_fields.size());
    m_dirty.resize(m_fields.size());

    QByteArray columns;
    QByteArray values;
    for (size_t i = 0; i < m_fields.size(); ++i) {
        if (i > 0) {
            columns += ", ";
            values += ", ";
        }
        // Column i and parameter i + 1 stay in step, and Update relies on this when it binds.
        // Fields A and B give the columns A, B (quoted) and the values ?1, ?2.
        columns += QuoteName(m_fields[i].Name);
        values += '?' + QByteArray::number(static_cast<int>(i) + 1);
    }
    m_selectSql = "SELECT rowid, " + columns + " FROM " + QuoteName(m_table);
    m_insertSql = "INSERT INTO " + QuoteName(m_table) + " (" + columns + ") VALUES (" + values + ")";
}

Recordset::~Recordset() = default;

int Recordset::Position(const QString& name) const {
    // The exact spelling is the common case and needs no case folding.
    const auto exact = m_positions.constFind(name);
    if (exact != m_positions.constEnd()) {
        return exact.value();
    }
    // Another spelling of the name is looked for in column order; -1 tells the callers there is no
    // such field.
    for (size_t i = 0; i < m_fields.size(); ++i) {
        if (SameName(m_fields[i].Name, name)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

Field Recordset::Fields(int position) {
    if (position < 0 || position >= FieldCount()) {
        return Field();
    }
    return Field(this, position);
}

Field Recordset::Fields(const QString& name) {
    const int position = Position(name);
    return position < 0 ? Field() : Field(this, position);
}

QByteArray Recordset::SelectSql() const {
    return m_selectSql;
}

// The condition of a query recordset, with its value as parameter 1; empty for the other kinds.
QByteArray Recordset::FilterSql() const {
    return m_type == RecordsetType::Query ? QuoteName(m_filterColumn) + " = ?1" : QByteArray();
}

namespace {

bool LoadCurrent(sqlite3_stmt* statement, std::int64_t& rowid, std::vector<Variant>& row) {
    // The rowid comes first in SelectSql, so field i is read from result column i + 1. The row
    // must already have one element per field, as its size sets how many columns are read.
    rowid = sqlite3_column_int64(statement, 0);
    for (size_t i = 0; i < row.size(); ++i) {
        row[i] = ColumnValue(statement, static_cast<int>(i) + 1);
    }
    return true;
}

} // namespace

// Moves to the first row, or to the row after the current one, in the recordset's order.
bool Recordset::StepTo(bool first) {
    // True means the query ran, not that a row was found: stepping past the end also gives true
    // and leaves the recordset at Eof. On false the current row is untouched.
    if (!m_connection->IsOpen()) {
        return false;
    }
    const QByteArray filter = FilterSql();
    QByteArray sql = SelectSql();
    bool bindKey = false;
    bool keyIsNull = false;
    // Only the table kind can have an index set, so this branch needs no filter and parameter 1 is
    // free for the key.
    if (!m_indexColumn.isEmpty()) {
        const QByteArray key = QuoteName(m_indexColumn);
        const int keyPosition = Position(m_indexColumn);
        keyIsNull = keyPosition < 0 || m_current[static_cast<size_t>(keyPosition)].isEmpty();
        if (first) {
            sql += " ORDER BY " + key + ", rowid LIMIT 1";
        } else if (keyIsNull) {
            // Null keys sort first: the rest of them in the order added, then every keyed row.
            sql += " WHERE (" + key + " IS NULL AND rowid > ?2) OR " + key + " IS NOT NULL ORDER BY " + key +
                   ", rowid LIMIT 1";
        } else {
            // The pair comparison steps through equal keys by rowid before going on to the next
            // key. From key B, rowid 5, the next row may be B with rowid 7, or else C with rowid
            // 2. Null keys drop out of the comparison, which is right because they sort first and
            // have been passed already.
            sql += " WHERE (" + key + ", rowid) > (?1, ?2) ORDER BY " + key + ", rowid LIMIT 1";
            bindKey = true;
        }
    } else {
        // A query recordset past its first row gets both conditions, column = ?1 AND rowid > ?2; a
        // plain table gets just the second.
        QByteArray where = filter;
        if (!first) {
            where += (where.isEmpty() ? "" : " AND ") + QByteArray("rowid > ?2");
        }
        if (!where.isEmpty()) {
            sql += " WHERE " + where;
        }
        sql += " ORDER BY rowid LIMIT 1";
    }
    StatementUse use(m_connection->Cached(sql));
    if (!use) {
        return false;
    }
    if (m_type == RecordsetType::Query) {
        BindValue(use.get(), 1, m_filterValue);
    }
    // bindKey is set only when the key column was found and its value is not Null, so Position
    // cannot give -1 here.
    if (bindKey) {
        BindValue(use.get(), 1, m_current[static_cast<size_t>(Position(m_indexColumn))]);
    }
    if (!first) {
        sqlite3_bind_int64(use.get(), 2, m_rowid);
    }
    const int rc = sqlite3_step(use.get());
    if (rc == SQLITE_ROW) {
        return LoadCurrent(use.get(), m_rowid, m_current);
    }
    if (rc != SQLITE_DONE) {
        return false;
    }
    // No row is left: the rowid and the values are cleared together, so Eof and the field values
    // agree.
    m_rowid = NoRow;
    std::fill(m_current.begin(), m_current.end(), Variant());
    return true;
}

bool Recordset::Reload() {
    StatementUse use(m_connection->Cached(SelectSql() + " WHERE rowid = ?1"));
    if (!use) {
        return false;
    }
    sqlite3_bind_int64(use.get(), 1, m_rowid);
    // A row deleted in the meantime gives false, and m_current keeps its old values.
    if (sqlite3_step(use.get()) != SQLITE_ROW) {
        return false;
    }
    return LoadCurrent(use.get(), m_rowid, m_current);
}

std::int64_t Recordset::RecordCount() const {
    const QByteArray filter = FilterSql();
    QByteArray sql = "SELECT count(*) FROM " + QuoteName(m_table);
    if (!filter.isEmpty()) {
        sql += " WHERE " + filter;
    }
    StatementUse use(m_connection->Cached(sql));
    if (!use) {
        // -1 keeps a failed count apart from a table that has no rows.
        return -1;
    }
    if (m_type == RecordsetType::Query) {
        BindValue(use.get(), 1, m_filterValue);
    }
    if (sqlite3_step(use.get()) != SQLITE_ROW) {
        return -1;
    }
    return sqlite3_column_int64(use.get(), 0);
}

bool Recordset::MoveFirst() {
    if (!StepTo(true)) {
        return false;
    }
    return !Eof();
}

bool Recordset::MoveNext() {
    if (Eof()) {
        return false;
    }
    // Moving past the last row still returns true, so a loop has to test Eof rather than this
    // result.
    return StepTo(false);
}

bool Recordset::SetIndex(const QString& name) {
    if (m_type != RecordsetType::Table || !m_connection->IsOpen()) {
        return false;
    }
    // The indexes are read from the connection on each call, while the column must be among the
    // fields known since the recordset was opened.
    auto indexes = m_connection->Indexes(m_table);
    if (!indexes) {
        return false;
    }
    for (const IndexDef& index : *indexes) {
        if (!SameName(index.Name(), name) || index.Fields().isEmpty()) {
            continue;
        }
        const int position = Position(index.Fields().first());
        if (position < 0) {
            return false;
        }
        // Both names are set only after every check has passed, so a refusal keeps the earlier
        // order. Just the index's first column is used: rows equal in it follow by rowid, whatever
        // further columns the index has. The current row stays, and MoveNext goes on from it in
        // the new order.
        m_indexName = index.Name();
        m_indexColumn = m_fields[static_cast<size_t>(position)].Name;
        return true;
    }
    return false;
}

bool Recordset::Seek(const QString& comparison, const Variant& key) {
    // Set first so that every early return reports no match.
    m_noMatch = true;
    if (m_indexColumn.isEmpty() || comparison != QStringLiteral("=") || !m_connection->IsOpen()) {
        return false;
    }
    // Taking the lowest rowid among equal keys matches the order of StepTo, so MoveNext after a
    // Seek visits the remaining rows with that key. A row whose key is Null is never found, since
    // = is not true of NULL in SQL.
    StatementUse use(m_connection->Cached(SelectSql() + " WHERE " + QuoteName(m_indexColumn) +
                                          " = ?1 ORDER BY rowid LIMIT 1"));
    if (!use) {
        return false;
    }
    BindValue(use.get(), 1, key);
    const int rc = sqlite3_step(use.get());
    if (rc == SQLITE_ROW) {
        LoadCurrent(use.get(), m_rowid, m_current);
        m_noMatch = false;
        return true;
    }
    // A search that ran but found nothing returns true; callers must look at NoMatch to know
    // whether the current row changed.
    return rc == SQLITE_DONE;
}

bool Recordset::FindFirst(const QString& column, const Variant& value) {
    m_noMatch = true;
    const int position = Position(column);
    if (m_type == RecordsetType::Table || position < 0 || !m_connection->IsOpen()) {
        return false;
    }
    // Compared here rather than by the engine, whose case folding knows only ASCII letters.
    const QString wanted = value.toText();
    const QByteArray filter = FilterSql();
    // Only the rowid and the compared column are read while scanning; the full row is loaded once,
    // for the match.
    QByteArray sql = "SELECT rowid, " + QuoteName(m_fields[static_cast<size_t>(position)].Name) + " FROM " +
                     QuoteName(m_table);
    if (!filter.isEmpty()) {
        sql += " WHERE " + filter;
    }
    sql += " ORDER BY rowid";
    std::int64_t found = NoRow;
    {
        // The block ends this use of the scanning statement before Reload starts one of its own.
        StatementUse use(m_connection->Cached(sql));
        if (!use) {
            return false;
        }
        if (m_type == RecordsetType::Query) {
            BindValue(use.get(), 1, m_filterValue);
        }
        int rc;
        while ((rc = sqlite3_step(use.get())) == SQLITE_ROW) {
            const Variant cell = ColumnValue(use.get(), 1);
            // Null matches nothing on either side, so a search for Null goes through the rows and
            // ends with NoMatch true.
            if (!cell.isEmpty() && !value.isEmpty() && SameText(cell.toText(), wanted)) {
                found = sqlite3_column_int64(use.get(), 0);
                break;
            }
        }
        // SQLITE_ROW here means the loop stopped at a match and SQLITE_DONE that the rows ran out;
        // anything else is a failed read.
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
            return false;
        }
    }
    if (found == NoRow) {
        return true;
    }
    // Reload reads the row named by m_rowid, so the found rowid is put there first and the old one
    // is restored if the row cannot be loaded.
    const std::int64_t previous = m_rowid;
    m_rowid = found;
    if (!Reload()) {
        m_rowid = previous;
        return false;
    }
    m_noMatch = false;
    return true;
}

// A table of a file opened read-only refuses as the file would: the failure says so.
bool Recordset::CanWrite() {
    if (m_type != RecordsetType::Table || !m_connection->IsOpen()) {
        return false;
    }
    if (m_connection->readOnly) {
        // Noted here because no statement is run that could make the engine report the refusal
        // itself.
        m_connection->NoteReadOnly();
        return false;
    }
    return true;
}

bool Recordset::AddNew() {
    if (!CanWrite()) {
        return false;
    }
    // The buffer keeps the last row's values: a field not written is added as Null all the same,
    // and a value written again is then often the very text held, which needs no copy.
    std::fill(m_dirty.begin(), m_dirty.end(), false);
    m_edit = EditMode::Add;
    return true;
}

bool Recordset::Edit() {
    if (!CanWrite()) {
        return false;
    }
    if (Eof()) {
        return false;
    }
    // The whole row is copied so that fields not yet set read as their current values during the
    // edit; Update still writes the dirty ones alone.
    m_buffer = m_current;
    std::fill(m_dirty.begin(), m_dirty.end(), false);
    m_edit = EditMode::Change;
    return true;
}

void Recordset::CancelUpdate() {
    // Leaves m_buffer and m_dirty as they are, since the next AddNew or Edit resets what it needs.
    // Update also ends a stored row this way.
    m_edit = EditMode::None;
}

sqlite3_stmt* Recordset::InsertStatement() {
    // The statement and its bindings are held as bare pointers and are good only while the
    // connection's statementEpoch stays the same. The three members must be renewed together; a
    // lookup that gave nothing is tried again on the next call.
    if (!m_insert || m_insertEpoch != m_connection->statementEpoch) {
        m_insert = m_connection->Cached(m_insertSql);
        m_insertBindings = m_insert ? &m_connection->Kept(m_insert) : nullptr;
        m_insertEpoch = m_connection->statementEpoch;
    }
    return m_insert;
}

bool Recordset::Update() {
    if (m_edit == EditMode::None) {
        return false;
    }
    if (!CanWrite()) {
        return false;
    }
    if (m_edit == EditMode::Add) {
        // InsertStatement must run before m_insertBindings is used below, as it is what sets that
        // pointer.
        StatementUse use(InsertStatement(), StatementUse::Bindings::Keep);
        if (!use) {
            return false;
        }
        // A lasting Null lets the choice below pick between two existing Variants instead of
        // making a temporary for every unwritten field.
        static const Variant null;
        for (size_t i = 0; i < m_buffer.size(); ++i) {
            // Every column is bound, written or not, so one INSERT text serves all rows and no
            // value from the previous row slips in.
            m_insertBindings->Bind(use.get(), static_cast<int>(i) + 1, AddsNull(i) ? null : m_buffer[i]);
        }
        const bool stored = sqlite3_step(use.get()) == SQLITE_DONE;
        // The edit mode stays Add on failure, so the caller can call Update again or drop the row
        // with CancelUpdate.
        if (!stored) {
            m_connection->NoteFailure();
            return false;
        }
        CancelUpdate();
        return true;
    }

    QByteArray assignments;
    int parameter = 1;
    for (size_t i = 0; i < m_fields.size(); ++i) {
        if (!m_dirty[i]) {
            continue;
        }
        if (!assignments.isEmpty()) {
            assignments += ", ";
        }
        // Parameters are numbered over the dirty fields only. With A, B, C and only B and C set,
        // this gives B = ?1, C = ?2, and the rowid becomes ?3.
        assignments += QuoteName(m_fields[i].Name) + " = ?" + QByteArray::number(parameter++);
    }
    // An edit that set no field counts as stored without touching the file.
    if (assignments.isEmpty()) {
        CancelUpdate();
        return true;
    }
    StatementUse use(m_connection->Cached("UPDATE " + QuoteName(m_table) + " SET " + assignments +
                                          " WHERE rowid = ?" + QByteArray::number(parameter)),
                     StatementUse::Bindings::Keep);
    if (!use) {
        return false;
    }
    KeptBindings& bindings = m_connection->Kept(use.get());
    // The binding loop must visit the dirty fields in the same order as the loop that built the
    // text, or values would land in the wrong columns. It ends with parameter at the rowid's
    // number.
    parameter = 1;
    for (size_t i = 0; i < m_fields.size(); ++i) {
        if (m_dirty[i]) {
            bindings.Bind(use.get(), parameter++, m_buffer[i]);
        }
    }
    sqlite3_bind_int64(use.get(), parameter, m_rowid);
    const bool stepped = sqlite3_step(use.get()) == SQLITE_DONE;
    if (!stepped) {
        m_connection->NoteFailure();
    }
    // An UPDATE whose row has been deleted meanwhile completes but changes 0 rows, which must not
    // pass as stored. The count is asked for only after a completed step, as otherwise it could
    // belong to an earlier statement.
    const bool stored = stepped && sqlite3_changes(m_connection->handle.get()) == 1;
    if (!stored) {
        return false;
    }
    CancelUpdate();
    // Brings m_current in line with the stored row. Its result is not used, because the write has
    // already succeeded.
    Reload();
    return true;
}

std::optional<std::vector<Recordset::Bookmark>> Recordset::Bookmarks() const {
    if (!m_connection->IsOpen()) {
        return std::nullopt;
    }
    const QByteArray filter = FilterSql();
    QByteArray sql = "SELECT rowid FROM " + QuoteName(m_table);
    if (!filter.isEmpty()) {
        sql += " WHERE " + filter;
    }
    // Rows with equal keys, and unkeyed ones, in the order added, as MoveNext walks them.
    sql += m_indexColumn.isEmpty() ? QByteArray(" ORDER BY rowid")
                                   : " ORDER BY " + QuoteName(m_indexColumn) + ", rowid";
    StatementUse use(m_connection->Cached(sql));
    if (!use) {
        return std::nullopt;
    }
    if (m_type == RecordsetType::Query) {
        BindValue(use.get(), 1, m_filterValue);
    }
    std::vector<Bookmark> bookmarks;
    int rc;
    while ((rc = sqlite3_step(use.get())) == SQLITE_ROW) {
        bookmarks.push_back(sqlite3_column_int64(use.get(), 0));
    }
    // A list cut short by an error is dropped whole; an empty list means there really are no rows.
    if (rc != SQLITE_DONE) {
        return std::nullopt;
    }
    return bookmarks;
}

bool Recordset::SetBookmark(Bookmark bookmark) {
    if (!m_connection->IsOpen()) {
        return false;
    }
    const QByteArray filter = FilterSql();
    // The rowid is parameter 2 because a query's filter takes parameter 1. With the filter added,
    // a row that still exists but no longer has the wanted value is refused.
    QByteArray sql = SelectSql() + " WHERE rowid = ?2";
    if (!filter.isEmpty()) {
        sql += " AND " + filter;
    }
    StatementUse use(m_connection->Cached(sql));
    if (!use) {
        return false;
    }
    if (m_type == RecordsetType::Query) {
        BindValue(use.get(), 1, m_filterValue);
    }
    sqlite3_bind_int64(use.get(), 2, bookmark);
    if (sqlite3_step(use.get()) != SQLITE_ROW) {
        return false;
    }
    // The current row is replaced only here, after the row has been found, and MoveNext then goes
    // on from it.
    return LoadCurrent(use.get(), m_rowid, m_current);
}

} // namespace Dao
