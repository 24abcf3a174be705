/*
 * Runs the schema setup against a test database and compares the tables it leaves behind as lists
 * of strings. A test builds its starting tables with MakeTable, calls RunSchemaSetup or
 * AddAnaKodColumns, and checks the text that Describe makes of the stored definitions. Numbered
 * writes expected columns in the same name:size form, so one comparison covers order, sizes and
 * indexes. The helpers read through the fixture's connection m_db, which is also the one handed to
 * the setup in the tests that expect changes.
 */
#include "designer/SchemaSetup.h"

#include "DaoTestSupport.h"

namespace {

// Both ends count: Numbered("Y", 21, 35, 50) gives the 15 names Y21:50 to Y35:50, and a from above
// to gives an empty list. The stem goes in first, so it must hold no %2 or %3, which the later arg
// calls would fill.
QStringList Numbered(const QString& stem, int from, int to, int size) {
    QStringList names;
    for (int k = from; k <= to; ++k) {
        names << QStringLiteral("%1%2:%3").arg(stem).arg(k).arg(size);
    }
    return names;
}

class SchemaSetupTest : public DaoTest {
protected:
    // Names and sizes of a table's columns as "name:size", and its indexes, or empty when missing.
    QStringList Describe(const QString& table) const {
        auto def = m_db->TableDefs(table);
        if (!def) {
            return {};
        }
        QStringList description;
        for (const Dao::FieldDef& field : def->Fields()) {
            description << QStringLiteral("%1:%2").arg(field.Name).arg(field.Size);
        }
        // Indexes follow the columns, so an index stays the last entry even when the setup adds
        // columns to its table.
        for (const Dao::IndexDef& index : def->Indexes()) {
            description << QStringLiteral("index %1(%2)").arg(index.Name(), index.Fields().join(u','));
        }
        return description;
    }

    // Puts each table's name before its columns, in collection order, so a table added, dropped or
    // moved shows up as well as a changed column.
    QStringList DescribeAll() const {
        QStringList all;
        for (int i = 0; i < m_db->TableDefCount(); ++i) {
            all << m_db->TableDefs(i)->Name() << Describe(m_db->TableDefs(i)->Name());
        }
        return all;
    }

    // The two tables an installation starts with, reduced to a few columns.
    void MakeInstalledTables() {
        // The last argument gives the table an index named Sec_Kod, which Describe reports as the
        // text held in Index.
        ASSERT_TRUE(MakeTable(*m_db, QStringLiteral("Kod_001"),
                              {QStringLiteral("Sec_Kod:3"), QStringLiteral("Sec_Ad:255")},
                              QStringLiteral("Sec_Kod")));
        ASSERT_TRUE(MakeTable(*m_db, QStringLiteral("Sabit"),
                              {QStringLiteral("Sec_Kod:3"), QStringLiteral("FMT:255")},
                              QStringLiteral("Sec_Kod")));
    }
};

const QString Index = QStringLiteral("index Sec_Kod(Sec_Kod)");

} // namespace

TEST_F(SchemaSetupTest, InstalledFileGainsTheLayoutTablesAndColumns) {
    MakeInstalledTables();
    RunSchemaSetup(m_db.get());

    EXPECT_EQ(Describe(QStringLiteral("Sabit2")),
              QStringList{QStringLiteral("Sec_Kod:3")} + Numbered(QStringLiteral("cek"), 1, 20, 1) +
                  Numbered(QStringLiteral("font"), 1, 20, 2) + QStringList{Index});
    // The lookup ignores case: asked for Sabit2, it finds the table stored as sabit2.
    EXPECT_EQ(m_db->TableDefs(QStringLiteral("Sabit2"))->Name(), QStringLiteral("sabit2"));
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(Describe(QStringLiteral("Sabit3")),
              (QStringList{"Sec_Kod:3", "ResimKlasor:255", "ResimSol:10", "ResimUst:10", "ResimGen:10",
                           "ResimYuk:10", "ResimExc:255", "ResimAln:50", "BarkodSol:10", "BarkodUst:10",
                           "BarkodGen:10", "BarkodYuk:10", "BarkodExc:255", "BarkodAln:50", Index}));
    EXPECT_EQ(Describe(QStringLiteral("Sabit")),
              (QStringList{QStringLiteral("Sec_Kod:3"), QStringLiteral("FMT:255")} +
               Numbered(QStringLiteral("Y"), 21, 35, 50) + QStringList{Index}));
    // A missing AnaKod is not created; the setup only extends one that is there.
    EXPECT_FALSE(m_db->TableDefs(QStringLiteral("AnaKod")));
    EXPECT_EQ(Describe(QStringLiteral("Kod_001")),
              (QStringList{QStringLiteral("Sec_Kod:3"), QStringLiteral("Sec_Ad:255"), Index}));
}

TEST_F(SchemaSetupTest, RunningAgainChangesNothing) {
    MakeInstalledTables();
    RunSchemaSetup(m_db.get());
    {
        auto rs = m_db->OpenRecordset(QStringLiteral("Sabit2"));
        ASSERT_TRUE(AddRow(*rs, QStringList{QStringLiteral("001"), QStringLiteral("1")}));
    }
    const QStringList before = DescribeAll();
    RunSchemaSetup(m_db.get());
    EXPECT_EQ(DescribeAll(), before);
    auto rs = m_db->OpenRecordset(QStringLiteral("Sabit2"));
    // DescribeAll sees only definitions; this row shows that the table was not dropped and made
    // anew with the same layout.
    EXPECT_EQ(Walk(*rs, QStringLiteral("cek1")), QStringList{QStringLiteral("1")});
}

