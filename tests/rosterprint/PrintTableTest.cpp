/*
 * Runs the creation, replacement and use of the print table against a real database that DaoTest
 * supplies. RebuildPrintTable drops an existing AnaKod table, creates the full one and hands back
 * an open recordset, which the tests fill and then read again, either by walking it or through a
 * second connection. The other cases pin down what has to stay as it was: an existing table, a
 * missing database, a field whose new value is refused, and the rows of a table that another
 * writer has locked.
 */
#include "rosterprint/PrintTable.h"

#include "DaoTestSupport.h"

namespace {

class PrintTableTest : public DaoTest {
protected:
    // Gives each field as "name:size" in table order, so a single list comparison covers names,
    // widths and order together. A missing table yields an empty list, which fails the comparison
    // instead of crashing the test.
    QStringList ColumnsOf(const QString& table) const {
        auto def = m_db->TableDefs(table);
        QStringList columns;
        if (def) {
            for (const Dao::FieldDef& field : def->Fields()) {
                columns << QStringLiteral("%1:%2").arg(field.Name).arg(field.Size);
            }
        }
        return columns;
    }

    // Adds one roster's worth of rows through the print-table recordset, with its name in Ad.
    static void AddPupils(Dao::Recordset& rs, const QStringList& names) {
        // A failed ASSERT returns from this helper alone; the calling test carries on with the
        // failure recorded.
        for (const QString& name : names) {
            ASSERT_TRUE(rs.AddNew());
            ASSERT_TRUE(rs.Fields(QStringLiteral("Ad")).SetValue(name));
            ASSERT_TRUE(rs.Update());
        }
    }

    // Owned by the test but filled by RebuildPrintTable, which also resets it to null when a
    // rebuild fails.
    std::unique_ptr<Dao::Recordset> m_printTable;
};

// The expected layout, in order. The number after the colon is the width in characters, so the
// Kapama columns hold a single character while Adres and eposta hold 255.
const QStringList FullColumns{
    "TC:50",       "Numara:50",   "Ad:50",       "Soyad:50",    "Cins:50",     "Kate1:50",    "Kate2:50",
    "Kate3:50",    "Kate4:50",    "Kate5:50",    "Kate6:50",    "Kate7:50",    "Okul:50",     "Salon:50",
    "Sira:50",     "Ders1:50",    "Ders2:50",    "Ders3:50",    "Ders4:50",    "Ders5:50",    "Ders6:50",
    "Ders1k:50",   "Ders2k:50",   "Ders3k:50",   "Ders4k:50",   "Ders5k:50",   "Ders6k:50",   "Adres:255",
    "eposta:255",  "rezerve1:50", "rezerve2:50", "rezerve3:50", "rezerve4:50", "rezerve5:50", "rezerve6:50",
    "rezerve7:50", "rezerve8:50", "rezerve9:50", "Kapama 1:1",  "Kapama 2:1",  "Kapama 3:1",  "Kapama 4:1",
    "Kapama 5:1",  "Kapama 6:1",  "Barkod:50"};

} // namespace

TEST_F(PrintTableTest, FirstPrintJobCreatesTheFullTableAndLeavesItOpen) {
    EXPECT_TRUE(RebuildPrintTable(m_db.get(), m_printTable));
    ASSERT_TRUE(m_printTable);
    EXPECT_EQ(ColumnsOf(QStringLiteral("AnaKod")), FullColumns);
    // Without an index there is no unique key that could turn down pupils whose TC is blank or
    // repeated.
    EXPECT_TRUE(m_db->TableDefs(QStringLiteral("AnaKod"))->Indexes().isEmpty());
    EXPECT_EQ(m_printTable->RecordCount(), 0);
    // The returned recordset has to accept rows at once, without being reopened.
    AddPupils(*m_printTable, {QStringLiteral("AYŞE")});
    EXPECT_EQ(m_printTable->RecordCount(), 1);
}

TEST_F(PrintTableTest, CreatingOverAnExistingTableChangesNothing) {
    // An older print table of another letter case, with a pupil and an index of its own.
    ASSERT_TRUE(MakeTable(*m_db, QStringLiteral("AnaKod"), {QStringLiteral("TC:50"), QStringLiteral("Ad:50")},
                          QStringLiteral("TC")));
    {
        // The braces close this recordset before CreatePrintTable runs, so nothing here still
        // holds the old table.
        auto old = m_db->OpenRecordset(QStringLiteral("AnaKod"));
        ASSERT_TRUE(old);
        AddPupils(*old, {QStringLiteral("ESKİ")});
    }
    // The name differs from the existing table's in case only and has to match it; otherwise the
    // table count below would be 2.
    CreatePrintTable(m_db.get(), QStringLiteral("anakod"));

    auto def = m_db->TableDefs(QStringLiteral("AnaKod"));
    ASSERT_TRUE(def);
    EXPECT_EQ(def->Name(), QStringLiteral("AnaKod"));
    EXPECT_EQ(m_db->TableDefCount(), 1);
    EXPECT_EQ(ColumnsOf(QStringLiteral("AnaKod")),
              (QStringList{QStringLiteral("TC:50"), QStringLiteral("Ad:50")}));
    ASSERT_EQ(def->Indexes().size(), 1);
    EXPECT_EQ(def->Indexes()[0].Fields(), QStringList{QStringLiteral("TC")});
    auto rows = m_db->OpenRecordset(QStringLiteral("AnaKod"));
    ASSERT_TRUE(rows);
    EXPECT_EQ(Walk(*rows, QStringLiteral("Ad")), QStringList{QStringLiteral("ESKİ")});
}

