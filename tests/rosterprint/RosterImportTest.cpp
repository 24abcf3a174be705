/*
 * Checks how roster worksheets are copied into the print table, by importing fixture workbooks and
 * comparing the stored rows as text. A test describes the job with a ColumnMapping and, for right
 * alignment, with rows and regions in the shared Module1 state; Import then runs ImportRosterRows
 * and reads the result through a second connection. Within a row the mapped columns are written
 * from left to right, then the photo cell, then the barcode, so a later write to the same field
 * replaces an earlier one unless its value is too long. Imports add to the print table, so a test
 * that imports twice rebuilds it in between.
 */
#include "rosterprint/RosterImport.h"
#include "ValuePrinters.h"

#include "rosterprint/PrintTable.h"

#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/excel/Workbook.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>
#include <ostream>

// Failures show the texts, not their bytes.

namespace {

using Row = std::map<QString, QString>;

// What an unfilled print table field holds: one blank, neither null nor an empty text.
const QString Blank = QStringLiteral(" ");

// A real print table in a temporary database file, and the print-job state as a print job
// leaves it, for each test.
class RosterImportTest : public ::testing::Test {
protected:
    // The state is reset before anything else, because the Module1 state is shared by all tests in
    // the process and the loop below writes into it. A failed ASSERT here keeps the test body from
    // running without a database or print table.
    void SetUp() override {
        Module1::ResetState();
        ASSERT_TRUE(m_dir.isValid());
        m_db = Dao::CreateDatabase(m_dir.filePath(QStringLiteral("sorvinta.mdb")));
        ASSERT_TRUE(m_db);
        ASSERT_TRUE(RebuildPrintTable(m_db.get(), m_printTable));
        // The print job's form of FieldTable: every cell 0 before the layout fills its rows.
        for (int row = 1; row <= 40; ++row) {
            // Rows count from 1, as in the print job, so row 0 is left as the reset made it.
            for (auto& cell : State().FieldTable[static_cast<std::size_t>(row)]) {
                cell = Variant(0);
            }
        }
    }
    void TearDown() override { Module1::ResetState(); }

    static Module1::PrintJobState& State() { return Module1::State(); }

    // FieldTable row of a text window or a coding: the field's number and its column 2.
    static void SetRow(int row, const char* field, double column2) {
        // What column 2 means depends on the row's place: up to TextWindowCount it is a text
        // window's left edge, and after that it is the region number of a coding.
        auto& cells = State().FieldTable[static_cast<std::size_t>(row)];
        cells[0] = Variant(Module1::FieldNumber(QString::fromUtf8(field)));
        cells[2] = Variant(column2);
    }
    static void SetRegion(int region, const char* length, const char* characters) {
        // The length is kept as text. The characters decide the padding: with a "0" among them a
        // right-aligned value is filled with zeros, without one it is filled with blanks.
        State().SheetMap.FmtLength[static_cast<std::size_t>(region)] = QString::fromUtf8(length);
        State().SheetMap.FmtCharacters[static_cast<std::size_t>(region)] = QString::fromUtf8(characters);
    }

    // Imports the first worksheet of a fixture workbook and returns the print table's rows.
    std::vector<Row> Import(const char* fixture, const ColumnMapping& mapping) {
        // SORVINTA_TEST_DATA is a string literal defined outside this code; the compiler joins it
        // to "/xls/" to form the fixture folder.
        const QString path = QStringLiteral(SORVINTA_TEST_DATA "/xls/") + QString::fromUtf8(fixture);
        auto workbook = Excel::OpenDatabase(path, true);
        EXPECT_TRUE(workbook) << fixture;
        // EXPECT only records the failure and goes on, so this check is what prevents a null
        // workbook from being used below. The empty result then fails the caller's row count as
        // well.
        if (!workbook) {
            return {};
        }
        auto roster = workbook->OpenRecordset(workbook->TableDefs()[0]->Name());
        EXPECT_TRUE(roster) << fixture;
        // The results are read back from the file and not from m_printTable, so rows the import
        // failed to commit would be missing from them.
        ImportRosterRows(roster.get(), m_db.get(), m_printTable.get(), mapping, State());
        return StoredRows();
    }

