/*
 * Opens .xls fixtures through Excel::OpenDatabase and compares the tables, field names, types and
 * values that come back with expectations written out here. A database lists its sheets as
 * TableDefs; a Recordset on one of them is walked with MoveFirst, MoveNext and Eof, while Fields
 * gives the cells of the current record. ExpectSheet does that walk for the table-driven test, and
 * later tests cover name lookup, several recordsets at once, running past the end and leaving the
 * file untouched. The last two tests feed in cut, garbled or unsupported files, where a null
 * database is a required or accepted answer.
 */
#include "platform/excel/Workbook.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace {

using Excel::dbDate;
using Excel::dbDouble;
using Excel::dbText;

QString Fixture(const char* name) {
    // SORVINTA_TEST_DATA must be a string literal, since it is joined to "/xls/" at compile time.
    return QStringLiteral(SORVINTA_TEST_DATA "/xls/") + QString::fromUtf8(name);
}

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    // A file that cannot be opened reads like an empty one, so a caller that needs real content
    // has to check the size.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What one cell must read as.
struct Cell {
    // Compared with Field::Type() on each record, not once per column, because a column may mix
    // types: TC in roster.xls holds two numbers and then the text 00123.
    int type;
    Variant value;
};
Cell Null() {
    // An empty cell still has a type: it reports dbText along with an empty value.
    return {dbText, Variant()};
}
Cell Text(const char16_t* text) {
    return {dbText, Variant(QString::fromUtf16(text))};
}
Cell Number(double value) {
    return {dbDouble, Variant(value)};
}
Cell Date(const char16_t* text) {
    // The value of a date is text even though its type is dbDate: the day alone, as in 2008-03-14,
    // or with a time after it, as in 2008-11-02 09:30:00.
    return {dbDate, Variant(QString::fromUtf16(text))};
}

struct Sheet {
    // The pointers own nothing; they refer to literals, which live as long as the program.
    std::vector<const char16_t*> names;
    // Each record must be as wide as names, which ExpectSheet asserts before it compares cells.
    std::vector<std::vector<Cell>> records;
};

// Walks rs from its first record and leaves it at the end. A failed ASSERT returns from this
// helper only, so the loop that calls it goes on to the next fixture.
void ExpectSheet(Excel::Recordset& rs, const Sheet& sheet) {
    // Checked first because the loops below index Fields by the expected names, and an index past
    // the last field gives a null pointer.
    ASSERT_EQ(rs.Fields().Count(), static_cast<int>(sheet.names.size()));
    for (std::size_t k = 0; k < sheet.names.size(); ++k) {
        EXPECT_EQ(rs.Fields()[static_cast<int>(k)]->Name(), QString::fromUtf16(sheet.names[k]))
            << "field " << k;
    }
    EXPECT_EQ(rs.RecordCount(), static_cast<int>(sheet.records.size()));
    rs.MoveFirst();
    for (std::size_t r = 0; r < sheet.records.size(); ++r) {
        // Stops before reading fields past the end when the recordset has fewer records than
        // expected.
        ASSERT_FALSE(rs.Eof()) << "record " << r;
        const auto& record = sheet.records[r];
        ASSERT_EQ(record.size(), sheet.names.size()) << "record " << r;
        for (std::size_t k = 0; k < record.size(); ++k) {
            const Excel::Field* field = rs.Fields()[static_cast<int>(k)];
            EXPECT_EQ(field->Type(), record[k].type) << "record " << r << " field " << k;
            // The kind is compared on its own, so the test does not depend on whether Variant's
            // equality tells kinds apart.
            EXPECT_EQ(field->Value().kind(), record[k].value.kind()) << "record " << r << " field " << k;
            EXPECT_EQ(field->Value(), record[k].value)
                << "record " << r << " field " << k << ": " << field->Value().toText().toStdString();
        }
        rs.MoveNext();
    }
    // Catches records beyond the expected ones, even if RecordCount had agreed with the list.
    EXPECT_TRUE(rs.Eof());
}

std::vector<QString> TableNames(const Excel::Database& db) {
    std::vector<QString> names;
    for (int i = 0; i < db.TableDefs().Count(); ++i) {
        names.push_back(db.TableDefs()[i]->Name());
    }
    return names;
}

// Needs at least one table, as the first one is used unchecked; the test on damaged files asserts
// that before it calls this.
std::unique_ptr<Excel::Recordset> OpenFirstSheet(const Excel::Database& db) {
    return db.OpenRecordset(db.TableDefs()[0]->Name());
}

