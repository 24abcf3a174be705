/*
 * Feeds the sheet-map reader files written to a temporary folder, or bytes in memory, and checks
 * what it leaves in the shared print-job state. A read replaces some of that state and leaves
 * other parts from the read before, so several tests load a first map with known marks and look
 * for what survives a second. The state is reset around each test, and again between inputs where
 * leftovers would blur the result. The table test covers the rules for single lines; the later
 * ones cover leftovers, unusual paths, large files, the reading limit, chunk borders and
 * byte-order marks.
 */
#include "designer/FmtReader.h"
#include "ValuePrinters.h"

#include "shell/Module1.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>
#include <sys/stat.h>
#include <vector>

// Readable failures: gtest finds this through QString's namespace.

namespace {

// Hands out a reference into the shared state, so a test that needs values from before another
// read must copy them.
const Module1::SheetMap& Map() {
    return Module1::State().SheetMap;
}

// Lets the tables hold plain literals. An empty literal also matches a QString that was never
// filled, since == treats null and empty text as equal.
QString Text(const char16_t* text) {
    return QString::fromUtf16(text);
}

// A sheet map whose three regions leave marks that a later read must keep or clear.
const QByteArray EarlierMap = "99=0=0=R=\r\n"
                              "1=1=1=77=0=D=old=of=\r\n"
                              "1=1=1=77=0=D=old=of=\r\n"
                              "1=1=1=77=0=D=old=of=\r\n";

// The state is one static for the whole process, so it is reset on both sides of a test: before,
// against what other code left, and after, so that nothing leaks onward.
class FmtReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Module1::ResetState();
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without
        // its folder.
        ASSERT_TRUE(m_dir.isValid());
    }
    void TearDown() override { Module1::ResetState(); }

    // Writing twice under the default name replaces the first file. The QFile is closed when it
    // goes out of scope, which flushes the bytes before a caller can open the returned path. The
    // check is EXPECT because ASSERT works only in functions that return void.
    QString Write(const QByteArray& bytes, const QString& name = QStringLiteral("sheet.fmt")) {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        return path;
    }
    void ReadBytes(const QByteArray& bytes) { ReadFmtFile(Write(bytes)); }

    QTemporaryDir m_dir;
};

// Region lines "n=n=1=2=0=K=Cn=Fn=" for n from 1 to count, each ended by CR LF.
QByteArray NumberedRegions(int count) {
    QByteArray lines;
    for (int n = 1; n <= count; ++n) {
        const QByteArray number = QByteArray::number(n);
        // For n = 3 this gives "3=3=1=2=0=K=C3=F3=", so a stored region tells by its rows and
        // texts which line it came from.
        lines += number + '=' + number + "=1=2=0=K=C" + number + "=F" + number + "=\r\n";
    }
    return lines;
}

// The values expected at index n of the map. The table fills the members by position, so their
// order must not change. The length is text, because the map stores it as text.
struct Region {
    int n;
    int rowFrom, rowTo, colFrom, colTo;
    const char16_t* kind;
    const char16_t* characters;
    const char16_t* flags;
    const char16_t* length;
};

// The regions listed are samples, not all that were read: the case with 520 lines expects a count
// of 500 but looks at region 500 alone. An index past the count may be listed too, to show that it
// stayed cleared.
struct Case {
    const char* name;
    bool afterEarlierMap; // read EarlierMap first, to see what the read keeps
    QByteArray bytes;
    int regionCount;
    int timingMarks;
    const char16_t* direction;
    std::vector<Region> regions;
};

