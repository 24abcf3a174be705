#pragma once

#include "platform/dao/Database.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// A fresh database file in a folder of its own for every test.
class DaoTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        m_path = m_dir.filePath(QStringLiteral("test.mdb"));
        m_db = Dao::CreateDatabase(m_path);
        ASSERT_TRUE(m_db);
    }

    // A table of text columns given as "name" (size 10) or "name:size", with an index "Sec_Kod"
    // over indexColumn when one is named.
    static bool MakeTable(Dao::Database& db, const QString& name, const QStringList& columns,
                          const QString& indexColumn = QString()) {
        Dao::TableDef def = db.CreateTableDef(name);
        for (const QString& column : columns) {
            const QStringList parts = column.split(u':');
            const int size = parts.size() > 1 ? parts[1].toInt() : 10;
            if (!def.AppendField(def.CreateField(parts[0], Dao::dbText, size))) {
                return false;
            }
        }
        if (!indexColumn.isEmpty()) {
            Dao::IndexDef index = def.CreateIndex(QStringLiteral("Sec_Kod"));
            if (!index.AppendField(index.CreateField(indexColumn)) || !def.AppendIndex(index)) {
                return false;
            }
        }
        return db.AppendTableDef(def);
    }

    // Adds one row; values given in column order, a null QString leaves a field unwritten.
    static bool AddRow(Dao::Recordset& rs, const QStringList& values) {
        if (!rs.AddNew()) {
            return false;
        }
        for (int i = 0; i < values.size(); ++i) {
            if (!values[i].isNull() && !rs.Fields(i).SetValue(values[i])) {
                return false;
            }
        }
        return rs.Update();
    }

    // The texts of one column over the whole recordset, from the first row; "<null>" for Null.
    static QStringList Walk(Dao::Recordset& rs, const QString& column) {
        QStringList seen;
        for (bool more = rs.MoveFirst(); more && !rs.Eof(); more = rs.MoveNext()) {
            const Variant value = rs.Fields(column).Value();
            seen << (value.isEmpty() ? QStringLiteral("<null>") : value.toText());
        }
        return seen;
    }

    static QStringList FieldNames(const Dao::TableDef& def) {
        QStringList names;
        for (const Dao::FieldDef& field : def.Fields()) {
            names << field.Name;
        }
        return names;
    }

    static QByteArray FileBytes(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir m_dir;
    QString m_path;
    std::unique_ptr<Dao::Database> m_db;
};