// A pattern repeated and cut to length, as tests/data/xls/make_lo_sources.py writes it.
Cell LongText(const char16_t* pattern, int length) {
    const QString p = QString::fromUtf16(pattern);
    // The division rounds down, so one more repetition makes sure there is enough to cut. A
    // pattern of 27 characters and a length of 255 give 9 + 1 = 10 repetitions, 270 characters,
    // cut to 255.
    return {dbText, Variant(p.repeated(length / static_cast<int>(p.size()) + 1).left(length))};
}

TEST(Workbook, ReadsEveryFixtureCellByCell) {
    // Equals the text of LongText(turkish, 255) but is spelled out without the helper; it is the
    // last cell of the second roster.xls record.
    const QString longText = QStringLiteral("Çağrı Şükrü Işıl İğde Öğün ").repeated(10).left(255);
    const char16_t* turkish = u"Çağrı Şükrü Işıl İğde Öğün ";
    const char16_t* digits = u"ığüşöç İĞÜŞÖÇ 0123456789 ";
    const char16_t* latin1 = u"Müdür Ömer Çömez Ünlü ";
    struct Case {
        const char* file;
        // All sheets of the file in TableDefs order, while only the first one has its cells
        // compared.
        std::vector<QString> tables;
        Sheet first;
    };
    // The first row gives the field names and is not counted as a record, so headings-only.xls has
    // three fields and no records. A row with nothing in it between others stays a record of empty
    // cells, like the third one of gap-row.xls. Names are kept as they stand: headings.xls has
    // both Ad and AD, and the spaces around Sınıf remain. Numbers such as 12345678901 do not fit
    // 32 bits, but a double holds them exactly.
    const Case cases[] = {
        {"roster.xls",
         {QStringLiteral("Öğrenciler"), QStringLiteral("Sayfa2"), QStringLiteral("Sayfa3")},
         {{u"TC", u"Ad", u"Soyad", u"F4", u"Doğum", u"Puan", u"Açıklama"},
          {{Number(12345678901), Text(u"Çağrı"), Text(u"ŞAHİN"), Text(u"x"), Date(u"2008-03-14"),
            Number(87.5), Text(u"Satır bir\nsatır iki")},
           {Number(98765432109),
            Text(u"ığüşöçİĞÜŞÖÇ"),
            Null(),
            Null(),
            Null(),
            Number(0),
            {dbText, Variant(longText)}},
           {Text(u"00123"), Text(u"Ali"), Text(u"Yılmaz"), Null(), Date(u"2008-11-02 09:30:00"), Number(-3),
            Number(1)}}}},
        {"roster-lo.xls",
         {QStringLiteral("Kayıt"), QStringLiteral("Diğer")},
         {{u"TC", u"Ad Soyad", u"F3", u"Tarih", u"Not"},
          {{Number(10000000146), Text(u"Gülşen Öztürk"), Null(), Date(u"2007-09-01"), Number(95)},
           {Number(23456789012), Text(u"İSMAİL IŞIK"), Text(u"x"), Null(), Number(70.25)},
           {Text(u"0042"), Text(u"Satır\nİki"), Null(), Null(), Number(-1.5)}}}},
        {"biff5.xls",
         {QStringLiteral("Öğrenci"), QStringLiteral("İkinci")},
         {{u"TC", u"Ad", u"F3", u"Şehir"},
          {{Number(12345678901), Text(u"Çağrı"), Null(), Text(u"İzmir")},
           {Null(), Null(), Null(), Null()},
           {Number(2.5), Text(u"ığüşöç"), Null(), Null()}}}},
        // Formulas as LibreOffice stores their results; the third pupil's row is formulas only.
        {"formulas-lo.xls",
         {QStringLiteral("Formüller")},
         {{u"Sınıf", u"No", u"Ad Soyad", u"Kod", u"Puan", u"Geçti", u"Hata"},
          {{Text(u"9-A"), Number(101), Text(u"gülşen öztürk"), Text(u"9-A-101"), Number(87.5), Number(1),
            Null()},
           {Text(u"9-B"), Number(102), Text(u"ömer çelik"), Text(u"9-B-102"), Number(70.25), Number(0),
            Null()},
           {Text(u"9-B"), Number(103), Text(u"GÜLŞEN ÖZTÜRK"), Text(u"9-B-103"), Date(u"2008-03-14"),
            Number(1), Null()},
           {Text(u"10-C"), Number(104), Text(u"şule kaya"), Text(u"10-C-104"), Number(13), Number(1),
            Null()}}}},
        // Long texts over several records, one after another, in either width; rich text.
        {"texts-lo.xls",
         {QStringLiteral("Metinler")},
         {{u"No", u"Metin", u"Ek"},
          {{Number(1), LongText(turkish, 255), Text(u"Ad Kalın ve Eğik son")},
           {Number(2), LongText(turkish, 20000), LongText(digits, 8000)},
           {Number(3), LongText(digits, 32767), LongText(latin1, 8000)},
           {Number(4), LongText(latin1, 32767), Text(u"Çok kalın değil")}}}},
        {"headings-only.xls", {QStringLiteral("Liste")}, {{u"TC", u"Ad", u"Soyad"}, {}}},
        {"gap-row.xls",
         {QStringLiteral("Liste")},
         {{u"Numara", u"Ad"},
          {{Number(1), Text(u"Ayşe")},
           {Number(2), Text(u"Emre")},
           {Null(), Null()},
           {Number(4), Text(u"Deniz")}}}},
        {"ragged.xls",
         {QStringLiteral("Liste")},
         {{u"Ad", u"Soyad", u"F3", u"F4"}, {{Text(u"Ece"), Text(u"Kara"), Null(), Text(u"fazla")}}}},
        {"headings.xls",
         {QStringLiteral("Başlıklar")},
         {{u"F3", u"F2", u"F3_2", u"2024", u"2024-01-05", u"Ad", u"AD", u" Sınıf "},
          {{Text(u"a"), Text(u"b"), Text(u"c"), Text(u"d"), Text(u"e"), Text(u"f"), Text(u"g"),
            Text(u"h")}}}},
    };
    for (const Case& c : cases) {
        // Adds the file name to every failure below, including those reported inside ExpectSheet.
        SCOPED_TRACE(c.file);
        auto db = Excel::OpenDatabase(Fixture(c.file), true);
        // Unlike a mismatch inside ExpectSheet, a fixture that does not open ends the whole test.
        ASSERT_TRUE(db);
        EXPECT_EQ(TableNames(*db), c.tables);
        auto rs = OpenFirstSheet(*db);
        ASSERT_TRUE(rs);
        ExpectSheet(*rs, c.first);
    }
}

