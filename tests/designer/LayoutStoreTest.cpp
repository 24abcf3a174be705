/*
 * Checks the layout store in three layers: the lookup that turns a form-type name into a code, the
 * upsert that writes one row by its code, and the save and load of a whole layout as plain values.
 * The first two work on recordsets opened straight from m_db. The third goes through a second
 * connection, bundled by Tables(), while m_db reads the tables back, so the checks see what
 * reached the database. Saves and loads also set the photo area in the shared Module1 state, which
 * the fixture therefore resets around its tests.
 */
#include "designer/LayoutStore.h"

#include "LayoutFolder.h"
#include "designer/SchemaSetup.h"
#include "platform/dao/Recordset.h"
#include "shell/Module1.h"

#include <gtest/gtest.h>

namespace {

using LayoutStoreTest = ShippedDatabaseTest;

struct CodeCase {
    const char* what;
    ColumnValues registered; // in the order added
    QString typed;
    QString code;
};

// A name that matches a row, whatever its case, gets that row's code; any other gets one more than
// the highest code, padded to three digits. With 001, 002 and 005 registered, a new name gets 5 +
// 1 = 006, not the free 003.
TEST_F(LayoutStoreTest, ANameGetsItsRegisteredCodeOrTheNextFreeOne) {
    const CodeCase cases[] = {
        {"empty table", {}, "YENİ", "001"},
        {"gaps are not filled", {{"001", "A"}, {"002", "B"}, {"005", "C"}}, "YENİ", "006"},
        {"codes walked in key order", {{"005", "C"}, {"001", "A"}, {"002", "B"}}, "YENİ", "006"},
        {"case ignored", {{"001", "ABC"}, {"002", "DEF"}}, "abc", "001"},
        {"Turkish capitals", {{"001", "A"}, {"004", "İŞÇİ"}}, "işçi", "004"},
        {"an apostrophe is a letter like any other", {{"001", "A"}, {"002", "O'NEİL"}}, "o'neil", "002"},
        {"a prefix is another name", {{"001", "ABC"}}, "AB", "002"},
        {"a registered code without digits counts as 0", {{"00X", "A"}}, "B", "001"},
        {"past 999 the code outgrows three digits", {{"999", "A"}}, "B", "1000"},
    };
    // The table is made anew for each case, because rows left by the case before would shift the
    // next free code.
    for (const CodeCase& c : cases) {
        m_db->DeleteTableDef("Kod_001");
        Dao::TableDef def = m_db->CreateTableDef("Kod_001");
        // Three characters are enough for the codes stored here. The 1000 expected by the last
        // case is only returned by the lookup, not written to this column.
        def.AppendField(def.CreateField("Sec_Kod", Dao::dbText, 3));
        def.AppendField(def.CreateField("Sec_Ad", Dao::dbText, 255));
        Dao::IndexDef index = def.CreateIndex("Sec_Kod");
        index.AppendField(index.CreateField("Sec_Kod"));
        def.AppendIndex(index);
        ASSERT_TRUE(m_db->AppendTableDef(def)) << c.what;
        for (const auto& [code, name] : c.registered) {
            ASSERT_TRUE(AddRow(*m_db, "Kod_001", {{"Sec_Kod", code}, {"Sec_Ad", name}})) << c.what;
        }
        const auto formTypes = m_db->OpenRecordset("Kod_001");
        EXPECT_EQ(CodeForFormTypeName(formTypes.get(), c.typed), c.code) << c.what;
    }
    // A null recordset counts as an empty table, so the first code comes back.
    EXPECT_EQ(CodeForFormTypeName(nullptr, "A"), "001");
}

TEST_F(LayoutStoreTest, UpsertAddsARowOnceAndChangesItAfterwards) {
    const auto sabit = m_db->OpenRecordset("Sabit");
    ASSERT_TRUE(
        UpsertByCode(sabit.get(), "004", [](Dao::Recordset& rs) { rs.Fields("FMT").SetValue("a.fmt"); }));
    ASSERT_TRUE(
        UpsertByCode(sabit.get(), "002", [](Dao::Recordset& rs) { rs.Fields("FMT").SetValue("b.fmt"); }));
    // The second call for 004 must find the row that the first one made. Fields(1) is the column
    // after Sec_Kod, WindowField1, and the FMT written earlier has to survive.
    ASSERT_TRUE(UpsertByCode(sabit.get(), "004", [](Dao::Recordset& rs) { rs.Fields(1).SetValue("TC"); }));
    // Rows are listed as they were added, so 004 stays ahead of 002 and no third row appears.
    EXPECT_EQ(ColumnOf(*m_db, "Sabit", "Sec_Kod"), QStringList({"004", "002"}));
    EXPECT_EQ(ColumnOf(*m_db, "Sabit", "FMT"), QStringList({"a.fmt", "b.fmt"}));
    EXPECT_EQ(ColumnOf(*m_db, "Sabit", "WindowField1"), QStringList({"TC", "<null>"}));
}

// A refused value costs only its own column. True from UpsertByCode therefore means that the row
// was stored, not that every column took its value.
TEST_F(LayoutStoreTest, UpsertStoresTheOtherColumnsWhenOneIsRefused) {
    const auto sabit = m_db->OpenRecordset("Sabit");
    ASSERT_TRUE(UpsertByCode(sabit.get(), "001", [](Dao::Recordset& rs) {
        rs.Fields("Ust").SetValue(QString(51, u'9')); // longer than its column
        rs.Fields("Sol").SetValue("1,5");
    }));
    EXPECT_EQ(ColumnOf(*m_db, "Sabit", "Ust"), QStringList({"<null>"}));
    EXPECT_EQ(ColumnOf(*m_db, "Sabit", "Sol"), QStringList({"1,5"}));
}

TEST_F(LayoutStoreTest, UpsertStoresNoRowWhoseCodeIsRefused) {
    const auto sabit = m_db->OpenRecordset("Sabit");
    bool wrote = false;
    // The code is tried before the callback runs, so a refused code ends the upsert with the
    // callback uncalled and no row left behind.
    EXPECT_FALSE(UpsertByCode(sabit.get(), "1000", [&](Dao::Recordset&) { wrote = true; }));
    EXPECT_FALSE(wrote);
    EXPECT_EQ(sabit->RecordCount(), 0);
    // The recordset is left ready for the next upsert.
    EXPECT_TRUE(UpsertByCode(sabit.get(), "001", [](Dao::Recordset&) {}));
    EXPECT_EQ(sabit->RecordCount(), 1);
    EXPECT_FALSE(UpsertByCode(nullptr, "001", [](Dao::Recordset&) {}));
}

// The layout store as the Step 1 window uses it, on values alone: the window's connection and
// recordsets are held here.
class LayoutValuesStoreTest : public ShippedDatabaseTest {
protected:
    // The schema setup has to run before the second connection opens Kod_001. m_layouts stays
    // null, since nothing opens it here.
    void SetUp() override {
        ShippedDatabaseTest::SetUp();
        RunSchemaSetup(m_db.get());
        Module1::ResetState();
        // As the window's activation opens them.
        m_connection = m_folder.OpenDatabase();
        ASSERT_TRUE(m_connection);
        m_formTypes = m_connection->OpenRecordset("Kod_001");
        ASSERT_TRUE(m_formTypes);
    }
    void TearDown() override { Module1::ResetState(); }

