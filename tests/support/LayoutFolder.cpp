/*
 * Gives tests a program folder with a real layout database, short helpers to fill and read its
 * tables, and real faults to run into. LayoutFolder switches the process to a temporary folder and
 * back, and MakeShippedDatabase fills it by running the build's tool. The row helpers go through
 * the Dao layer, while the lock, the integrity check and the table damage use SQLite directly, on
 * connections apart from the program's. Unwritable and WriteLockHolder undo their fault in the
 * destructor, so their scope sets how long it lasts.
 */
#include "LayoutFolder.h"

#include "platform/dao/Recordset.h"
#include "platform/forms/Program.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <cctype>
#include <fcntl.h>
#include <linux/fs.h>
#include <sqlite3.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

// The old current folder is saved in the initializer list, before the body changes it.
LayoutFolder::LayoutFolder() : m_previousCurrent(QDir::currentPath()) {
    Forms::SetProgramFolder(m_dir.path());
    Forms::MakeProgramFolderCurrent();
}

LayoutFolder::~LayoutFolder() {
    // Members are destroyed after this body, so the process has left the temporary folder by the
    // time m_dir removes it.
    QDir::setCurrent(m_previousCurrent);
    Forms::SetProgramFolder(QString());
}

bool LayoutFolder::MakeShippedDatabase() const {
    // The tool sits in the build tree beside this test binary's folder.
    const QString tool = QDir(QCoreApplication::applicationDirPath())
                             .filePath(QStringLiteral("../../src/layoutdb/make_layout_db"));
    if (!QFileInfo(tool).isExecutable()) {
        return false;
    }
    QProcess process;
    process.start(tool, {QStringLiteral(SORVINTA_SOURCE_DIR "/resources/layout-schema.sql"), DatabasePath()});
    // An exit code means something just after a normal exit, so a crash is ruled out first; a tool
    // that does not start or finish within 30 seconds also gives false.
    return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

bool AddRow(Dao::Database& db, const QString& table, const ColumnValues& values) {
    const auto rs = db.OpenRecordset(table);
    if (!rs || !rs->AddNew()) {
        return false;
    }
    for (const auto& [column, value] : values) {
        if (!rs->Fields(column).SetValue(Variant(value))) {
            return false;
        }
    }
    return rs->Update();
}

bool AddFormTypes(Dao::Database& db, const ColumnValues& codesAndNames) {
    for (const auto& [code, name] : codesAndNames) {
        if (!AddRow(db, QStringLiteral("Kod_001"),
                    {{QStringLiteral("Sec_Kod"), code}, {QStringLiteral("Sec_Ad"), name}})) {
            return false;
        }
    }
    return true;
}

QStringList ColumnOf(Dao::Database& db, const QString& table, const QString& column) {
    QStringList values;
    const auto rs = db.OpenRecordset(table);
    if (!rs) {
        return values;
    }
    for (bool row = rs->MoveFirst(); row && !rs->Eof(); row = rs->MoveNext()) {
        const Variant value = rs->Fields(column).Value();
        values << (value.isEmpty() ? QStringLiteral("<null>") : value.toText());
    }
    return values;
}

QStringList RowOf(Dao::Database& db, const QString& table, const QString& code) {
    QStringList values;
    const auto rs = db.OpenQuery(table, QStringLiteral("Sec_Kod"), Variant(code));
    if (!rs || !rs->MoveFirst()) {
        return values;
    }
    for (int i = 0; i < rs->FieldCount(); ++i) {
        const Variant value = rs->Fields(i).Value();
        values << (value.isEmpty() ? QStringLiteral("<null>") : value.toText());
    }
    return values;
}

std::string TestName(const char* description) {
    std::string name;
    for (const char* c = description; *c; ++c) {
        // The cast is needed because isalnum is undefined for negative char values. "no file, 2
        // rows" becomes "nofile2rows"; descriptions that differ just in punctuation give the same
        // name, and gtest wants the names of a suite's cases to be unique.
        if (std::isalnum(static_cast<unsigned char>(*c))) {
            name += *c;
        }
    }
    return name;
}

namespace {

// Changes the immutable flag of a file or folder; false when the file system or the user cannot.
bool SetImmutable(const QString& path, bool on) {
    // Opened for reading because an immutable file refuses to be opened for writing, and the flag
    // could then never be cleared again.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK);
    if (fd < 0) {
        return false;
    }
    int flags = 0;
    // The present flags are read first so that setting or clearing this one leaves the others as
    // they were.
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return done;
}

// Whether a write really fails: into the file, or a new file in the folder.
bool WriteFails(const QString& path) {
    if (QFileInfo(path).isDir()) {
        const QString probe = QDir(path).filePath(QStringLiteral(".write-probe"));
        // O_EXCL makes the open fail if the name exists, so the unlink below removes just the file
        // made here.
        const int fd = ::open(QFile::encodeName(probe).constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        if (fd < 0) {
            return true;
        }
        ::close(fd);
        ::unlink(QFile::encodeName(probe).constData());
        return false;
    }
    // Without O_TRUNC, opening tests the right to write and leaves the contents alone.
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY);
    if (fd < 0) {
        return true;
    }
    ::close(fd);
    return false;
}

} // namespace

Unwritable::Unwritable(const QString& path) : m_path(path) {
    struct stat info {};
    // On this early return m_mode stays 0 and m_immutable false, so the destructor changes
    // nothing.
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) {
        m_why = QStringLiteral("nothing at ") + path;
        return;
    }
    m_mode = info.st_mode & 07777;
    // Taking away the write bits turns mode 0644 into 0444. Root writes regardless of mode bits,
    // so it needs the flag.
    if (::geteuid() != 0) {
        ::chmod(QFile::encodeName(path).constData(), m_mode & ~0222u);
    } else {
        m_immutable = SetImmutable(path, true);
    }
    // A real attempt decides, not the result of the calls above, since a file system may accept a
    // change and not enforce it.
    m_made = WriteFails(path);
    if (!m_made) {
        m_why = QStringLiteral("this file system lets %1 be written whatever its mode or flags").arg(path);
    }
}