    // What another connection sees: only committed rows.
    std::vector<Row> StoredRows() const {
        auto db = Dao::OpenDatabase(m_dir.filePath(QStringLiteral("sorvinta.mdb")));
        auto rs = db ? db->OpenRecordset(QStringLiteral("AnaKod")) : nullptr;
        std::vector<Row> rows;
        if (!rs) {
            ADD_FAILURE() << "print table unreadable";
            return rows;
        }
        // A table without rows ends the loop before its first pass and gives an empty vector.
        for (bool more = rs->MoveFirst(); more && !rs->Eof(); more = rs->MoveNext()) {
            Row row;
            for (int i = 0; i < rs->FieldCount(); ++i) {
                const Variant value = rs->Fields(i).Value();
                // The marker keeps a null field apart from a blank or an empty text, which would
                // look alike in a failure message. The photo test depends on it.
                row[rs->Fields(i).Name()] = value.isEmpty() ? QStringLiteral("<null>") : value.toText();
            }
            rows.push_back(row);
        }
        return rows;
    }

    // Pairs a roster column, counted from 0, with the print table field it fills. Columns that are
    // not listed keep the default target, and alignment, photo and barcode are set by the test
    // afterwards.
    static ColumnMapping Mapping(std::initializer_list<std::pair<int, const char*>> targets) {
        ColumnMapping mapping;
        for (const auto& [column, field] : targets) {
            mapping.TargetField[static_cast<std::size_t>(column)] = QString::fromUtf8(field);
        }
        return mapping;
    }

    // Members are destroyed in reverse order, so the recordset goes first, then the database, and
    // the directory with the file last.
    QTemporaryDir m_dir;
    std::unique_ptr<Dao::Database> m_db;
    std::unique_ptr<Dao::Recordset> m_printTable;
};

// An empty cell becomes one blank, while a cell that holds an empty text stays empty. Numbers
// never take exponent form, so 1e20 is written with all its 21 digits, and text is passed on with
// its spaces and leading zeros.
TEST(RosterCellTextTest, GivesTheCellsTextWithNumbersInPlainDecimalForm) {
    const struct {
        Variant cell;
        const char* text;
    } cases[] = {
        {Variant(), " "},
        {Variant(QString()), ""},
        {Variant("  Ali  "), "  Ali  "},
        {Variant("00123"), "00123"},
        {Variant("2008-03-14"), "2008-03-14"},
        {Variant(12345.0), "12345"},
        {Variant(12345678901.0), "12345678901"},
        {Variant(123456789012345.0), "123456789012345"},
        {Variant(1e20), "100000000000000000000"},
        {Variant(0.5), "0.5"},
        {Variant(-3.25), "-3.25"},
        {Variant(1234567.5), "1234567.5"},
        {Variant(0.0), "0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RosterCellText(c.cell), QString::fromUtf8(c.text)) << c.text;
    }
}

// The fixture's first column holds the marks and its second the row number. The first four rows
// and the last one close; the six between them hold marks that come close but do not count, and
// leave the blank.
TEST_F(RosterImportTest, ClosureTargetsCloseOnlyForExactlyAOneEOrLowerX) {
    const auto rows = Import("import-closure.xls", Mapping({{0, "Kapama 2"}, {1, "Sira"}}));
    const char* expected[] = {"1", "1", "1", "1", " ", " ", " ", " ", " ", " ", "1"};
    ASSERT_EQ(rows.size(), std::size(expected));
    for (std::size_t r = 0; r < rows.size(); ++r) {
        EXPECT_EQ(rows[r].at("Kapama 2"), QString::fromUtf8(expected[r])) << "row " << r + 1;
        EXPECT_EQ(rows[r].at("Sira"), QString::number(r + 1));
    }
}

TEST_F(RosterImportTest, ClosureTargetsAreNeverRightAligned) {
    SetRow(1, "Kapama 1", 1);
    // Padding to this width would turn "1" into "0001", which the one-character column refuses, so
    // the closure would be lost and the field left blank.
    SetRegion(1, "4", "0");
    ColumnMapping mapping = Mapping({{0, "Kapama 1"}});
    mapping.RightAlign[0] = true;
    const auto rows = Import("import-closure.xls", mapping);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0].at("Kapama 1"), "1");
}

