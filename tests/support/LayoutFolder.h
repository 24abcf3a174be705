#pragma once

#include "platform/dao/Database.h"

#include <QPair>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>

// A program folder of a test's own, made the program's folder and the current folder for the
// test's life, so that the relative name "sorvinta.mdb" resolves in it.
class LayoutFolder {
public:
    LayoutFolder();
    ~LayoutFolder();
    LayoutFolder(const LayoutFolder&) = delete;
    LayoutFolder& operator=(const LayoutFolder&) = delete;

    bool IsValid() const { return m_dir.isValid(); }
    QString FilePath(const QString& name) const { return m_dir.filePath(name); }
    QString DatabasePath() const { return FilePath(QStringLiteral("sorvinta.mdb")); }

    // Makes sorvinta.mdb as it ships: the build's own tool run on the committed schema.
    bool MakeShippedDatabase() const;
    std::unique_ptr<Dao::Database> OpenDatabase() const { return Dao::OpenDatabase(DatabasePath()); }

private:
    QTemporaryDir m_dir;
    QString m_previousCurrent;
};

using ColumnValues = QList<QPair<QString, QString>>;

// Adds one row, columns by name; false when any part is refused.
bool AddRow(Dao::Database& db, const QString& table, const ColumnValues& values);

// Registers form types: pairs of code and name.
bool AddFormTypes(Dao::Database& db, const ColumnValues& codesAndNames);

// One column over every row of a table in the order added; "<null>" for Null, nothing at all
// when the table cannot be read.
QStringList ColumnOf(Dao::Database& db, const QString& table, const QString& column);

// Every column of the first row of a table whose Sec_Kod is code, in column order; "<null>" for
// Null, nothing at all when there is no such row.
QStringList RowOf(Dao::Database& db, const QString& table, const QString& code);

// A test on the shipped database in a program folder of its own, held open in m_db.
class ShippedDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_folder.IsValid());
        ASSERT_TRUE(m_folder.MakeShippedDatabase()) << "the build tool make_layout_db makes the database";
        m_db = m_folder.OpenDatabase();
        ASSERT_TRUE(m_db);
    }
    LayoutFolder m_folder;
    std::unique_ptr<Dao::Database> m_db;
};

// The name of a case of a table-driven test, from its description: its letters and digits.
std::string TestName(const char* description);

// ---- Faults a test makes real, for the program to meet.

// Makes a file or folder that cannot be written, also for a test run as root (whom permissions do
// not stop): then the file system's immutable flag is set instead. Undone when it goes. Made() is
// false, with Why() saying so, when neither works here; a test then skips.
class Unwritable {
public:
    explicit Unwritable(const QString& path);
    ~Unwritable();
    Unwritable(const Unwritable&) = delete;
    Unwritable& operator=(const Unwritable&) = delete;
    bool Made() const { return m_made; }
    const QString& Why() const { return m_why; }

private:
    QString m_path;
    bool m_made = false;
    bool m_immutable = false;
    unsigned m_mode = 0;
    QString m_why;
};

// Another connection to a database file, of the engine's own, holding its write lock
// (BEGIN EXCLUSIVE) until it goes.
class WriteLockHolder {
public:
    explicit WriteLockHolder(const QString& path);
    ~WriteLockHolder();
    WriteLockHolder(const WriteLockHolder&) = delete;
    WriteLockHolder& operator=(const WriteLockHolder&) = delete;
    bool Held() const { return m_held; }

private:
    struct sqlite3* m_db = nullptr;
    bool m_held = false;
};

// The engine's own check of a database file: "ok" when it is sound.
QString IntegrityCheck(const QString& path);
// Turns a database file (no connection open on it) to a rollback journal, which the engine makes
// beside it at every write.
bool UseRollbackJournal(const QString& path);
// Overwrites the first page of a table (no connection open on the file) with bytes that are no
// page at all, so that the table can no longer be read or dropped.
bool DamageTable(const QString& path, const QString& table);