// A region line gives first row, last row, first column, last column, a fifth field that shows in
// no expected value, then kind, characters and flags. The length follows from the kind. D counts
// columns, so 3 to 12 gives 10; Y counts rows, so 5 to 9 gives 5; K is 1. Reversed bounds are not
// swapped: Y with rows 14 to 5 gives 5 - 14 + 1 = -8. The count uses the numbers as read, so
// columns 3 to 40000 give 39998 although 40000 itself is not stored.
TEST_F(FmtReaderTest, ReadsHeaderAndRegionsByTheFileRules) {
    const QByteArray header = "40=0=0=D=\r\n";
    // In cases that start from EarlierMap, a length of "77" or a timing-mark count of 99 is a
    // leftover the read did not overwrite. EarlierMap has three regions, so regions 4 and 5 of the
    // "other kinds" case expect an empty length instead. Upper-casing is Turkish: "i" becomes "İ",
    // and the Windows-1254 byte FD, "ı", becomes "I". The slash in "/40" is dropped for a region
    // but not for the header's own count, which therefore reads as 0.
    const Case cases[] = {
        {"a full header and region line",
         false,
         header + "05=14=03=12=0=D=0123456789=00=0=0=\r\n",
         1,
         40,
         u"D",
         {{1, 5, 14, 3, 12, u"D", u"0123456789", u"00", u"10"}}},
        {"one-digit numbers and a lower-case kind change nothing",
         false,
         header + "5=14=3=12=0=d=0123456789=00=0=0=\r\n",
         1,
         40,
         u"D",
         {{1, 5, 14, 3, 12, u"D", u"0123456789", u"00", u"10"}}},
        {"Y counts rows, K one position, D followed by digits is D",
         false,
         header + "5=9=3=12=0=Y=A=B=\r\n5=9=3=12=0=K=A=B=\r\n5=9=3=12=0=D12=A=B=\r\n",
         3,
         40,
         u"D",
         {{1, 5, 9, 3, 12, u"Y", u"A", u"B", u"5"},
          {2, 5, 9, 3, 12, u"K", u"A", u"B", u"1"},
          {3, 5, 9, 3, 12, u"D", u"A", u"B", u"10"}}},
        {"a slash is dropped only in front of the first field",
         false,
         header + "/05=14=3=3=0=Y=A=B=\r\n05/=14=3=3=0=Y=A=B=\r\n /05=14=3=3=0=Y=A=B=\r\n",
         3,
         40,
         u"D",
         {{1, 5, 14, 3, 3, u"Y", u"A", u"B", u"10"},
          {2, 5, 14, 3, 3, u"Y", u"A", u"B", u"10"},
          {3, 0, 14, 3, 3, u"Y", u"A", u"B", u"15"}}},
        {"the header direction is kept as written", false, "40=0=0=d=\r\n", 0, 40, u"d", {}},
        {"a line feed alone ends no line",
         false,
         "40=0=0=D=\n05=14=03=12=0=D=0123456789=00=\n",
         0,
         40,
         u"D",
         {}},
        {"a carriage return alone ends a line",
         false,
         "40=0=0=D=\r5=14=3=12=0=K=A=B=\r6=14=3=12=0=K=A=B=",
         2,
         40,
         u"D",
         {{2, 6, 14, 3, 12, u"K", u"A", u"B", u"1"}}},
        {"an empty line ends the regions",
         false,
         header + NumberedRegions(3) + "\r\n" + NumberedRegions(5),
         3,
         40,
         u"D",
         {{3, 3, 3, 1, 2, u"K", u"C3", u"F3", u"1"}, {4, 0, 0, 0, 0, u"0", u"", u"", u""}}},
        {"a line feed after CR LF starts a line that is not empty",
         false,
         header + "5=14=3=12=0=K=A=B=\r\n\n6=14=3=12=0=K=A=B=\r\n",
         2,
         40,
         u"D",
         {{2, 6, 14, 3, 12, u"K", u"A", u"B", u"1"}}},
        {"a header with no region lines, or an empty line right after it",
         false,
         header + "\r\n5=14=3=12=0=K=A=B=\r\n",
         0,
         40,
         u"D",
         {}},
        {"an empty header line still lets regions follow",
         false,
         "\r\n5=14=3=12=0=K=A=B=\r\n",
         1,
         0,
         u"",
         {{1, 5, 14, 3, 12, u"K", u"A", u"B", u"1"}}},
        {"only 500 region lines are stored",
         false,
         header + NumberedRegions(520),
         500,
         40,
         u"D",
         {{500, 500, 500, 1, 2, u"K", u"C500", u"F500", u"1"}}},
        {"numbers outside 16 bits are not stored",
         false,
         header + "40000=32767=-32768=-32769=0=K=A=B=\r\n",
         1,
         40,
         u"D",
         {{1, 0, 32767, -32768, 0, u"K", u"A", u"B", u"1"}}},
        {"numbers are rounded half to even and read like any leading number",
         false,
         header + "2.5=3.5=&H10=1E1=0=D=A=B=\r\n 7 cm=x=0=-3=0=Y=A=B=\r\n",
         2,
         40,
         u"D",
         {{1, 2, 4, 16, 10, u"D", u"A", u"B", u"-5"}, {2, 7, 0, 0, -3, u"Y", u"A", u"B", u"-6"}}},
        {"a count from numbers outside 16 bits still comes from the numbers",
         false,
         header + "5=9=3=40000=0=D=A=B=\r\n",
         1,
         40,
         u"D",
         {{1, 5, 9, 3, 0, u"D", u"A", u"B", u"39998"}}},
        {"a first row or column above the last is stored as it stands",
         false,
         header + "14=5=3=12=0=Y=A=B=\r\n5=9=5=4=0=D=A=B=\r\n",
         2,
         40,
         u"D",
         {{1, 14, 5, 3, 12, u"Y", u"A", u"B", u"-8"}, {2, 5, 9, 5, 4, u"D", u"A", u"B", u"0"}}},
        {"a header with fewer than four fields has no direction", false, "40=0=\r\n", 0, 40, u"", {}},
        {"a header without any = reads 0 timing marks", true, "40\r\n", 0, 0, u"", {}},
        {"a timing-mark count outside 16 bits keeps the earlier one",
         true,
         "70000=0=0=D=\r\n",
         0,
         99,
         u"D",
         {}},
        {"missing fields take the line before's, a line without = repeats it",
         false,
         header + "5=14=3=12=0=D=ABC=00=\r\n6=15=\r\nxyz\r\n   \r\n",
         4,
         40,
         u"D",
         {{2, 6, 15, 3, 12, u"D", u"ABC", u"00", u"10"},
          {3, 6, 15, 3, 12, u"D", u"ABC", u"00", u"10"},
          {4, 6, 15, 3, 12, u"D", u"ABC", u"00", u"10"}}},
        {"the first region line takes its missing rows and columns from the header",
         true,
         "/40=1=2=3=\r\nno fields here\r\n",
         1,
         0,
         u"3",
         {{1, 40, 1, 2, 3, u"", u"", u"", u"77"}}},
        {"other kinds are stored upper-cased and write no length",
         true,
         header + "1=1=1=9=0=x=A=B=\r\n1=1=1=9=0= =A=B=\r\n1=1=1=9=0=5=A=B=\r\n1=1=1=9=0==A=B=\r\n"
                  "1=1=1=9=0=i=A=B=\r\n",
         5,
         40,
         u"D",
         {{1, 1, 1, 1, 9, u"X", u"A", u"B", u"77"},
          {2, 1, 1, 1, 9, u" ", u"A", u"B", u"77"},
          {3, 1, 1, 1, 9, u"5", u"A", u"B", u"77"},
          {4, 1, 1, 1, 9, u"", u"A", u"B", u""},
          {5, 1, 1, 1, 9, u"\u0130", u"A", u"B", u""}}},
        {"fields past the eighth play no part",
         false,
         header + "5=14=3=12=0=D=A=B=9=10=11=12\r\n5=14=3=12=0=D=A=B=\r\n",
         2,
         40,
         u"D",
         {{1, 5, 14, 3, 12, u"D", u"A", u"B", u"10"}, {2, 5, 14, 3, 12, u"D", u"A", u"B", u"10"}}},
        {"a line of nothing but = has every field empty",
         false,
         header + "===============\r\n",
         1,
         40,
         u"D",
         {{1, 0, 0, 0, 0, u"", u"", u"", u""}}},
        {"the last line needs no line end",
         false,
         header + "5=14=3=12=0=K=A=B=",
         1,
         40,
         u"D",
         {{1, 5, 14, 3, 12, u"K", u"A", u"B", u"1"}}},
        {"UTF-8 text is read as UTF-8",
         false,
         header + "1=1=1=6=0=D=\xC3\x87\xC4\x9E\xC4\xB0\xC3\x96\xC5\x9E\xC3\x9C=B=\r\n",
         1,
         40,
         u"D",
         {{1, 1, 1, 1, 6, u"D", u"ÇĞİÖŞÜ", u"B", u"6"}}},
        {"Windows-1254 text is read as Turkish",
         false,
         header + "1=1=1=6=0=\xFD=\xC7\xD0\xDD\xD6\xDE\xDC=B=\r\n",
         1,
         40,
         u"D",
         {{1, 1, 1, 1, 6, u"I", u"ÇĞİÖŞÜ", u"B", u""}}},
        {"one byte that is not UTF-8 makes the whole file Windows-1254",
         false,
         header + "1=1=1=6=0=D=\xC3\x87=B=\r\n1=1=1=6=0=D=\xDD=B=\r\n",
         2,
         40,
         u"D",
         {{1, 1, 1, 1, 6, u"D", u"Ã‡", u"B", u"6"}, {2, 1, 1, 1, 6, u"D", u"İ", u"B", u"6"}}},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp runs once for the whole table, so each case has to clear what the case before it
        // stored.
        Module1::ResetState();
        if (c.afterEarlierMap) {
            ReadBytes(EarlierMap);
        }
        ReadBytes(c.bytes);
        EXPECT_EQ(Map().FmtRegionCount, c.regionCount);
        EXPECT_EQ(Map().FmtTimingMarkCount, c.timingMarks);
        EXPECT_EQ(Map().FmtHeaderDirection, Text(c.direction));
        // Both traces show up in a failure message, giving the case name and the region number;
        // without them the shared EXPECT lines would not tell which row of the table failed.
        for (const Region& r : c.regions) {
            SCOPED_TRACE(r.n);
            EXPECT_EQ(Map().FmtRowFrom[r.n], r.rowFrom);
            EXPECT_EQ(Map().FmtRowTo[r.n], r.rowTo);
            EXPECT_EQ(Map().FmtColFrom[r.n], r.colFrom);
            EXPECT_EQ(Map().FmtColTo[r.n], r.colTo);
            EXPECT_EQ(Map().FmtKind[r.n], Text(r.kind));
            EXPECT_EQ(Map().FmtCharacters[r.n], Text(r.characters));
            EXPECT_EQ(Map().FmtFlags[r.n], Text(r.flags));
            EXPECT_EQ(Map().FmtLength[r.n], Text(r.length));
        }
    }
}