TEST_F(RosterImportTest, RightAlignmentPadsToTheWidthOfTheFieldsCodedRegion) {
    // Makes rows 1 and 2 text windows and every later row a coding. Only codings may supply a
    // region for alignment.
    State().TextWindowCount = 2;
    SetRow(1, "Salon", 3); // text window whose left edge (3 twips) is also a region number
    SetRow(2, "Kate1", 4); // text window only
    SetRow(3, "TC", 1);    // codings from here on
    SetRow(4, "Ad", 2);
    SetRow(5, "Numara", 5);
    SetRow(6, "Soyad", 1);
    SetRow(7, "Salon", 6);
    SetRow(31, "Okul", 1); // beyond the rows the alignment reads
    SetRegion(1, "11", "0123456789");
    SetRegion(2, "12", "ABCÇDEFGĞHIİ");
    SetRegion(3, "9", "0123456789");
    SetRegion(4, "9", "0123456789");
    SetRegion(5, "5", "9876543210");
    SetRegion(6, "6", "0123456789");
    // Salon shows why the split matters: its text window row holds 3, and taking that for region 3
    // would pad "7" to nine characters. The coding in row 7 names region 6, which gives "000007".
    ColumnMapping mapping = Mapping({{0, "TC"},
                                     {1, "Ad"},
                                     {2, "Numara"},
                                     {3, "Soyad"},
                                     {4, "Okul"},
                                     {5, "Salon"},
                                     {6, "Kate1"},
                                     {7, "Sira"}});
    for (int k = 0; k < 8; ++k) {
        mapping.RightAlign[static_cast<std::size_t>(k)] = true;
    }
    const auto rows = Import("import-align.xls", mapping);
    ASSERT_EQ(rows.size(), 1u);
    // The padding is the region's length less the text's length: "123" in region 1 gets 11 - 3 = 8
    // zeros, and "ALI" in region 2 gets 12 - 3 = 9 blanks. Fourteen characters in region 1 leave
    // nothing to fill.
    const struct {
        const char* field;
        const char* value;
    } cases[] = {
        {"TC", "00000000123"},       // a number, zero-padded to 11
        {"Ad", "         ALI"},      // no "0" among the characters: blanks
        {"Numara", "0000 "},         // an empty cell's blank, padded
        {"Soyad", "12345678901234"}, // longer than the region: never cut
        {"Okul", "42"},              // only a row past 30 names it
        {"Salon", "000007"},         // text window and coding: the coding's region
        {"Kate1", "B"},              // text window only: no region
        {"Sira", "5"},               // no row at all
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rows[0].at(c.field), QString::fromUtf8(c.value)) << c.field;
    }
}

TEST_F(RosterImportTest, AnEmptyTextPadsLikeAnEmptyCell) {
    // TextWindowCount is not set here, so row 1 already counts as a coding.
    SetRow(1, "Numara", 1);
    SetRow(2, "Ad", 2);
    SetRegion(1, "5", "0123456789");
    SetRegion(2, "3", "ABC");
    ColumnMapping mapping = Mapping({{1, "Numara"}});
    mapping.RightAlign[1] = true;
    auto rows = Import("import-empty-text.xls", mapping);
    ASSERT_EQ(rows.size(), 1u);
    // The empty text counts as one blank before it is padded, so only four zeros go in front of
    // it. Padding the empty text itself would give five zeros.
    EXPECT_EQ(rows[0].at("Numara"), "0000 ");

    // Clears the row of the first import, which would otherwise be counted along with the second
    // one.
    ASSERT_TRUE(RebuildPrintTable(m_db.get(), m_printTable));
    mapping = Mapping({{1, "Ad"}});
    mapping.RightAlign[1] = true;
    rows = Import("import-empty-text.xls", mapping);
    ASSERT_EQ(rows.size(), 1u);
    // One blank for the cell and two for the padding, since region 2 has no "0" among its
    // characters.
    EXPECT_EQ(rows[0].at("Ad"), "   ");
}

