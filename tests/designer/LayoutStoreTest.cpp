#include "designer/LayoutStore.h"

#include "LayoutFolder.h"
#include "platform/dao/Recordset.h"

#include <gtest/gtest.h>

namespace {

using LayoutStoreTest = ShippedDatabaseTest;

struct CodeCase {
    const char* what;
    ColumnValues registered; // in the order added
    QString typed;
    QString code;
};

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
    for (const CodeCase& c : cases) {
        m_db->DeleteTableDef("Kod_001");
        Dao::TableDef def = m_db->CreateTableDef("Kod_001");
        def.AppendField(def.CreateField("Sec_Kod", Dao::dbText, 3));
        def.AppendField(def.CreateField("Sec_Ad", Dao::dbText, 255));
        Dao::IndexDef index = def.CreateIndex("Sec_Kod");
        index.AppendField(index.CreateField("Sec_Kod"));
        def.AppendIndex(index);
        ASSERT_TRUE(m_db->AppendTableDef(def)) << c.what;
        for (const auto& [code, name] : c.registered)
            ASSERT_TRUE(AddRow(*m_db, "Kod_001", {{"Sec_Kod", code}, {"Sec_Ad", name}})) << c.what;
        const auto formTypes = m_db->OpenRecordset("Kod_001");
        EXPECT_EQ(CodeForFormTypeName(formTypes.get(), c.typed), c.code) << c.what;
    }
    EXPECT_EQ(CodeForFormTypeName(nullptr, "A"), "001");
}

TEST_F(LayoutStoreTest, UpsertAddsARowOnceAndChangesItAfterwards) {
    const auto sabit = m_db->OpenRecordset("Sabit");
    ASSERT_TRUE(
        UpsertByCode(sabit.get(), "004", [](Dao::Recordset& rs) { rs.Fields("FMT").SetValue("a.fmt"); }));
    ASSERT_TRUE(
        UpsertByCode(sabit.get(), "002", [](Dao::Recordset& rs) { rs.Fields("FMT").SetValue("b.fmt"); }));
    ASSERT_TRUE(UpsertByCode(sabit.get(), "004", [](Dao::Recordset& rs) { rs.Fields(1).SetValue("TC"); }));
    EXPECT_EQ(ColumnOf(*m_db, "Sabit", "Sec_Kod"), QStringList({"004", "002"}));
    EXPECT_EQ(ColumnOf(*m_db, "Sabit", "FMT"), QStringList({"a.fmt", "b.fmt"}));
    EXPECT_EQ(ColumnOf(*m_db, "Sabit", "WindowField1"), QStringList({"TC", "<null>"}));
}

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
    EXPECT_FALSE(UpsertByCode(sabit.get(), "1000", [&](Dao::Recordset&) { wrote = true; }));
    EXPECT_FALSE(wrote);
    EXPECT_EQ(sabit->RecordCount(), 0);
    // The recordset is left ready for the next upsert.
    EXPECT_TRUE(UpsertByCode(sabit.get(), "001", [](Dao::Recordset&) {}));
    EXPECT_EQ(sabit->RecordCount(), 1);
    EXPECT_FALSE(UpsertByCode(nullptr, "001", [](Dao::Recordset&) {}));
}

} // namespace