Unwritable::~Unwritable() {
    if (m_immutable) {
        SetImmutable(m_path, false);
    } else if (m_mode != 0) {
        ::chmod(QFile::encodeName(m_path).constData(), m_mode);
    }
}

WriteLockHolder::WriteLockHolder(const QString& path) {
    // Without SQLITE_OPEN_CREATE a missing file is an error and no empty database is made; m_held
    // then stays false.
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr) !=
        SQLITE_OK) {
        return;
    }
    // EXCLUSIVE takes the lock at once, where a plain BEGIN would wait for the first access. If
    // another connection is in the way, m_held is false.
    m_held = sqlite3_exec(m_db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
}

WriteLockHolder::~WriteLockHolder() {
    if (m_held) {
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    sqlite3_close(m_db);
}

namespace {

// Runs statements on a connection of the engine's own; the text of the first column of the
// rows of the last one, lines joined.
std::optional<QString> RawSql(const QString& path, const QList<QByteArray>& statements) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) !=
        SQLITE_OK) {
        // SQLite usually hands out a handle even when opening fails, and it still has to be
        // closed.
        sqlite3_close(db);
        return std::nullopt;
    }
    QStringList lines;
    bool ok = true;
    for (const QByteArray& sql : statements) {
        // Cleared for each statement, so that what is left at the end belongs to the last one.
        lines.clear();
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &statement, nullptr) != SQLITE_OK) {
            ok = false;
            break;
        }
        int rc;
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
            // The text SQLite returns is valid just until the next step, so it is copied here.
            lines << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        }
        // Finalized before the result is judged, because sqlite3_close refuses a connection that
        // still has open statements.
        sqlite3_finalize(statement);
        if (rc != SQLITE_DONE) {
            ok = false;
            break;
        }
    }
    sqlite3_close(db);
    if (!ok) {
        return std::nullopt;
    }
    return lines.join(u'\n');
}

} // namespace

QString IntegrityCheck(const QString& path) {
    return RawSql(path, {"PRAGMA integrity_check"}).value_or(QStringLiteral("<cannot be read>"));
}

bool UseRollbackJournal(const QString& path) {
    return RawSql(path, {"PRAGMA journal_mode = DELETE"}) == QStringLiteral("delete");
}

bool DamageTable(const QString& path, const QString& table) {
    // Leaving write-ahead logging first moves the pages into the main file; a newer copy in the
    // log would otherwise hide the damage.
    const auto root =
        RawSql(path, {"PRAGMA journal_mode = DELETE",
                      "SELECT rootpage FROM sqlite_schema WHERE name = '" + table.toUtf8() + "'"});
    const auto pageSize = RawSql(path, {"PRAGMA page_size"});
    // An empty root means that no entry has this name.
    if (!root || !pageSize || root->isEmpty()) {
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite)) {
        return false;
    }
    const qint64 size = pageSize->toLongLong();
    // Pages count from 1, so root page 5 with 4096-byte pages starts at 4 * 4096 = 16384.
    return file.seek((root->toLongLong() - 1) * size) && file.write(QByteArray(size, '\xff')) == size;
}