TEST_F(RosterImportTest, RightAlignmentNeedsTheFlagAndARegionWithAWidth) {
    SetRow(1, "TC", 1);
    SetRow(2, "Ad", 0);   // no region
    SetRow(3, "Okul", 2); // a region the sheet map never gave a width
    SetRow(4, "Salon", 501);
    SetRegion(1, "11", "0123456789");
    ColumnMapping mapping = Mapping({{0, "TC"}, {1, "Ad"}, {4, "Okul"}, {5, "Salon"}});
    // Column 0 has a usable region but no flag, and the other three have the flag but no region
    // with a length. Both halves are needed, so all four values arrive unpadded.
    mapping.RightAlign[1] = mapping.RightAlign[4] = mapping.RightAlign[5] = true; // not column 0
    const auto rows = Import("import-align.xls", mapping);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].at("TC"), "123");
    EXPECT_EQ(rows[0].at("Ad"), "ALI");
    EXPECT_EQ(rows[0].at("Okul"), "42");
    EXPECT_EQ(rows[0].at("Salon"), "7");
}

TEST_F(RosterImportTest, StopsAtTheFirstAllEmptyRowAndLaterColumnsWinForTheSameTarget) {
    // Columns 2 and 5 share the target Numara. Column 5 is written later, so its f text is the one
    // stored. Column 30 lies past the roster's last column and must be passed over without
    // disturbing the row.
    const auto rows = Import("import-rows.xls",
                             Mapping({{0, "Ad"}, {2, "Numara"}, {3, "Soyad"}, {5, "Numara"}, {30, "Okul"}}));
    ASSERT_EQ(rows.size(), 3u);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const QString n = QString::number(r + 1);
        EXPECT_EQ(rows[r].at("Ad"), "a" + n);
        EXPECT_EQ(rows[r].at("Numara"), "f" + n);
        EXPECT_EQ(rows[r].at("Soyad"), "d" + n);
        EXPECT_EQ(rows[r].at("Okul"), Blank); // mapped beyond the roster's columns
    }
}

TEST_F(RosterImportTest, EveryColumnOfARowStartsAsABlank) {
    const auto rows = Import("import-rows.xls", Mapping({{0, "Ad"}}));
    ASSERT_FALSE(rows.empty());
    // The width of the full print table. Each of its fields gets a blank when the row is added, so
    // a column that nothing maps to is not left null.
    ASSERT_EQ(rows[0].size(), 45u);
    for (const auto& [name, value] : rows[0]) {
        EXPECT_EQ(value, name == QStringLiteral("Ad") ? QStringLiteral("a1") : Blank) << name.toStdString();
    }
}

TEST_F(RosterImportTest, CellsBeyondTheMappedColumnsKeepARowAliveButAreNeverImported) {
    ColumnMapping mapping;
    // Maps every column a mapping can hold, each to the master field of the same index, so that
    // whatever lies further right in the sheet has no target.
    for (int k = 0; k < ColumnMapping::MappedColumns; ++k) {
        mapping.TargetField[static_cast<std::size_t>(k)] = Module1::MasterFieldList()[k];
    }
    const auto rows = Import("import-wide.xls", mapping);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].at("TC"), "v0");
    // Column 30 still has a target; the cells after it are not imported, which leaves rezerve8
    // blank.
    EXPECT_EQ(rows[0].at("rezerve7"), "v30");
    EXPECT_EQ(rows[0].at("rezerve8"), Blank);
    // These two rows have nothing in the mapped columns, yet they are stored as blank rows,
    // because cells further right keep them from counting as empty.
    for (std::size_t r : {1u, 2u}) {
        for (const auto& [name, value] : rows[r]) {
            EXPECT_EQ(value, Blank) << "row " << r + 1 << " " << name.toStdString();
        }
    }
    // Reached only because the two rows before it did not end the import.
    EXPECT_EQ(rows[3].at("TC"), "son");
}