TEST(Workbook, KeepsColumnsBeyondTheMappedOnes) {
    auto db = Excel::OpenDatabase(Fixture("wide.xls"), true);
    ASSERT_TRUE(db);
    auto rs = OpenFirstSheet(*db);
    ASSERT_TRUE(rs);
    ASSERT_EQ(rs->Fields().Count(), 35);
    EXPECT_EQ(rs->Fields()[34]->Name(), QStringLiteral("H35"));
    // A new recordset already stands on its first record, so no MoveFirst is needed before
    // reading.
    EXPECT_EQ(rs->Fields()[34]->Value(), Variant(u"v35"));
    rs->MoveNext();
    for (int k = 0; k < 35; ++k) {
        // In the second record only index 32, the 33rd column, has a value, so isEmpty must be
        // false there and true for the other 34.
        EXPECT_EQ(rs->Fields()[k]->Value().isEmpty(), k != 32) << k;
    }
    EXPECT_EQ(rs->Fields()[32]->Value(), Variant(u"yalnız"));
}

TEST(Workbook, NamesThousandsOfEmptyHeadings) {
    // A damaged sheet that claims 3,328 columns and has no heading at all.
    auto db = Excel::OpenDatabase(Fixture("many-empty-headings.xls"), true);
    ASSERT_TRUE(db);
    auto rs = OpenFirstSheet(*db);
    ASSERT_TRUE(rs);
    ASSERT_EQ(rs->Fields().Count(), 3328);
    // Both ends and two indexes between them stand for the rest. Names count from one, so index
    // 999 is F1000.
    for (int k : {0, 1, 999, 3327}) {
        EXPECT_EQ(rs->Fields()[k]->Name(), QStringLiteral("F%1").arg(k + 1));
    }
    // Finds the last column by name, in the other case, and must give the very same Field object.
    EXPECT_EQ(rs->Fields()[u"f3328"], rs->Fields()[3327]);
}