    // A unique_ptr cannot be copied, so the bundle refers to the fixture's own pointers and must
    // not outlive them.
    LayoutConnection Tables() { return LayoutConnection{m_connection, m_formTypes, m_layouts}; }

    // Every text window and coding row with a value of its own, the photo area and the path.
    static LayoutValues FullLayout() {
        const QStringList& fields = Module1::MasterFieldList();
        LayoutValues values;
        values.FormTypeName = QStringLiteral("DENEME");
        values.Code = QStringLiteral("001");
        // For k = 6 this gives left edge 7,5, top 8 and font size 8 + 1 = 9. Left edges differ in
        // every window, so a swapped row shows up in the comparison.
        for (int k = 0; k < LayoutColumns::TextWindows; ++k) {
            LayoutValues::TextWindow& window = values.TextWindows[static_cast<std::size_t>(k)];
            window.Field = fields[k];
            window.Left = QStringLiteral("%1,5").arg(k + 1);
            window.Top = QString::number(k + 2);
            window.FontSize = QString::number(8 + k % 5);
        }
        for (int k = 0; k < LayoutColumns::CodingRows; ++k) {
            LayoutValues::Coding& coding = values.Codings[static_cast<std::size_t>(k)];
            // Coding fields start at index 20 of the master list, which must therefore hold at
            // least 20 + CodingRows names.
            coding.Field = fields[20 + k];
            coding.Region = QString::number(100 + k);
            coding.Hidden = QString::number(k);
            coding.ShowsText = k % 3 == 0;
        }
        // The order is top, left, height, width, folder, as the picture state checked after a load
        // shows.
        values.Photo = {QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("4"), QStringLiteral("3"),
                        QStringLiteral("/resimler")};
        values.FmtPath = QStringLiteral("/sinav/form.fmt");
        return values;
    }

