// The workbook is read in a child process; whatever becomes of that child, the program only sees
// a failed open and carries on.
#include "RealStream.h"

#include "platform/excel/ChildOutput.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/WorkbookSeam.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <unistd.h>

namespace {

QString Fixture(const char* name) {
    return QStringLiteral(SORVINTA_TEST_DATA "/xls/") + QString::fromUtf8(name);
}

// What the stand-in children below write and where they say who they are. Set before the fork,
// so every child finds them in its copy of memory.
QByteArray childBytes;
int pidPipe = -1;

void WriteAll(int fd, const QByteArray& bytes) {
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t n =
            ::write(fd, bytes.constData() + done, static_cast<std::size_t>(bytes.size() - done));
        if (n <= 0) {
            return;
        }
        done += n;
    }
}

void SayWhoIAm() {
    const pid_t pid = ::getpid();
    (void)!::write(pidPipe, &pid, sizeof pid);
}

// With childBytes empty this is the child that writes nothing and still reports success.
bool WritesBytes(const char*, int fd) {
    SayWhoIAm();
    WriteAll(fd, childBytes);
    return true;
}
// Small pieces with pauses between them, so that the program sees the stream cut in many places
// while it checks it.
bool WritesBytesInPieces(const char*, int fd) {
    SayWhoIAm();
    // 13 has no factor in common with 4 or 8, so the cuts drift through numbers of those sizes
    // instead of falling between them.
    constexpr qsizetype kPiece = 13;
    // 700 * 1000 nanoseconds, that is 0.7 ms after each piece.
    const struct timespec pause = {0, 700 * 1000};
    for (qsizetype at = 0; at < childBytes.size(); at += kPiece) {
        WriteAll(fd, childBytes.mid(at, kPiece));
        ::nanosleep(&pause, nullptr);
    }
    return true;
}
bool WritesBytesThenFails(const char*, int fd) {
    SayWhoIAm();
    WriteAll(fd, childBytes);
    return false;
}
bool WritesBytesThenExitsWithThree(const char*, int fd) {
    SayWhoIAm();
    WriteAll(fd, childBytes);
    // _exit skips the exit handlers and the stdio flush that the child inherited from the test
    // program.
    _exit(3);
}
bool CrashesAfterWriting(const char*, int fd) {
    SayWhoIAm();
    WriteAll(fd, childBytes);
    ::raise(SIGSEGV);
    // Only there for the return type: by default the signal has ended the process.
    return true;
}
bool Aborts(const char*, int) {
    SayWhoIAm();
    std::abort();
}
bool IsKilled(const char*, int fd) {
    SayWhoIAm();
    WriteAll(fd, childBytes);
    ::raise(SIGKILL);
    return true;
}
bool Hangs(const char*, int) {
    SayWhoIAm();
    // pause() returns once a signal has been handled; the loop makes sure that only a fatal signal
    // ends this child.
    for (;;) {
        ::pause();
    }
}

class ReadingChild : public ::testing::Test {
protected:
    void SetUp() override {
        // The pipe must exist before an open forks, as the child inherits its ends; O_CLOEXEC
        // closes them only on exec, not on fork.
        ASSERT_EQ(::pipe2(m_pids, O_CLOEXEC), 0);
        pidPipe = m_pids[1];
    }
    void TearDown() override {
        excel::SetReadingChildForTests(nullptr, {});
        ::close(m_pids[0]);
        ::close(m_pids[1]);
        pidPipe = -1;
    }

    // The child that the last open started; it must be gone, reaped, not left as a zombie.
    void ExpectChildGone() {
        pid_t pid = 0;
        ASSERT_EQ(::read(m_pids[0], &pid, sizeof pid), static_cast<ssize_t>(sizeof pid));
        errno = 0;
        // Signal 0 delivers nothing and only asks whether the pid exists. A zombie still has its
        // pid and the call would succeed; ESRCH means the child has been waited for.
        EXPECT_EQ(::kill(pid, 0), -1);
        EXPECT_EQ(errno, ESRCH);
    }

    int m_pids[2] = {-1, -1};
};