TEST(Workbook, FindsFieldsAndSheetsByNameWithTurkishCaseRules) {
    auto db = Excel::OpenDatabase(Fixture("roster.xls"), false);
    ASSERT_TRUE(db);
    ASSERT_TRUE(db->TableDefs()[u"ÖĞRENCİLER"]);
    EXPECT_EQ(db->TableDefs()[u"ÖĞRENCİLER"]->Name(), QStringLiteral("Öğrenciler"));
    // An unknown name and an index out of range both give null. The file has three sheets, so 3 is
    // the first index past the end.
    EXPECT_FALSE(db->TableDefs()[u"Sayfa9"]);
    EXPECT_FALSE(db->TableDefs()[3]);
    EXPECT_FALSE(db->TableDefs()[-1]);

    auto rs = db->OpenRecordset(u"öğrenciler");
    ASSERT_TRUE(rs);
    const Excel::FieldCollection& fields = rs->Fields();
    ASSERT_TRUE(fields[u"AÇIKLAMA"]);
    // Compares pointers: lookup by name and lookup by number lead to the same object.
    EXPECT_EQ(fields[u"AÇIKLAMA"], fields[6]);
    EXPECT_EQ(fields[u"doğum"], fields[4]);
    EXPECT_EQ(fields[u"f4"], fields[3]);
    EXPECT_FALSE(fields[u"Yok"]);
    // The sheet has seven fields, so 7 is the first index past the last.
    EXPECT_FALSE(fields[7]);
    EXPECT_FALSE(fields[-1]);
    EXPECT_FALSE(db->OpenRecordset(u"Yok"));

    auto headings = Excel::OpenDatabase(Fixture("headings.xls"), true);
    ASSERT_TRUE(headings);
    auto hs = OpenFirstSheet(*headings);
    ASSERT_TRUE(hs);
    // Ad stands at index 5 and AD at 6, and both match the name asked for when case is ignored.
    EXPECT_EQ(hs->Fields()[u"ad"], hs->Fields()[5]) << "the leftmost of two equal names";
}

TEST(Workbook, RecordsetsOnTwoSheetsReadTheirOwnSheet) {
    auto db = Excel::OpenDatabase(Fixture("roster.xls"), true);
    ASSERT_TRUE(db);
    auto first = db->OpenRecordset(u"Öğrenciler");
    auto second = db->OpenRecordset(u"Sayfa2");
    auto empty = db->OpenRecordset(u"Sayfa3");
    // All three recordsets stay open together and are moved in turn below, so a position or buffer
    // shared between them would show up as a wrong value.
    ASSERT_TRUE(first && second && empty);
    // A sheet with nothing in it still gives a recordset, not null: it has no fields, no records
    // and is at its end from the start.
    EXPECT_EQ(empty->Fields().Count(), 0);
    EXPECT_EQ(empty->RecordCount(), 0);
    EXPECT_TRUE(empty->Eof());

    EXPECT_EQ(second->Fields()[0]->Name(), QStringLiteral("Başka"));
    EXPECT_EQ(second->Fields()[0]->Value(), Variant(u"ikinci sayfa"));
    first->MoveNext();
    EXPECT_EQ(first->Fields()[1]->Value(), Variant(u"ığüşöçİĞÜŞÖÇ"));
    // Rewinding the second recordset must leave the first on its second record, so that its next
    // step below reaches Ali in the third.
    second->MoveFirst();
    EXPECT_EQ(second->Fields()[1]->Value(), Variant(1.0));
    first->MoveNext();
    EXPECT_EQ(first->Fields()[1]->Value(), Variant(u"Ali"));
}

TEST(Workbook, WalksPastTheEndAndStartsAgain) {
    auto db = Excel::OpenDatabase(Fixture("gap-row.xls"), true);
    ASSERT_TRUE(db);
    auto rs = OpenFirstSheet(*db);
    db.reset(); // the recordset keeps the workbook open
    ASSERT_TRUE(rs);
    // The sheet has four records, so the end is reached after four steps and the other six must
    // change nothing.
    for (int i = 0; i < 10; ++i) {
        rs->MoveNext();
    }
    EXPECT_TRUE(rs->Eof());
    // Past the end the fields still exist and read like empty cells, so a caller that looks
    // without checking Eof gets an empty value of type dbText.
    EXPECT_TRUE(rs->Fields()[1]->Value().isEmpty());
    EXPECT_EQ(rs->Fields()[1]->Type(), dbText);
    rs->MoveFirst();
    ASSERT_FALSE(rs->Eof());
    EXPECT_EQ(rs->Fields()[1]->Value(), Variant(u"Ayşe"));
}

TEST(Workbook, NeverWritesToTheFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("kopya.xls"));
    // Works on a copy, so a write could not harm the fixture that other tests read.
    ASSERT_TRUE(QFile::copy(Fixture("roster.xls"), path));
    const QByteArray before = ReadAll(path);
    {
        // Opened with readOnly false, the mode in which a write would be most likely. The
        // enclosing block destroys the recordset and the database before the bytes are compared,
        // so anything written on closing would count too.
        auto db = Excel::OpenDatabase(path, false);
        ASSERT_TRUE(db);
        auto rs = OpenFirstSheet(*db);
        ASSERT_TRUE(rs);
        while (!rs->Eof()) {
            rs->MoveNext();
        }
    }
    EXPECT_EQ(ReadAll(path), before);
    // Hidden files are listed as well, so a lock or temporary file left beside the workbook fails
    // the test.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("kopya.xls")});
}