TEST_F(RosterImportTest, RowsOfFormulasAreImportedWithTheirResults) {
    // The third pupil's row holds nothing but formulas; every pupil comes through.
    const auto rows = Import("formulas-lo.xls", Mapping({{0, "Okul"},
                                                         {1, "Numara"},
                                                         {2, "Ad"},
                                                         {3, "Kate1"},
                                                         {4, "Ders1"},
                                                         {5, "Kapama 1"},
                                                         {6, "Ders2"}}));
    // If formula cells were read as empty, the third row would look like the end of the roster and
    // only two pupils would be stored.
    ASSERT_EQ(rows.size(), 4u);
    const struct {
        const char* numara;
        const char* ad;
        const char* kod;
        const char* puan;
        const char* kapama;
    } pupils[] = {
        {"101", "gülşen öztürk", "9-A-101", "87.5", "1"},
        {"102", "ömer çelik", "9-B-102", "70.25", " "},
        {"103", "GÜLŞEN ÖZTÜRK", "9-B-103", "2008-03-14", "1"},
        {"104", "şule kaya", "10-C-104", "13", "1"},
    };
    for (std::size_t r = 0; r < rows.size(); ++r) {
        EXPECT_EQ(rows[r].at("Numara"), QString::fromUtf8(pupils[r].numara)) << r;
        EXPECT_EQ(rows[r].at("Ad"), QString::fromUtf8(pupils[r].ad)) << r;
        EXPECT_EQ(rows[r].at("Kate1"), QString::fromUtf8(pupils[r].kod)) << r;
        EXPECT_EQ(rows[r].at("Ders1"), QString::fromUtf8(pupils[r].puan)) << r;
        EXPECT_EQ(rows[r].at("Kapama 1"), QString::fromUtf8(pupils[r].kapama)) << r;
        EXPECT_EQ(rows[r].at("Ders2"), Blank) << "an error result is an empty cell";
    }
}

TEST_F(RosterImportTest, RostersWithoutPupilsGiveAnEmptyPrintTable) {
    // Both fixtures can share one print table, because neither may add a row to it.
    for (const char* fixture : {"import-empty.xls", "headings-only.xls"}) {
        EXPECT_TRUE(Import(fixture, Mapping({{0, "TC"}})).empty()) << fixture;
    }
}

TEST_F(RosterImportTest, NoRosterOrNoPrintTableImportsNothing) {
    // A missing roster or print table makes the import return without storing anything; neither is
    // treated as an error to report.
    ImportRosterRows(nullptr, m_db.get(), m_printTable.get(), Mapping({{0, "TC"}}), State());
    EXPECT_TRUE(StoredRows().empty());

    auto workbook = Excel::OpenDatabase(QStringLiteral(SORVINTA_TEST_DATA "/xls/import-rows.xls"), true);
    ASSERT_TRUE(workbook);
    auto roster = workbook->OpenRecordset(workbook->TableDefs()[0]->Name());
    ImportRosterRows(roster.get(), m_db.get(), nullptr, Mapping({{0, "TC"}}), State());
    EXPECT_TRUE(StoredRows().empty());
    // No transaction was left running.
    EXPECT_TRUE(m_db->BeginTrans());
    EXPECT_TRUE(m_db->Rollback());
}