// Reads 40 regions and then 30, so that regions 31 to 40 show what the second read does to entries
// it has no line for.
TEST_F(FmtReaderTest, ASmallerMapClearsRowsAndKindsButKeepsTextsOfLaterRegions) {
    QByteArray forty = "40=0=0=D=\r\n";
    for (int n = 1; n <= 40; ++n) {
        // The last column is 4 + n and the first is 5, so region n gets length n: for n = 31,
        // columns 5 to 35 give 31. That makes a kept length recognisable below.
        forty += "3=4=5=" + QByteArray::number(4 + n) + "=0=D=chars" + QByteArray::number(n) + "=flags=\r\n";
    }
    ReadBytes(forty);
    ReadBytes("30=0=0=D=\r\n" + NumberedRegions(30));

    EXPECT_EQ(Map().FmtRegionCount, 30);
    // Index 0 belongs to no region line, yet the clearing covers it and leaves the kind "0" there.
    EXPECT_EQ(Map().FmtKind[0], u"0");
    for (int n = 31; n <= 40; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(Map().FmtKind[n], u"0");
        EXPECT_EQ(Map().FmtRowFrom[n], 0);
        EXPECT_EQ(Map().FmtRowTo[n], 0);
        EXPECT_EQ(Map().FmtColFrom[n], 0);
        EXPECT_EQ(Map().FmtColTo[n], 0);
        EXPECT_EQ(Map().FmtCharacters[n], QStringLiteral("chars") + QString::number(n));
        EXPECT_EQ(Map().FmtFlags[n], u"flags");
        EXPECT_EQ(Map().FmtLength[n], QString::number(n));
    }
    // Region 30 is the last one the second map has, so its text is the new "C30" and no longer
    // "chars30".
    EXPECT_EQ(Map().FmtCharacters[30], u"C30");
}