TEST_F(PrintTableTest, WithoutADatabaseNothingIsCreatedDroppedOrRebuilt) {
    CreatePrintTable(nullptr, QStringLiteral("AnaKod"));
    EXPECT_FALSE(DeletePrintTable(nullptr));
    // The recordset is null on entry, and the failed rebuild has to leave it null.
    EXPECT_FALSE(RebuildPrintTable(nullptr, m_printTable));
    EXPECT_FALSE(m_printTable);
    EXPECT_EQ(m_db->TableDefCount(), 0);
}

TEST_F(PrintTableTest, RebuildReplacesAnOlderTableAndEveryRosterRow) {
    ASSERT_TRUE(
        MakeTable(*m_db, QStringLiteral("AnaKod"), {QStringLiteral("TC:50"), QStringLiteral("Ad:50")}));
    {
        auto old = m_db->OpenRecordset(QStringLiteral("AnaKod"));
        AddPupils(*old, {QStringLiteral("ESKİ")});
    }
    ASSERT_TRUE(RebuildPrintTable(m_db.get(), m_printTable));
    EXPECT_EQ(ColumnsOf(QStringLiteral("AnaKod")), FullColumns);
    AddPupils(*m_printTable, {QStringLiteral("ALİ"), QStringLiteral("VELİ")});

    // The next job, with the first job's recordset still held.
    ASSERT_TRUE(RebuildPrintTable(m_db.get(), m_printTable));
    // ALİ and VELİ from the first job have to be gone, so the walk below expects three names, not
    // five.
    AddPupils(*m_printTable, {QStringLiteral("ZEYNEP"), QStringLiteral("ÖMER"), QStringLiteral("ŞULE")});
    const QStringList second{QStringLiteral("ZEYNEP"), QStringLiteral("ÖMER"), QStringLiteral("ŞULE")};
    EXPECT_EQ(Walk(*m_printTable, QStringLiteral("Ad")), second);
    // The preview reads them through a connection of its own.
    auto previewDb = Dao::OpenDatabase(m_path);
    auto preview = previewDb->OpenRecordset(QStringLiteral("AnaKod"));
    EXPECT_EQ(Walk(*preview, QStringLiteral("Ad")), second);
}

TEST_F(PrintTableTest, TooLongValueIsRefusedWhileTheRestOfTheRowIsStored) {
    ASSERT_TRUE(RebuildPrintTable(m_db.get(), m_printTable));
    ASSERT_TRUE(m_printTable->AddNew());
    for (int i = 0; i < m_printTable->FieldCount(); ++i) {
        // A single blank fits even the one-character columns, so every field starts with a known
        // value that a refused SetValue has to leave in place.
        ASSERT_TRUE(m_printTable->Fields(i).SetValue(QStringLiteral(" ")));
    }
    // Sixty characters against a width of 50, then two against a width of 1. SetValue reports each
    // refusal through its result, and the pending row stays open for the fields that follow.
    EXPECT_FALSE(m_printTable->Fields(QStringLiteral("Ad")).SetValue(QString(60, u'A')));
    EXPECT_FALSE(m_printTable->Fields(QStringLiteral("Kapama 1")).SetValue(QStringLiteral("11")));
    EXPECT_TRUE(m_printTable->Fields(QStringLiteral("Soyad")).SetValue(QStringLiteral("YILMAZ")));
    // U+0131 takes two bytes in UTF-8, so 255 of them fit only because the width counts characters
    // and not UTF-8 bytes.
    EXPECT_TRUE(m_printTable->Fields(QStringLiteral("Adres")).SetValue(QString(255, QChar(0x0131))));
    ASSERT_TRUE(m_printTable->Update());

    ASSERT_TRUE(m_printTable->MoveFirst());
    EXPECT_EQ(m_printTable->Fields(QStringLiteral("Ad")).Value(), Variant(" "));
    EXPECT_EQ(m_printTable->Fields(QStringLiteral("Kapama 1")).Value(), Variant(" "));
    EXPECT_EQ(m_printTable->Fields(QStringLiteral("Soyad")).Value(), Variant("YILMAZ"));
    EXPECT_EQ(m_printTable->Fields(QStringLiteral("Adres")).Value().toText().size(), 255);
}

TEST_F(PrintTableTest, OldTableThatCannotBeDroppedIsNeitherReusedNorAddedTo) {
    ASSERT_TRUE(RebuildPrintTable(m_db.get(), m_printTable));
    AddPupils(*m_printTable, {QStringLiteral("ESKİ")});
    // Another program holds the file's write lock for the whole job.
    auto other = Dao::OpenDatabase(m_path);
    ASSERT_TRUE(other->BeginTrans());

    EXPECT_FALSE(RebuildPrintTable(m_db.get(), m_printTable));
    // Null rather than the old recordset, so a caller that ignores the result cannot add its rows
    // to the previous job's table.
    EXPECT_EQ(m_printTable, nullptr);
    // Ending the other transaction releases the lock. The old row has to be there still, since the
    // failed rebuild may not leave a half-dropped table.
    ASSERT_TRUE(other->Rollback());
    auto rs = m_db->OpenRecordset(QStringLiteral("AnaKod"));
    EXPECT_EQ(Walk(*rs, QStringLiteral("Ad")), QStringList{QStringLiteral("ESKİ")});
}