TEST_F(RosterImportTest, CellsOfEveryKindArriveAsTheirText) {
    const auto rows = Import("import-cells.xls", Mapping({{0, "Ad"},
                                                          {1, "Adres"},
                                                          {2, "TC"},
                                                          {3, "Numara"},
                                                          {4, "Soyad"},
                                                          {5, "Cins"},
                                                          {6, "Kate1"},
                                                          {7, "Kate2"},
                                                          {8, "Kate3"},
                                                          {9, "Kate4"},
                                                          {10, "Okul"}}));
    ASSERT_EQ(rows.size(), 1u);
    const Row& row = rows[0];
    // Numbers arrive in plain decimal form. At the size of the Soyad value a double moves in steps
    // of 2048, so the last digits are those of the stored binary number, written out in full. Line
    // breaks and outer spaces are kept.
    const struct {
        const char* field;
        const char* value;
    } cases[] = {
        {"Ad", "bir\niki"},
        {"TC", "12345678901"},
        {"Numara", "123456789012345"},
        {"Soyad", "12345678901234567168"},
        {"Cins", "2008-03-14"},
        {"Kate1", "1"},
        {"Kate2", "0.5"},
        {"Kate3", "-3.25"},
        {"Kate4", "  ön ve arka  "},
        {"Okul", " "}, // beyond the roster's columns
    };
    for (const auto& c : cases) {
        EXPECT_EQ(row.at(c.field), QString::fromUtf8(c.value)) << c.field;
    }
    // This text exactly fills the 255 characters of Adres, so it is stored whole.
    EXPECT_EQ(row.at("Adres").size(), 255);
}

TEST_F(RosterImportTest, AValueTooLongForItsColumnLeavesWhatTheFieldHeld) {
    // The 255-character text does not fit Ad (50 characters).
    auto rows = Import("import-cells.xls", Mapping({{0, "Ad"}, {1, "Ad"}}));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].at("Ad"), "bir\niki");
    EXPECT_EQ(rows[0].at("Soyad"), Blank);

    ASSERT_TRUE(RebuildPrintTable(m_db.get(), m_printTable));
    rows = Import("import-cells.xls", Mapping({{1, "Soyad"}, {2, "Ad"}}));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].at("Soyad"), Blank);
    EXPECT_EQ(rows[0].at("Ad"), "12345678901"); // the rest of the row is stored

    ASSERT_TRUE(RebuildPrintTable(m_db.get(), m_printTable));
    // The reverse order: the refused text comes first, and the next column still writes the field.
    rows = Import("import-cells.xls", Mapping({{1, "Ad"}, {2, "Ad"}}));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].at("Ad"), "12345678901");
}

TEST_F(RosterImportTest, ThePhotoCellGoesInAsItStandsAndTheBarcodeStringLastOfAll) {
    // Fixes the process-wide default locale, so that number text depending on it, such as the
    // decimal mark in 2.5, cannot vary between machines.
    QLocale::setDefault(QLocale::c());
    // Barkod is both a plain target and the barcode's target. Plain columns go in first, so the
    // stored barcode shows that it was written after them.
    ColumnMapping mapping = Mapping({{0, "Numara"}, {2, "Barkod"}});
    mapping.PhotoTargetField = QStringLiteral("Ad");
    mapping.PhotoRosterColumn = QStringLiteral("Foto");
    mapping.BarcodeTargetField = QStringLiteral("Barkod");
    mapping.BarcodeRosterColumn = QStringLiteral("Kod");
    const auto rows = Import("import-barcode.xls", mapping);
    // A barcode is the cell's text with one character in front and two behind, so an empty cell
    // still gives three characters. In the sixth row 48 characters become 51, one more than
    // Barkod's 50, and the plainly copied text stays.
    const struct {
        const char* photo;
        const char* barcode;
    } expected[] = {
        {"ali", "Ì12345zÎ"},
        {"<null>", "Ì12345zÎ"}, // an empty photo cell stays empty; a number cell as its text
        {"4711", "Ì!Î"},        // an empty barcode cell
        {"veli", "ÌABC!Î"},
        {"x", "Ì AB bÎ"},
        {"y", "KKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKK"}, // 51 characters do not fit
        {"z", "Ì100ÆÎ"},
        {"w", "Ì2.5'Î"},
        {"v", "ÌSatır\nİkiXÎ"},
    };
    ASSERT_EQ(rows.size(), std::size(expected));
    for (std::size_t r = 0; r < rows.size(); ++r) {
        EXPECT_EQ(rows[r].at("Numara"), QString::number(r + 1));
        EXPECT_EQ(rows[r].at("Ad"), QString::fromUtf8(expected[r].photo)) << "row " << r + 1;
        EXPECT_EQ(rows[r].at("Barkod"), QString::fromUtf8(expected[r].barcode)) << "row " << r + 1;
    }
}