TEST_F(FmtReaderTest, EmptiedPathBoxClearsOnlyRowsColumnsAndKinds) {
    ReadBytes(EarlierMap);
    ClearFmtRegions();

    // The count stays at 3 although the three regions are now blank, so after this call the count
    // does not say that there is anything to draw.
    EXPECT_EQ(Map().FmtRegionCount, 3);
    EXPECT_EQ(Map().FmtTimingMarkCount, 99);
    EXPECT_EQ(Map().FmtHeaderDirection, u"R");
    for (int n = 0; n <= 3; ++n) {
        EXPECT_EQ(Map().FmtKind[n], u"0");
        EXPECT_EQ(Map().FmtRowFrom[n], 0);
        EXPECT_EQ(Map().FmtRowTo[n], 0);
        EXPECT_EQ(Map().FmtColFrom[n], 0);
        EXPECT_EQ(Map().FmtColTo[n], 0);
    }
    EXPECT_EQ(Map().FmtCharacters[1], u"old");
    EXPECT_EQ(Map().FmtFlags[1], u"of");
    EXPECT_EQ(Map().FmtLength[1], u"77");
}

// The window reads whatever path is typed, at every keystroke: none of these may block or be
// read to its end, and each reads like a file that cannot be opened.
TEST_F(FmtReaderTest, WhatCannotBeOpenedAsAFileReadsAsAnEmptyMap) {
    // A pipe nobody writes to: a plain blocking open for reading would wait for a writer, and the
    // test would hang instead of failing.
    const QString fifo = m_dir.filePath(QStringLiteral("pipe.fmt"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("folder.fmt")));
    const QString empty = Write({}, QStringLiteral("empty.fmt"));
    const QString real = Write(EarlierMap, QStringLiteral("real.fmt"));

    // The empty file does open, but must give the same result as the paths that do not. /dev/zero
    // and /dev/random never reach an end. The last path names an existing file up to its NUL; an
    // open that stopped at the NUL would load EarlierMap and count 3 regions.
    const QString paths[] = {
        m_dir.filePath(QStringLiteral("missing.fmt")),
        m_dir.filePath(QStringLiteral("folder.fmt")),
        fifo,
        empty,
        QStringLiteral("/dev/zero"),
        QStringLiteral("/dev/random"),
        QStringLiteral("/dev/null"),
        QString(),
        real + QChar(u'\0') + QStringLiteral("ignored"),
    };
    for (const QString& path : paths) {
        SCOPED_TRACE(path.toStdString());
        Module1::ResetState();
        // Loads known marks first, so that the checks can tell what the second read cleared from
        // what it kept.
        ReadFmtFile(real);
        ReadFmtFile(path);
        // Unlike ClearFmtRegions, a read that finds nothing also sets the count, the timing marks
        // and the direction back; the texts and lengths stay in both cases.
        EXPECT_EQ(Map().FmtRegionCount, 0);
        EXPECT_EQ(Map().FmtTimingMarkCount, 0);
        EXPECT_EQ(Map().FmtHeaderDirection, u"");
        EXPECT_EQ(Map().FmtKind[1], u"0");
        EXPECT_EQ(Map().FmtColTo[1], 0);
        EXPECT_EQ(Map().FmtCharacters[1], u"old");
        EXPECT_EQ(Map().FmtLength[1], u"77");
    }
}

