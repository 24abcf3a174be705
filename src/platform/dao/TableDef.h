#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace Dao {

struct Connection;

// The one column type the program creates: text of a given size (in characters).
constexpr int dbText = 10;
// Types reported for columns that other tools may have made; the program never creates them.
constexpr int dbLong = 4;
constexpr int dbDouble = 7;

// A column as a table definition lists it. Size is the most characters a value may hold; 0 means
// no limit (a column declared without a size).
struct FieldDef {
    QString Name;
    int Type = dbText;
    int Size = 0;
};

// An index as a table definition lists it: a name that is unique within its table (in the file it
// is stored as "<table>.<name>", since the file's index names are shared by all tables), and the
// columns it orders by. The program's indexes are neither unique nor primary.
class IndexDef {
public:
    IndexDef() = default;
    explicit IndexDef(const QString& name) : m_name(name) {}

    const QString& Name() const { return m_name; }
    const QStringList& Fields() const { return m_fields; }

    // A field that names a column of the table; no type or size is needed for an index.
    FieldDef CreateField(const QString& name) const { return FieldDef{name, dbText, 0}; }
    // False, and the list unchanged, when the index already has a field of that name.
    bool AppendField(const FieldDef& field);

private:
    QString m_name;
    QStringList m_fields;
};

// A table definition. One taken from Database::TableDefs() is attached: appending a field or an
// index changes the file at once. One made by Database::CreateTableDef() is detached until
// Database::AppendTableDef() stores it; until then (and for good when that append fails) its
// appends change only the definition in memory, never the file.
//
// Names of tables, fields and indexes ignore letter case and may hold blanks ("Kapama 1").
// A definition stays usable after its database closes; its operations then fail.
class TableDef {
public:
    TableDef() = default;

    const QString& Name() const { return m_name; }
    bool IsAttached() const { return m_connection != nullptr; }

    // Fields in column order (0-based positions), as the definition last read or changed them.
    int FieldCount() const { return static_cast<int>(m_fields.size()); }
    const QList<FieldDef>& Fields() const { return m_fields; }
    // nullopt when the position is out of range or no field has that name.
    std::optional<FieldDef> Field(int position) const;
    std::optional<FieldDef> Field(const QString& name) const;

    // A text field of the given size (characters); nothing changes until it is appended.
    FieldDef CreateField(const QString& name, int type, int size) const { return FieldDef{name, type, size}; }
    // Appends the field after the last one. Fails (false, nothing changed) when a field of that
    // name exists, the name is empty, the type is not dbText, the size is negative, or, for an
    // attached definition, the file refuses the change (read-only, locked, gone).
    bool AppendField(const FieldDef& field);

    // Indexes of the table; an attached definition reads them from the file.
    const QList<IndexDef>& Indexes() const { return m_indexes; }
    IndexDef CreateIndex(const QString& name) const { return IndexDef(name); }
    // Stores the index (for an attached definition, in the file at once). Fails (false, nothing
    // changed) when an index of that name exists on the table, it has no field, one of its fields
    // is not a column of the table, or the file refuses the change.
    bool AppendIndex(const IndexDef& index);
    // Rereads the indexes of an attached definition from the file; true for a detached one.
    // False, and the list unchanged, when the file cannot be read.
    bool RefreshIndexes();

private:
    friend class Database;
    friend struct Connection;
    QString m_name;
    QList<FieldDef> m_fields;
    QList<IndexDef> m_indexes;
    std::shared_ptr<Connection> m_connection; // null while detached
};

// True when two names of tables, fields or indexes are the same name: equal by the program's
// case rules, or equal apart from ASCII letter case (which the file itself treats as the same).
bool SameName(const QString& a, const QString& b);

} // namespace Dao