TEST_F(RosterImportTest, APhotoKeyTakenFromTheBarcodeGivesBackTheCellsText) {
    ColumnMapping mapping;
    // The photo cell is written first and the barcode then replaces it in the same field, so a key
    // read from Barkod carries the barcode's extra characters.
    mapping.PhotoTargetField = mapping.BarcodeTargetField = QStringLiteral("Barkod");
    mapping.PhotoRosterColumn = mapping.BarcodeRosterColumn = QStringLiteral("Kod");
    const auto rows = Import("import-barcode.xls", mapping);
    ASSERT_EQ(rows.size(), 9u);
    const char* data[] = {"12345", "12345", "", "ABC", " AB "};
    for (std::size_t r = 0; r < std::size(data); ++r) {
        const QString key = rows[r].at("Barkod");
        ASSERT_TRUE(key.startsWith(QStringLiteral("Ì"))) << "row " << r + 1;
        // Drops the one leading and the two trailing characters. For "12345" the key has 8
        // characters, and mid(1, 5) gives back the five digits; for an empty cell the key has 3
        // and mid(1, 0) gives an empty text.
        EXPECT_EQ(key.mid(1, key.size() - 3), QString::fromUtf8(data[r]));
    }
    // The 48-character photo key fitted, its 51-character barcode did not: the key stays.
    EXPECT_EQ(rows[5].at("Barkod"), QString(48, u'K'));
}

TEST_F(RosterImportTest, HeadingsTheRosterLacksSkipThePhotoAndGiveAnEmptyBarcode) {
    ColumnMapping mapping = Mapping({{1, "Ad"}});
    mapping.PhotoTargetField = QStringLiteral("Ad");
    // The roster has no heading of this name, nor the one given for the barcode below.
    mapping.PhotoRosterColumn = QStringLiteral("Resim");
    mapping.BarcodeTargetField = QStringLiteral("Barkod");
    mapping.BarcodeRosterColumn = QStringLiteral("Barkod No");
    const auto rows = Import("import-barcode.xls", mapping);
    ASSERT_EQ(rows.size(), 9u);
    EXPECT_EQ(rows[0].at("Ad"), "ali");
    // A blank and not "<null>": the photo step did not touch the field, so the value from the
    // plain mapping stands.
    EXPECT_EQ(rows[1].at("Ad"), Blank);
    for (const Row& row : rows) {
        // The two cases differ: a missing photo column writes nothing, while a missing barcode
        // column is encoded like an empty cell in every row.
        EXPECT_EQ(row.at("Barkod"), "Ì!Î");
    }
}

TEST_F(RosterImportTest, ABarcodeTooLongForItsFieldLeavesItBlank) {
    // With no plain column and no photo aimed at Barkod, the refused barcode leaves the blank the
    // row started with.
    ColumnMapping mapping;
    mapping.BarcodeTargetField = QStringLiteral("Barkod");
    mapping.BarcodeRosterColumn = QStringLiteral("Kod");
    const auto rows = Import("import-barcode.xls", mapping);
    ASSERT_EQ(rows.size(), 9u);
    EXPECT_EQ(rows[5].at("Barkod"), Blank);
    // The refusal affects one field of one row; the next pupil's barcode is stored as usual.
    EXPECT_EQ(rows[6].at("Barkod"), "Ì100ÆÎ");
}

TEST_F(RosterImportTest, APhotoOrBarcodeNeedsBothItsFieldAndItsColumn) {
    ColumnMapping mapping;
    // Each pair is only half filled, the photo without its roster column and the barcode without
    // its target field, so neither step writes anything and no row is lost.
    mapping.PhotoTargetField = QStringLiteral("Ad");
    mapping.BarcodeRosterColumn = QStringLiteral("Kod");
    const auto rows = Import("import-barcode.xls", mapping);
    ASSERT_EQ(rows.size(), 9u);
    EXPECT_EQ(rows[0].at("Ad"), Blank);
    EXPECT_EQ(rows[0].at("Barkod"), Blank);
}

} // namespace