TEST_F(FmtReaderTest, FilesThatAreNoSheetMapsEndTheReadNormally) {
    QByteArray binary(256 * 1024, Qt::Uninitialized);
    // The fixed seed gives the same bytes in each run, so a failure can be repeated.
    QRandomGenerator random(1234);
    // fillRange counts 32-bit words, hence the division by 4; 256 KiB divides evenly, so no byte
    // stays uninitialized.
    random.fillRange(reinterpret_cast<quint32*>(binary.data()), binary.size() / 4);
    ReadBytes(binary);
    EXPECT_LE(Map().FmtRegionCount, 500);
    for (int n = 1; n <= 500; ++n) {
        EXPECT_LE(Map().FmtCharacters[n].size(), MaxFmtReadBytes);
    }

    // One megabyte without a line end is one header line.
    ReadBytes(QByteArray("1=2=").repeated(256 * 1024));
    // The header's first field, 1, is the timing-mark count and its fourth, 2, the direction; the
    // many fields after them change nothing.
    EXPECT_EQ(Map().FmtRegionCount, 0);
    EXPECT_EQ(Map().FmtTimingMarkCount, 1);
    EXPECT_EQ(Map().FmtHeaderDirection, u"2");

    ReadBytes("40=0=0=D=\r\n" + NumberedRegions(10000));
    EXPECT_EQ(Map().FmtRegionCount, 500);
    EXPECT_EQ(Map().FmtCharacters[500], u"C500");
}