TEST_F(ReadingChild, WhatGoesWrongInTheChildIsAFailedOpen) {
    const QByteArray whole = RealStream("roster.xls");
    ASSERT_GT(whole.size(), 64);
    QByteArray garbage(4096, '\0');
    for (int i = 0; i < garbage.size(); ++i) {
        // Fixed pseudo-random bytes, the same in every run: 13 for i = 0, then (7919 + 13) % 251 =
        // 151 for i = 1.
        garbage[i] = static_cast<char>((i * 7919 + 13) % 251);
    }
    struct Case {
        const char* what;
        excel::ChildOutput::Work work;
        QByteArray bytes;
    };
    // The first four children hand over a complete stream, so only the way they end can make the
    // open fail. Those using WritesBytes end well, so there the content alone must be refused.
    const Case cases[] = {
        {"writes the whole workbook but reports failure", WritesBytesThenFails, whole},
        {"writes the whole workbook, then exits with 3", WritesBytesThenExitsWithThree, whole},
        {"writes the whole workbook, then crashes", CrashesAfterWriting, whole},
        {"is killed from outside", IsKilled, whole},
        {"aborts", Aborts, QByteArray()},
        {"writes nothing and exits 0", WritesBytes, QByteArray()},
        {"writes garbage", WritesBytes, garbage},
        {"stops half way", WritesBytes, whole.left(whole.size() / 2)},
        {"stops just before the end", WritesBytes, whole.chopped(1)},
        {"writes one byte too many", WritesBytes, whole + '\0'},
        {"writes the workbook twice", WritesBytes, whole + whole},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Must be set before the open, which forks and so fixes what the child sees.
        childBytes = c.bytes;
        excel::SetReadingChildForTests(c.work, excel::kReadTimeLimit);
        EXPECT_FALSE(excel::OpenDatabase(Fixture("roster.xls"), true));
        ExpectChildGone();
    }

    // The stand-in's way of handing the workbook over is sound: the same bytes, reported as a
    // success, open.
    childBytes = whole;
    excel::SetReadingChildForTests(WritesBytes, excel::kReadTimeLimit);
    auto db = excel::OpenDatabase(Fixture("roster.xls"), true);
    ASSERT_TRUE(db);
    EXPECT_EQ(db->TableDefs().Count(), 3);
    ExpectChildGone();
}

// Every sheet's field names and cells, as text with their types.
QStringList Everything(const excel::Database& db) {
    QStringList all;
    for (int t = 0; t < db.TableDefs().Count(); ++t) {
        auto rs = db.OpenRecordset(db.TableDefs()[t]->Name());
        if (!rs) {
            // A sheet that fails to open leaves a mark, so that it cannot compare equal to a sheet
            // that was read.
            all << QStringLiteral("unreadable");
            continue;
        }
        for (int k = 0; k < rs->Fields().Count(); ++k) {
            all << rs->Fields()[k]->Name();
        }
        for (; !rs->Eof(); rs->MoveNext()) {
            for (int k = 0; k < rs->Fields().Count(); ++k) {
                const excel::Field* field = rs->Fields()[k];
                // The value is filled in last, so a percent sign in a cell's text is not taken for
                // a place marker.
                all << QStringLiteral("%1:%2").arg(field->Type()).arg(field->Value().toText());
            }
        }
    }
    return all;
}

TEST_F(ReadingChild, AStreamThatComesInSmallPiecesReadsTheSame) {
    for (const char* name : {"roster.xls", "roster-lo.xls", "wide.xls", "biff5.xls"}) {
        SCOPED_TRACE(name);
        auto whole = excel::OpenDatabase(Fixture(name), true);
        ASSERT_TRUE(whole);
        childBytes = RealStream(name);
        ASSERT_FALSE(childBytes.isEmpty());

        excel::SetReadingChildForTests(WritesBytesInPieces, excel::kReadTimeLimit);
        auto pieces = excel::OpenDatabase(Fixture(name), true);
        // Taken back before the next name, whose reference again has to come from the real child.
        excel::SetReadingChildForTests(nullptr, {});
        ASSERT_TRUE(pieces);
        ExpectChildGone();
        EXPECT_EQ(Everything(*pieces), Everything(*whole));
    }
}

TEST_F(ReadingChild, AChildPastItsTimeIsKilledAndTheOpenFails) {
    // The child neither writes nor exits, so only the 200 ms limit can end this open.
    excel::SetReadingChildForTests(Hangs, std::chrono::milliseconds(200));
    EXPECT_FALSE(excel::OpenDatabase(Fixture("roster.xls"), true));
    ExpectChildGone();

    excel::SetReadingChildForTests(nullptr, {});
    EXPECT_TRUE(excel::OpenDatabase(Fixture("roster.xls"), true)) << "the next open reads as usual";
}

TEST(Workbook, WorkbooksThatCrashFreeXLFailToOpen) {
    for (const char* name : {"freexl-open-segv-1.xls", "freexl-open-segv-2.xls", "freexl-open-segv-3.xls"}) {
        EXPECT_FALSE(excel::OpenDatabase(Fixture(name), true)) << name;
    }
    EXPECT_TRUE(excel::OpenDatabase(Fixture("roster.xls"), true)) << "and the program carries on";
}

} // namespace
