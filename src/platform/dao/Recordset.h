#pragma once

#include "platform/basic/Variant.h"
#include "platform/dao/TableDef.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

struct sqlite3_stmt;

namespace Dao {

struct Connection;
class KeptBindings;
class Recordset;

enum class RecordsetType {
    Table,    // every row of a table, in the order added; Index and Seek; AddNew, Edit, Update
    Snapshot, // every row of a table, read only; FindFirst. Read as it moves, like the others.
    Query,    // the rows of a table whose column equals a value (Database::OpenQuery), read only
};

// One field of a recordset's current row, by position or name. A field taken by a position or
// name the recordset does not have is invalid: its Name is empty, its Value is Null and setting
// it fails.
class Field {
public:
    bool IsValid() const { return m_recordset != nullptr; }
    QString Name() const;
    int Type() const; // dbText for every text column
    int Size() const; // characters; 0 for no limit
    // The current row's value (while adding or editing: the row being written). Null (an empty
    // Variant) for a field never written, and when there is no current row.
    Variant Value() const;
    // Sets the value of the row being added or edited; a number is stored as its text. Null
    // clears the field. False, and the field keeping its value, when no AddNew or Edit is
    // running, the field is invalid, or the text is longer than the field's size.
    bool SetValue(const Variant& value) const;
    // The same, taking over a value made for the field rather than sharing it.
    bool SetValue(Variant&& value) const;

private:
    friend class Recordset;
    Field(Recordset* recordset, int position) : m_recordset(recordset), m_position(position) {}
    Field() = default;
    Recordset* m_recordset = nullptr;
    int m_position = -1;
};

// Rows of one table, read one at a time as the recordset moves; nothing is held back between
// calls, so rows stored by other connections are seen. Walks in the order rows were added, or,
// with an Index set, in ascending key order (rows with equal keys in the order added).
//
// Operations that cannot be done (closed connection, the table gone, a write refused by the
// file) return false and leave the recordset where it was. Created by Database.
class Recordset {
public:
    ~Recordset();
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    RecordsetType Type() const { return m_type; }
    const QString& TableName() const { return m_table; }

    // Fields as the table had them when the recordset was opened.
    int FieldCount() const { return static_cast<int>(m_fields.size()); }
    Field Fields(int position);
    Field Fields(const QString& name); // case ignored

    // True when there is no current row: the recordset has no rows, or has moved past the last.
    bool Eof() const { return m_rowid == NoRow; }
    // The number of rows the recordset holds now; -1 when it cannot be read.
    std::int64_t RecordCount() const;
    // To the first row (in index order when an index is set). False, and Eof, when there is none.
    bool MoveFirst();
    // To the next row; past the last, Eof. False when already at Eof or the table cannot be read.
    bool MoveNext();

    // Table kind: orders the rows by the table's index of that name (case ignored) and lets Seek
    // use it. False, and the order unchanged, when there is no such index or on another kind.
    bool SetIndex(const QString& name);
    const QString& Index() const { return m_indexName; }
    // Table kind, with an index set: comparison "=" makes the first row whose key equals key
    // (compared as text, exactly) the current row; NoMatch then is false. Without such a row,
    // NoMatch is true and the current row is left as it was. False (and NoMatch true) when no
    // index is set, the comparison is not "=", or the table cannot be read.
    bool Seek(const QString& comparison, const Variant& key);
    // Snapshot and query kinds: makes the first row (in the recordset's order) whose column equals
    // value without regard to letter case (the program's Turkish case rules) current; NoMatch
    // false. Without one, NoMatch true and the current row unchanged. False when the column is
    // not one of the table's or on the table kind.
    bool FindFirst(const QString& column, const Variant& value);
    // Whether the last Seek or FindFirst found nothing.
    bool NoMatch() const { return m_noMatch; }

    // A row's bookmark names that row of this recordset for as long as the row exists.
    using Bookmark = std::int64_t;
    // The bookmarks of all rows in the recordset's order, listed in one pass without reading the
    // rows' values, so that a large table is listed quickly. nullopt when the table cannot be
    // read. The current row does not change.
    std::optional<std::vector<Bookmark>> Bookmarks() const;
    // Makes the row of a bookmark of this recordset the current row. False, and the current row
    // unchanged, when that row is no longer one of the recordset's or the table cannot be read.
    bool SetBookmark(Bookmark bookmark);

    // Table kind: begins a new row whose fields are all Null. Cancels a running AddNew or Edit.
    bool AddNew();
    // Table kind: begins changing the current row. False at Eof.
    bool Edit();
    // Stores the row begun by AddNew (added after the last row) or changed by Edit (only the
    // fields set are written). After AddNew the current row stays as it was before. False, and
    // nothing stored, when neither is running or the file refuses the write; the AddNew or Edit
    // then stays running.
    bool Update();
    // Drops the row being added or changed.
    void CancelUpdate();
    bool EditInProgress() const { return m_edit != EditMode::None; }

private:
    friend class Database;
    friend class Field;
    static constexpr std::int64_t NoRow = -1;
    enum class EditMode { None, Add, Change };

    Recordset(std::shared_ptr<Connection> connection, RecordsetType type, QString table,
              std::vector<FieldDef> fields);
    int Position(const QString& name) const;
    QByteArray SelectSql() const;
    QByteArray FilterSql() const;
    bool StepTo(bool first);
    bool Reload();
    template <typename Value> bool SetFieldValue(int position, Value&& value);
    bool CanWrite();
    sqlite3_stmt* InsertStatement();

    std::shared_ptr<Connection> m_connection;
    RecordsetType m_type;
    QString m_table;                // as stored in the file
    std::vector<FieldDef> m_fields; // as the table had them at opening, column order
    QHash<QString, int> m_positions;
    QString m_filterColumn; // query kind
    Variant m_filterValue;  // query kind
    QString m_indexName;    // as the index is named within its table
    QString m_indexColumn;  // the column the index orders by first
    std::int64_t m_rowid = NoRow;
    std::vector<Variant> m_current;
    std::vector<Variant> m_buffer; // the row being added or changed
    // A field of a row being added that nothing wrote: Null, whatever the buffer still holds.
    bool AddsNull(size_t i) const { return m_edit == EditMode::Add && !m_dirty[i]; }
    std::vector<char> m_dirty; // one byte a field: read for every field of every row added
    QByteArray m_selectSql;    // built once: the column list does not change
    QByteArray m_insertSql;
    // Looked up once rather than by its long SQL text for every row added.
    sqlite3_stmt* m_insert = nullptr;
    KeptBindings* m_insertBindings = nullptr;
    std::uint64_t m_insertEpoch = 0;
    EditMode m_edit = EditMode::None;
    bool m_noMatch = false;
};

} // namespace Dao