TEST_F(FmtReaderTest, LongLinesAreReadWhole) {
    // Long enough to span many of the reader's 64 KiB pieces. The region after it must still be
    // found, which shows that the long line was read to its real end.
    const QByteArray longField(1024 * 1024, 'A');
    ReadBytes("40=0=0=D=\r\n5=14=3=12=0=K=" + longField + "=00=\r\n6=14=3=12=0=K=A=B=\r\n");
    EXPECT_EQ(Map().FmtRegionCount, 2);
    EXPECT_EQ(Map().FmtCharacters[1].size(), longField.size());
    EXPECT_EQ(Map().FmtFlags[1], u"00");
    EXPECT_EQ(Map().FmtCharacters[2], u"A");
}

TEST_F(FmtReaderTest, ReadingPastTheBudgetEndsTheReadWhereItIsCut) {
    // A field as long as the whole budget puts the cut among the A's whatever the budget is, and
    // the second region line out of reach. The fields closed before the cut, such as row 5 and
    // kind K, are stored all the same.
    const QByteArray longField(MaxFmtReadBytes, 'A');
    ReadBytes("40=0=0=D=\r\n5=14=3=12=0=K=" + longField + "=00=\r\n6=14=3=12=0=K=A=B=\r\n");
    EXPECT_EQ(Map().FmtRegionCount, 1);
    EXPECT_EQ(Map().FmtRowFrom[1], 5);
    EXPECT_EQ(Map().FmtKind[1], u"K");
    EXPECT_EQ(Map().FmtCharacters[1], u""); // its "=" lies past the cut
}

TEST_F(FmtReaderTest, ACutInsideAUtf8CharacterKeepsTheFileUtf8) {
    // The cut falls inside the two bytes of "Ç" at the end of the budget; the "ş" of the
    // region before must still read as UTF-8.
    const QByteArray start = "40=0=0=D=\r\n5=14=3=12=0=K=\xC5\x9F=B=\r\n";
    QByteArray line = "5=14=3=12=0=K=";
    // The A's fill the budget up to its last byte. That byte is C3, the first half of "Ç", and 87
    // falls just outside. Were the lone C3 taken as proof against UTF-8, the whole file would turn
    // to Windows-1254 and the "ş" checked below would read as two other letters.
    line += QByteArray(MaxFmtReadBytes - start.size() - line.size() - 1, 'A') + "\xC3\x87";
    ReadBytes(start + line + "\r\n");
    EXPECT_EQ(Map().FmtRegionCount, 2);
    EXPECT_EQ(Map().FmtCharacters[1], u"ş");
}