TEST_F(SchemaSetupTest, OlderTablesGainOnlyTheirMissingColumnsAtTheEnd) {
    MakeInstalledTables();
    // A sabit2 without font columns, and a Sabit3 and print table part of the way there.
    ASSERT_TRUE(
        MakeTable(*m_db, QStringLiteral("sabit2"),
                  QStringList{QStringLiteral("Sec_Kod:3")} + Numbered(QStringLiteral("cek"), 1, 20, 1)));
    // ResimExc and BarkodExc stand in the opposite order to a new Sabit3, and the expected list
    // below keeps them so.
    ASSERT_TRUE(MakeTable(
        *m_db, QStringLiteral("Sabit3"),
        {QStringLiteral("Sec_Kod:3"), QStringLiteral("BarkodExc:255"), QStringLiteral("ResimExc:255")}));
    ASSERT_TRUE(
        MakeTable(*m_db, QStringLiteral("AnaKod"),
                  {QStringLiteral("TC:50"), QStringLiteral("Kapama 2:1"), QStringLiteral("Barkod:50")}));
    {
        auto rs = m_db->OpenRecordset(QStringLiteral("AnaKod"));
        ASSERT_TRUE(AddRow(*rs, {QStringLiteral("12345678901"), QStringLiteral("1"), QStringLiteral("x")}));
    }
    RunSchemaSetup(m_db.get());

    // An existing table keeps its own columns and gets no index it did not have.
    EXPECT_EQ(Describe(QStringLiteral("Sabit2")), QStringList{QStringLiteral("Sec_Kod:3")} +
                                                      Numbered(QStringLiteral("cek"), 1, 20, 1) +
                                                      Numbered(QStringLiteral("font"), 1, 20, 2));
    // An existing Sabit3 gains the Barkod columns alone; ResimKlasor, ResimSol and the other Resim
    // columns of a new table are not added.
    EXPECT_EQ(Describe(QStringLiteral("Sabit3")),
              (QStringList{"Sec_Kod:3", "BarkodExc:255", "ResimExc:255", "BarkodSol:10", "BarkodUst:10",
                           "BarkodGen:10", "BarkodYuk:10", "BarkodAln:50"}));
    // Kapama 2 is already there, so 1 and 3 to 6 are appended after Barkod.
    EXPECT_EQ(Describe(QStringLiteral("AnaKod")),
              (QStringList{"TC:50", "Kapama 2:1", "Barkod:50", "Kapama 1:1", "Kapama 3:1", "Kapama 4:1",
                           "Kapama 5:1", "Kapama 6:1"}));
    auto rs = m_db->OpenRecordset(QStringLiteral("AnaKod"));
    ASSERT_FALSE(rs->Eof());
    // A row written before the change keeps its values and reads as empty in a new column.
    EXPECT_EQ(rs->Fields(QStringLiteral("TC")).Value(), Variant("12345678901"));
    EXPECT_TRUE(rs->Fields(QStringLiteral("Kapama 1")).Value().isEmpty());
}

TEST_F(SchemaSetupTest, PrintTableOfAnOlderRunIsBroughtToFortyFiveColumns) {
    QStringList older;
    for (const char* name : {"TC", "Numara", "Ad", "Soyad", "Cins"}) {
        older << QString::fromLatin1(name) + QStringLiteral(":50");
    }
    older << Numbered(QStringLiteral("Kate"), 1, 7, 50) << QStringList{"Okul:50", "Salon:50", "Sira:50"}
          << Numbered(QStringLiteral("Ders"), 1, 6, 50);
    for (int k = 1; k <= 6; ++k) {
        older << QStringLiteral("Ders%1k:50").arg(k);
    }
    older << QStringList{"Adres:255", "eposta:255"} << Numbered(QStringLiteral("rezerve"), 1, 9, 50);
    // 5 + 7 + 3 + 6 + 6 + 2 + 9 = 38 columns; six Kapama columns and Barkod bring them to 45.
    ASSERT_EQ(older.size(), 38);
    ASSERT_TRUE(MakeTable(*m_db, QStringLiteral("AnaKod"), older));

    AddAnaKodColumns(m_db.get());
    EXPECT_EQ(Describe(QStringLiteral("AnaKod")), older + Numbered(QStringLiteral("Kapama "), 1, 6, 1) +
                                                      QStringList{QStringLiteral("Barkod:50")});
}

TEST_F(SchemaSetupTest, WithoutADatabaseNothingHappens) {
    const QString missing = m_dir.filePath(QStringLiteral("sorvinta.mdb"));
    auto db = Dao::OpenDatabase(missing);
    ASSERT_FALSE(db);
    // The pointer is null here; the setup must return without creating the file.
    RunSchemaSetup(db.get());
    EXPECT_FALSE(QFile::exists(missing));

    // A connection that has been closed fails each step alike.
    MakeInstalledTables();
    const QStringList before = DescribeAll();
    // A second connection: closing it leaves m_db open, so DescribeAll can still read the tables.
    auto closed = Dao::OpenDatabase(m_path);
    closed->Close();
    RunSchemaSetup(closed.get());
    EXPECT_EQ(DescribeAll(), before);
}