    // Declared ahead of the recordsets, so it is destroyed after them.
    std::unique_ptr<Dao::Database> m_connection;
    std::unique_ptr<Dao::Recordset> m_formTypes;
    std::unique_ptr<Dao::Recordset> m_layouts;
};

TEST_F(LayoutValuesStoreTest, ALayoutSavedFromItsValuesLoadsBackAsTheSameValuesUnderItsName) {
    const LayoutValues saved = FullLayout();
    const LayoutSaveOutcome outcome = SaveLayout(Tables(), saved);
    EXPECT_FALSE(outcome.Failure);
    EXPECT_TRUE(outcome.FormTypeAdded);
    EXPECT_EQ(ColumnOf(*m_db, "Kod_001", "Sec_Ad"), QStringList({"DENEME"}));
    EXPECT_FALSE(SaveLayout(Tables(), saved).FormTypeAdded) << "a name is registered once";

    // The save has set the picture state too. Without this reset the checks below could pass on
    // its values instead of the loaded ones.
    Module1::ResetState();
    const LoadedLayout loaded = LoadLayout(Tables(), QStringLiteral("deneme"));
    EXPECT_TRUE(loaded.FontSizesStored);
    EXPECT_TRUE(loaded.PictureStored);
    LayoutValues expected = saved;
    // The loaded values carry the name as it was typed, not the capitals stored in the table.
    expected.FormTypeName = QStringLiteral("deneme");
    EXPECT_EQ(loaded.Values, expected);
    // The comparison above already covers these rows; the loops only name the one that differs.
    for (std::size_t k = 0; k < loaded.Values.TextWindows.size(); ++k) {
        EXPECT_EQ(loaded.Values.TextWindows[k], expected.TextWindows[k]) << "text window " << k + 1;
    }
    for (std::size_t k = 0; k < loaded.Values.Codings.size(); ++k) {
        EXPECT_EQ(loaded.Values.Codings[k], expected.Codings[k]) << "coding row " << k + 1;
    }
    const Module1::PrintJobState& state = Module1::State();
    // One centimetre is 567 twips, so a top edge of 2 cm becomes 1134.
    EXPECT_EQ(state.PictureTop, 2 * 567);
    EXPECT_EQ(state.PictureLeft, 567);
    EXPECT_EQ(state.PictureHeight, 4 * 567);
    EXPECT_EQ(state.PictureWidth, 3 * 567);
    EXPECT_EQ(state.PictureFolder, QStringLiteral("/resimler"));
    // Step 1 stores no offsets: Step 2 does, into the same row.
    EXPECT_EQ(state.TopOffsetText.toText(), QString());
}

TEST_F(LayoutValuesStoreTest, WhatTheTablesDoNotHoldLoadsAsNothingAndAFontSizeOf0As10) {
    LayoutValues saved = FullLayout();
    // Both 0 and a text that is no number come back as 10, while the window at index 5 keeps its 8
    // + 5 % 5 = 8.
    saved.TextWindows[3].FontSize = QStringLiteral("0");
    saved.TextWindows[4].FontSize = QStringLiteral("yok");
    ASSERT_FALSE(SaveLayout(Tables(), saved).Failure);

    // Another name: the next code, and none of the rows.
    Module1::State().PictureLeft = 99;
    Module1::State().TopOffsetText = Variant(QStringLiteral("1"));
    const LoadedLayout other = LoadLayout(Tables(), QStringLiteral("BAŞKA"));
    LayoutValues empty;
    empty.FormTypeName = QStringLiteral("BAŞKA");
    empty.Code = QStringLiteral("002");
    EXPECT_EQ(other.Values, empty);
    EXPECT_FALSE(other.FontSizesStored);
    EXPECT_FALSE(other.PictureStored);
    EXPECT_EQ(Module1::State().PictureLeft, 0);
    EXPECT_EQ(Module1::State().TopOffsetText.toText(), QString());

    const LoadedLayout loaded = LoadLayout(Tables(), QStringLiteral("DENEME"));
    EXPECT_EQ(loaded.Values.TextWindows[3].FontSize, QStringLiteral("10"));
    EXPECT_EQ(loaded.Values.TextWindows[4].FontSize, QStringLiteral("10"));
    EXPECT_EQ(loaded.Values.TextWindows[5].FontSize, saved.TextWindows[5].FontSize);
}

TEST_F(LayoutValuesStoreTest, WithoutACodeNothingIsStoredButThePhotoAreaIsSet) {
    LayoutValues values = FullLayout();
    values.Code.clear();
    const LayoutSaveOutcome outcome = SaveLayout(Tables(), values);
    EXPECT_FALSE(outcome.Failure);
    EXPECT_FALSE(outcome.FormTypeAdded);
    // An empty code makes both calls do nothing to the tables, and the save does not count that as
    // a failure.
    EXPECT_FALSE(RegisterFormType(Tables(), values).FormTypeAdded);
    EXPECT_EQ(ColumnOf(*m_db, "Sabit", "Sec_Kod"), QStringList());
    EXPECT_EQ(ColumnOf(*m_db, "Kod_001", "Sec_Kod"), QStringList());
    EXPECT_EQ(Module1::State().PictureLeft, 567);
}

TEST_F(LayoutValuesStoreTest, ASaveWithoutAConnectionSaysWhyAndStoresNothing) {
    // m_formTypes stays set, so it is the missing connection alone that makes the save fail.
    m_connection.reset();
    const LayoutSaveOutcome outcome = SaveLayout(Tables(), FullLayout());
    ASSERT_TRUE(outcome.Failure);
    EXPECT_TRUE(outcome.Failure->startsWith(QStringLiteral("Yerleşim kaydedilemedi: ")))
        << outcome.Failure->toStdString();
    EXPECT_FALSE(outcome.FormTypeAdded);
    EXPECT_EQ(ColumnOf(*m_db, "Sabit", "Sec_Kod"), QStringList());
    EXPECT_EQ(ColumnOf(*m_db, "Kod_001", "Sec_Kod"), QStringList());
}

} // namespace