// Reading stops once nothing more can be stored, so the size of the file does not matter.
TEST_F(FmtReaderTest, MultiGigabyteFilesAreReadOnlyAsFarAsTheyCanBeStored) {
    const qint64 size = 6LL * 1024 * 1024 * 1024;
    // Zero bytes hold no line end, so however many follow they make one line. After three regions
    // that line is the fourth; after 500 there is no room for it; with nothing before it, it is
    // the header.
    const struct {
        const char* name;
        QByteArray start;
        int regionCount;
    } cases[] = {
        {"zeros after three regions are one more region line", "40=0=0=D=\r\n" + NumberedRegions(3), 4},
        {"zeros after 500 regions are not read", "40=0=0=D=\r\n" + NumberedRegions(500), 500},
        {"zeros from the start are a header", {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = Write(c.start, QStringLiteral("huge.fmt"));
        QFile file(path);
        ASSERT_TRUE(file.resize(size)); // sparse: costs no disk
        ReadFmtFile(path);
        EXPECT_EQ(Map().FmtRegionCount, c.regionCount);
        QFile::remove(path);
    }
    // The cases run without a reset between them, so the 40 of the first two must have been
    // replaced by the 0 that a header of zeros gives.
    EXPECT_EQ(Map().FmtTimingMarkCount, 0);
}

TEST_F(FmtReaderTest, LineEndsAcrossTheReadersChunksAreSeenAsInOnePiece) {
    // The reader takes files in pieces of 64 KiB. Put a CR LF across the first boundary and an
    // empty line right after it: the LF must not start a line of its own.
    constexpr qsizetype chunk = 64 * 1024;
    QByteArray bytes = "40=0=0=D=\r\n";
    int regions = 0;
    // Each line takes 14 + 7980 + 5 = 7999 bytes. Starting from the 11 bytes of the header, eight
    // of them fit and leave 1532 bytes before the last place in the chunk.
    while (chunk - 1 - bytes.size() > 8000) {
        bytes += "5=14=3=12=0=K=" + QByteArray(7980, 'A') + "=B=\r\n";
        ++regions;
    }
    const QByteArray start = "6=14=3=12=0=K=";
    // The filler takes up the rest exactly: 1532 less the 14 bytes of start and the 3 of "=B=" is
    // 1515. This is the ninth region.
    bytes += start + QByteArray(chunk - 1 - bytes.size() - start.size() - 3, 'C') + "=B=";
    ++regions;
    ASSERT_EQ(bytes.size(), chunk - 1);
    // The first CR is the last byte of the first chunk and its LF opens the second. If that LF
    // began a line, the line would not count as empty, and the reader would go on to store it and
    // the region with row 7.
    bytes += "\r\n\r\n7=14=3=12=0=K=A=B=\r\n";

    ReadBytes(bytes);
    EXPECT_EQ(Map().FmtRegionCount, regions);
    EXPECT_EQ(Map().FmtRowFrom[regions], 6);
}

TEST_F(FmtReaderTest, AByteOrderMarkAtTheStartReadsAsTheSameFileWithoutIt) {
    const QByteArray bom = "\xEF\xBB\xBF";
    const QByteArray utf8 = "40=0=0=D=\r\n05=14=03=12=0=Y=ÇĞİÖŞÜ=00=\r\n";
    const QByteArray windows1254 = "40=0=0=D=\r\n05=14=03=12=0=Y=\xC7\xD0\xDD\xD6\xDE\xDC=00=\r\n";
    // Both encodings go through both entry points. The Windows-1254 pass matters because the mark
    // itself is UTF-8 while the bytes after it are not, so the mark must go without deciding the
    // encoding.
    for (const QByteArray& bytes : {utf8, windows1254}) {
        for (bool inMemory : {false, true}) {
            Module1::ResetState();
            inMemory ? ReadFmtBytes(bom + bytes) : ReadBytes(bom + bytes);
            EXPECT_EQ(Map().FmtTimingMarkCount, 40);
            EXPECT_EQ(Map().FmtHeaderDirection, QStringLiteral("D"));
            EXPECT_EQ(Map().FmtRegionCount, 1);
            EXPECT_EQ(Map().FmtRowFrom[1], 5);
            EXPECT_EQ(Map().FmtCharacters[1], QStringLiteral("ÇĞİÖŞÜ"));
        }
    }
    // Anywhere else the mark is part of the text.
    Module1::ResetState();
    ReadBytes(utf8 + bom + "07=8=1=1=0=K=X=00=\r\n");
    EXPECT_EQ(Map().FmtRegionCount, 2);
    // With the mark in front of it, "07" no longer begins with a digit and reads as 0.
    EXPECT_EQ(Map().FmtRowFrom[2], 0);
    Module1::ResetState();
    ReadBytes("\xEF\xBB" + utf8);
    EXPECT_EQ(Map().FmtTimingMarkCount, 0) << "half a mark is no mark";
}

TEST_F(FmtReaderTest, BytesInMemoryReadAsTheSameBytesInAFile) {
    // The short last line takes its missing fields from the line before, and the lower-case "d"
    // and "y" bring in both case rules, so the comparison covers more than plain copying.
    const QByteArray bytes = "40=0=0=d=\r\n5=14=3=12=0=y=ABC=00=\r\n6=\r\n";
    ReadBytes(bytes);
    // A copy, because Map() refers to the state that the reset and the second read overwrite; a
    // reference would compare the map with itself.
    const Module1::SheetMap fromFile = Map();
    // Without the reset, values left by the file read could hide something the in-memory read
    // fails to store.
    Module1::ResetState();
    ReadFmtBytes(bytes);
    EXPECT_EQ(Map().FmtRegionCount, fromFile.FmtRegionCount);
    EXPECT_EQ(Map().FmtHeaderDirection, fromFile.FmtHeaderDirection);
    EXPECT_EQ(Map().FmtRowFrom, fromFile.FmtRowFrom);
    EXPECT_EQ(Map().FmtKind, fromFile.FmtKind);
    EXPECT_EQ(Map().FmtLength, fromFile.FmtLength);
}

} // namespace
