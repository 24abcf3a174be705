/*
 * Edits table definitions either in memory or straight in a SQLite file, depending on whether the
 * definition holds a connection. Without one, appends are checked against the lists held here and
 * then added to them. With one, the checks use what the file reports at that moment, the change is
 * run as SQL, and the lists are then reread so that they follow the file. Both paths compare names
 * through the same case-blind test.
 */
#include "platform/dao/TableDef.h"

#include "platform/basic/TextCase.h"
#include "platform/dao/Connection.h"

#include <sqlite3.h>

namespace Dao {

namespace {

// Folds only a to z, one UTF-16 unit at a time: 'k' is 10 past 'a', so it becomes 'K'. Other
// letters must match exactly, so 'ş' and 'Ş' differ here.
bool SameAsciiFold(const QString& a, const QString& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (qsizetype i = 0; i < a.size(); ++i) {
        char16_t x = a[i].unicode();
        char16_t y = b[i].unicode();
        if (x >= u'a' && x <= u'z') {
            x = static_cast<char16_t>(x - u'a' + u'A');
        }
        if (y >= u'a' && y <= u'z') {
            y = static_cast<char16_t>(y - u'a' + u'A');
        }
        if (x != y) {
            return false;
        }
    }
    return true;
}

} // namespace

bool SameName(const QString& a, const QString& b) {
    // Either rule is enough, so a name that clashes under just one of them already counts as
    // taken.
    return SameAsciiFold(a, b) || SameText(a, b);
}

bool IndexDef::AppendField(const FieldDef& field) {
    if (!UsableName(field.Name)) {
        return false;
    }
    for (const QString& existing : m_fields) {
        if (SameName(existing, field.Name)) {
            return false;
        }
    }
    // Only the name is kept; the field's type and size play no part in an index.
    m_fields << field.Name;
    return true;
}

std::optional<FieldDef> TableDef::Field(int position) const {
    if (position < 0 || position >= m_fields.size()) {
        return std::nullopt;
    }
    return m_fields[position];
}

std::optional<FieldDef> TableDef::Field(const QString& name) const {
    for (const FieldDef& field : m_fields) {
        if (SameName(field.Name, name)) {
            return field;
        }
    }
    return std::nullopt;
}

bool TableDef::AppendField(const FieldDef& field) {
    if (!UsableName(field.Name) || field.Type != dbText || field.Size < 0) {
        return false;
    }
    if (!m_connection) {
        if (Field(field.Name)) {
            return false;
        }
        m_fields << field;
        return true;
    }
    // Judge by the file, not by this copy: another connection may have changed the table.
    Connection& connection = *m_connection;
    if (!connection.IsOpen() || connection.readOnly) {
        return false;
    }
    auto columns = connection.Columns(m_name);
    // A SQLite table has at least one column, so an empty list leaves nothing to alter.
    if (!columns || columns->empty()) {
        return false;
    }
    for (const FieldDef& column : *columns) {
        if (SameName(column.Name, field.Name)) {
            return false;
        }
    }
    if (!connection.Exec("ALTER TABLE " + QuoteName(m_name) + " ADD COLUMN " + QuoteName(field.Name) + ' ' +
                         TextColumnType(field.Size))) {
        return false;
    }
    auto reread = connection.ReadTableDef(m_connection, m_name);
    if (reread) {
        m_fields = reread->m_fields;
        m_indexes = reread->m_indexes;
    } else {
        // The column is already in the file, so a failed reread must not report failure. SQLite
        // adds columns at the end, hence the append here.
        m_fields << field;
    }
    return true;
}

bool TableDef::AppendIndex(const IndexDef& index) {
    if (!UsableName(index.Name()) || index.Fields().isEmpty()) {
        return false;
    }
    if (!m_connection) {
        for (const IndexDef& existing : m_indexes) {
            if (SameName(existing.Name(), index.Name())) {
                return false;
            }
        }
        for (const QString& column : index.Fields()) {
            if (!Field(column)) {
                return false;
            }
        }
        m_indexes << index;
        return true;
    }
    Connection& connection = *m_connection;
    if (!connection.IsOpen() || connection.readOnly) {
        return false;
    }
    // A fresh definition supplies both the index names to check and the columns for the SQL,
    // leaving this copy's fields untouched.
    auto current = connection.ReadTableDef(m_connection, m_name);
    if (!current) {
        return false;
    }
    for (const IndexDef& existing : current->m_indexes) {
        if (SameName(existing.Name(), index.Name())) {
            return false;
        }
    }
    const auto sql = Connection::CreateIndexSql(*current, index);
    if (!sql || !connection.Exec(*sql)) {
        return false;
    }
    // The result is ignored because the index is already stored; if the reread fails, the old list
    // stays.
    RefreshIndexes();
    return true;
}

bool TableDef::RefreshIndexes() {
    if (!m_connection) {
        return true;
    }
    auto indexes = m_connection->Indexes(m_name);
    if (!indexes) {
        return false;
    }
    m_indexes = *indexes;
    return true;
}

} // namespace Dao