TEST(Workbook, OpenFailsCleanlyOnWhatIsNoReadableWorkbook) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Uses EXPECT because ASSERT returns without a value and cannot stand in a lambda that returns
    // the path. The QFile closes on return, so the bytes are on disk before the path is opened.
    auto write = [&](const char* name, const QByteArray& bytes) {
        const QString path = dir.filePath(QString::fromUtf8(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    };
    const QByteArray roster = ReadAll(Fixture("roster.xls"));
    // Makes sure that the fixture was read and that each of the cuts below, up to 2048 bytes,
    // really drops something.
    ASSERT_GT(roster.size(), 2048);
    QByteArray garbage(4096, '\0');
    for (int i = 0; i < garbage.size(); ++i) {
        // A fixed formula gives the same bytes on each run, all from 0 to 250: index 0 gives 13,
        // and index 1 gives 7932 % 251 = 151.
        garbage[i] = static_cast<char>((i * 7919 + 13) % 251);
    }
    // The right signature followed by nonsense.
    QByteArray badHeader = roster.left(8) + garbage;

    struct Case {
        const char* what;
        QString path;
    };
    // The cuts fall just before the end of the 512-byte header, at its end and after it, so
    // different stages of opening meet the missing data.
    const Case cases[] = {
        {"missing file", dir.filePath(QStringLiteral("yok.xls"))},
        {"folder", dir.path()},
        {"empty file", write("bos.xls", QByteArray())},
        {"text file", write("metin.xls", QByteArray("TC;Ad;Soyad\n1;Ali;Kaya\n"))},
        {"garbage", write("cop.xls", garbage)},
        {"signature then garbage", write("imza.xls", badHeader)},
        {"first 8 bytes", write("kisa8.xls", roster.left(8))},
        {"first 511 bytes", write("kisa511.xls", roster.left(511))},
        {"header sector only", write("kisa512.xls", roster.left(512))},
        {"first 1024 bytes", write("kisa1024.xls", roster.left(1024))},
        {"first 2048 bytes", write("kisa2048.xls", roster.left(2048))},
        {"code page 1200, no sheet", Fixture("biff5-cp1200.xls")},
        {"password protected", Fixture("biff5-password.xls")},
        {"compound document without a workbook", Fixture("compound-no-workbook.xls")},
    };
    for (const Case& c : cases) {
        // The answer must be null in both modes; the flag must not change what counts as readable.
        for (bool readOnly : {true, false}) {
            EXPECT_FALSE(Excel::OpenDatabase(c.path, readOnly)) << c.what;
        }
    }
}

TEST(Workbook, SurvivesDamagedWorkbooks) {
    // Whatever a damaged file yields, reading it through must not crash; each cut or flipped
    // byte lands somewhere else in the file's structure.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray roster = ReadAll(Fixture("roster.xls"));
    std::vector<QByteArray> damaged;
    for (qsizetype cut = 512; cut < roster.size(); cut += 256) {
        damaged.push_back(roster.left(cut));
    }
    // The step of 97 is odd, so over the file the flipped byte falls on every position within a
    // two-byte or four-byte number.
    for (qsizetype at = 0; at < roster.size(); at += 97) {
        QByteArray bytes = roster;
        // Flipping all eight bits changes any byte, 0x00 to 0xFF for instance. Writing to the copy
        // detaches it from roster, which stays whole for the next round.
        bytes[at] = static_cast<char>(bytes[at] ^ 0xFF);
        damaged.push_back(bytes);
    }
    const QString path = dir.filePath(QStringLiteral("hasar.xls"));
    for (const QByteArray& bytes : damaged) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        // Writes out what is still buffered before OpenDatabase reads the same path.
        file.close();
        auto db = Excel::OpenDatabase(path, true);
        // Refusing a damaged file is a valid answer; only a crash or a workbook without sheets
        // fails.
        if (!db) {
            continue;
        }
        ASSERT_GT(db->TableDefs().Count(), 0);
        auto rs = OpenFirstSheet(*db);
        if (!rs) {
            continue;
        }
        // Converting each value to text makes the reader decode every cell, not just count
        // records.
        for (; !rs->Eof(); rs->MoveNext()) {
            for (int k = 0; k < rs->Fields().Count(); ++k) {
                (void)rs->Fields()[k]->Value().toText();
            }
        }
    }
}

} // namespace
