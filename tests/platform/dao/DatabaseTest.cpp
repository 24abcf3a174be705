/*
 * Exercises the database side of the DAO layer: opening and creating files, table and index
 * definitions, transactions, snapshots, locks and failure kinds. The tests share the fixture's
 * m_db, a connection on the file m_path, and open that path a second time where another connection
 * has to act or look. MakeTable takes columns written as name:size, AddRow stores one row, and
 * Walk reads one column over a whole recordset. Refusals come back as false, null or an empty
 * result, so a refused call is usually followed by a check that the stored tables, rows or file
 * bytes are as before.
 */
#include "DaoTestSupport.h"
#include "LayoutFolder.h"

#include <QDir>

using Dao::Database;
using Dao::OpenDatabase;
using Dao::RecordsetType;

// Five inputs that hold no database: a missing path, a directory, a file of zero bytes, a text
// file and a null string. Besides being refused, they must stay as they were, since a program that
// mistook a wrong path for a new database would leave stray or spoilt files.
TEST_F(DaoTest, OpeningSomethingThatIsNoDatabaseFailsAndLeavesItAlone) {
    const QString missing = m_dir.filePath(QStringLiteral("missing.mdb"));
    const QString folder = m_dir.filePath(QStringLiteral("folder.mdb"));
    const QString empty = m_dir.filePath(QStringLiteral("empty.mdb"));
    const QString text = m_dir.filePath(QStringLiteral("text.mdb"));
    ASSERT_TRUE(QDir().mkdir(folder));
    // The temporary QFile creates the file and closes it at the end of the statement, leaving zero
    // bytes.
    QFile(empty).open(QIODevice::WriteOnly);
    const QByteArray textBytes = "Sec_Kod;Sec_Ad\n001;DENEME\n";
    {
        // The inner block ends the life of the QFile, which writes out its buffer and closes it.
        // Without that the later comparison could read the file before the bytes had arrived.
        QFile file(text);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(textBytes);
    }

    EXPECT_EQ(OpenDatabase(missing), nullptr);
    // An open that creates what it does not find would leave a file here.
    EXPECT_FALSE(QFile::exists(missing));
    EXPECT_EQ(OpenDatabase(folder), nullptr);
    EXPECT_EQ(OpenDatabase(empty), nullptr);
    EXPECT_EQ(QFileInfo(empty).size(), 0);
    EXPECT_EQ(OpenDatabase(text), nullptr);
    EXPECT_EQ(FileBytes(text), textBytes);
    EXPECT_EQ(OpenDatabase(QString()), nullptr);
    // Creating on a path already in use is refused as well, so an existing file is never
    // overwritten by a new database.
    EXPECT_EQ(Dao::CreateDatabase(text), nullptr);
    EXPECT_EQ(FileBytes(text), textBytes);
}

TEST_F(DaoTest, NamesIgnoreCaseAndHoldBlanks) {
    // The size stands after the colon, so "Kapama 1:1" is a column named "Kapama 1" with room for
    // one character.
    ASSERT_TRUE(MakeTable(*m_db, QStringLiteral("sabit2"),
                          {QStringLiteral("Sec_Kod:3"), QStringLiteral("Kapama 1:1")}));

    auto def = m_db->TableDefs(QStringLiteral("Sabit2"));
    ASSERT_TRUE(def);
    // A lookup in any of these spellings gives back the name as it was stored, not as it was asked
    // for.
    EXPECT_EQ(def->Name(), QStringLiteral("sabit2"));
    EXPECT_TRUE(m_db->TableDefs(QStringLiteral("SABIT2")));
    ASSERT_TRUE(def->Field(QStringLiteral("KAPAMA 1")));
    EXPECT_EQ(def->Field(QStringLiteral("KAPAMA 1"))->Name, QStringLiteral("Kapama 1"));

    // Here the capital is the dotted İ, while the lookup above used the plain I. Both have to find
    // "sabit2", so table names treat the two capitals alike, unlike the text search of a snapshot.
    auto rs = m_db->OpenRecordset(QStringLiteral("SABİT2"));
    ASSERT_TRUE(rs);
    ASSERT_TRUE(AddRow(*rs, {QStringLiteral("001"), QStringLiteral("1")}));
    // Adding a row does not make it current, so the recordset has to be moved onto it before its
    // fields can be read.
    rs->MoveFirst();
    EXPECT_EQ(rs->Fields(QStringLiteral("kapama 1")).Value(), Variant("1"));
    EXPECT_EQ(rs->Fields(QStringLiteral("kapama 1")).Name(), QStringLiteral("Kapama 1"));
}

TEST_F(DaoTest, TablesListInCreationOrderByPosition) {
    ASSERT_TRUE(MakeTable(*m_db, QStringLiteral("Kod_001"), {QStringLiteral("Sec_Kod")}));
    ASSERT_TRUE(MakeTable(*m_db, QStringLiteral("Sabit"), {QStringLiteral("Sec_Kod")}));
    EXPECT_EQ(m_db->TableDefCount(), 2);
    EXPECT_EQ(m_db->TableDefs(0)->Name(), QStringLiteral("Kod_001"));
    EXPECT_EQ(m_db->TableDefs(1)->Name(), QStringLiteral("Sabit"));
    // Positions count from 0, so with two tables 2 is the first one past the end. Outside the
    // range the result is empty.
    EXPECT_FALSE(m_db->TableDefs(2));
    EXPECT_FALSE(m_db->TableDefs(-1));
}

TEST_F(DaoTest, CreatingWhatExistsFailsAndChangesNothing) {
    ASSERT_TRUE(MakeTable(*m_db, QStringLiteral("Sabit3"),
                          {QStringLiteral("Sec_Kod:3"), QStringLiteral("ResimSol")},
                          QStringLiteral("Sec_Kod")));

    // A second definition of the same table (another letter case): the append fails, and the
    // detached definition goes on taking fields and indexes without touching the file.
    Dao::TableDef again = m_db->CreateTableDef(QStringLiteral("sabit3"));
    // A definition from CreateTableDef lives only in memory until AppendTableDef, which is why
    // this succeeds although the stored table already has such a column.
    ASSERT_TRUE(again.AppendField(again.CreateField(QStringLiteral("Sec_Kod"), Dao::dbText, 3)));
    EXPECT_FALSE(m_db->AppendTableDef(again));
    EXPECT_FALSE(again.IsAttached());
    EXPECT_TRUE(again.AppendField(again.CreateField(QStringLiteral("Other"), Dao::dbText, 5)));
    Dao::IndexDef detachedIndex = again.CreateIndex(QStringLiteral("Sec_Kod"));
    detachedIndex.AppendField(detachedIndex.CreateField(QStringLiteral("Sec_Kod")));
    EXPECT_TRUE(again.AppendIndex(detachedIndex));

    auto stored = m_db->TableDefs(QStringLiteral("Sabit3"));
    ASSERT_TRUE(stored);
    // "Other" was taken by the detached definition alone. Had the failed append attached it, the
    // column would show up here.
    EXPECT_EQ(FieldNames(*stored), (QStringList{QStringLiteral("Sec_Kod"), QStringLiteral("ResimSol")}));
    ASSERT_EQ(stored->Indexes().size(), 1);
    EXPECT_EQ(stored->Indexes()[0].Name(), QStringLiteral("Sec_Kod"));

    // An existing column or index of the stored table.
    EXPECT_FALSE(stored->AppendField(stored->CreateField(QStringLiteral("RESIMSOL"), Dao::dbText, 50)));
    // The index name is taken, but the column is a different one, so the later look at the index's
    // fields tells a refusal from a replacement.
    Dao::IndexDef index = stored->CreateIndex(QStringLiteral("sec_kod"));
    index.AppendField(index.CreateField(QStringLiteral("ResimSol")));
    EXPECT_FALSE(stored->AppendIndex(index));

    // Fetched again, so that the checks see what is stored and not the object the refused calls
    // worked on.
    auto reread = m_db->TableDefs(QStringLiteral("Sabit3"));
    EXPECT_EQ(FieldNames(*reread), (QStringList{QStringLiteral("Sec_Kod"), QStringLiteral("ResimSol")}));
    // ResimSol was given to MakeTable without a size, which makes it 10 characters long.
    EXPECT_EQ(reread->Field(QStringLiteral("ResimSol"))->Size, 10);
    EXPECT_EQ(reread->Indexes()[0].Fields(), QStringList{QStringLiteral("Sec_Kod")});
}

TEST_F(DaoTest, AppendedFieldsGoAtTheEndAndSizesSurviveReopening) {
    ASSERT_TRUE(
        MakeTable(*m_db, QStringLiteral("AnaKod"), {QStringLiteral("TC:50"), QStringLiteral("Adres:255")}));
    auto def = m_db->TableDefs(QStringLiteral("AnaKod"));
    ASSERT_TRUE(def->AppendField(def->CreateField(QStringLiteral("Kapama 1"), Dao::dbText, 1)));
    // A type other than dbText is refused, which leaves the table at three columns.
    EXPECT_FALSE(def->AppendField(def->CreateField(QStringLiteral("Nothing"), Dao::dbText + 1, 5)));
    // The only connection is let go, so everything read below comes from the file and not from
    // definitions kept in memory.
    m_db.reset();

    auto db = OpenDatabase(m_path);
    ASSERT_TRUE(db);
    auto reread = db->TableDefs(QStringLiteral("AnaKod"));
    ASSERT_TRUE(reread);
    ASSERT_EQ(reread->FieldCount(), 3);
    const std::vector<std::pair<QString, int>> expected{
        {QStringLiteral("TC"), 50}, {QStringLiteral("Adres"), 255}, {QStringLiteral("Kapama 1"), 1}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(reread->Field(i)->Name, expected[static_cast<size_t>(i)].first);
        EXPECT_EQ(reread->Field(i)->Size, expected[static_cast<size_t>(i)].second);
        EXPECT_EQ(reread->Field(i)->Type, Dao::dbText);
    }
}

// To callers an index belongs to its table, so the same name may be used on each one, although the
// engine underneath keeps a single set of index names.
TEST_F(DaoTest, IndexOfTheSameNameOnEveryTable) {
    for (const QString& table :
         {QStringLiteral("Kod_001"), QStringLiteral("Sabit"), QStringLiteral("Sabit2")}) {
        ASSERT_TRUE(MakeTable(*m_db, table, {QStringLiteral("Sec_Kod:3")}, QStringLiteral("Sec_Kod")))
            << table.toStdString();
    }
    // The second loop runs after all three tables exist, so it would also notice a later index
    // that had displaced an earlier one of the same name.
    for (const QString& table :
         {QStringLiteral("Kod_001"), QStringLiteral("Sabit"), QStringLiteral("Sabit2")}) {
        auto rs = m_db->OpenRecordset(table);
        ASSERT_TRUE(rs);
        EXPECT_TRUE(rs->SetIndex(QStringLiteral("Sec_Kod"))) << table.toStdString();
    }
}

TEST_F(DaoTest, TableAndItsIndexesAreStoredTogetherOrNotAtAll) {
    // The engine's index names are shared by all tables: these two would both be "T.I.J".
    ASSERT_TRUE(MakeTable(*m_db, QStringLiteral("T"), {QStringLiteral("I")}));
    auto t = m_db->TableDefs(QStringLiteral("T"));
    // Joined with a dot, table "T" with index "I.J" and table "T.I" with index "J" give the same
    // engine name. The table names themselves differ, so the clash lies in the index alone.
    Dao::IndexDef index = t->CreateIndex(QStringLiteral("I.J"));
    index.AppendField(index.CreateField(QStringLiteral("I")));
    ASSERT_TRUE(t->AppendIndex(index));

    Dao::TableDef clash = m_db->CreateTableDef(QStringLiteral("T.I"));
    clash.AppendField(clash.CreateField(QStringLiteral("K"), Dao::dbText, 3));
    Dao::IndexDef clashIndex = clash.CreateIndex(QStringLiteral("J"));
    clashIndex.AppendField(clashIndex.CreateField(QStringLiteral("K")));
    ASSERT_TRUE(clash.AppendIndex(clashIndex));
    // The table could be created, but its index cannot. The append must therefore undo the table
    // too; otherwise "T.I" would stay behind without its index and the count below would be 2.
    EXPECT_FALSE(m_db->AppendTableDef(clash));
    EXPECT_FALSE(m_db->TableDefs(QStringLiteral("T.I")));
    EXPECT_EQ(m_db->TableDefCount(), 1);
}

TEST_F(DaoTest, NamesFromOutsideNeverChangeTheStatement) {
    ASSERT_TRUE(
        MakeTable(*m_db, QStringLiteral("AnaKod"), {QStringLiteral("Ad:50"), QStringLiteral("Okul:50")}));
    {
        auto rs = m_db->OpenRecordset(QStringLiteral("AnaKod"));
        ASSERT_TRUE(
            AddRow(*rs, {QStringLiteral("O'Neil \"x\"; DROP TABLE AnaKod; --"), QStringLiteral("A")}));
    }
    // The first two carry a second statement behind a table name, the next two a condition that
    // holds for every row, and the last two a real column name inside quotes. None of them is the
    // name of a table or column here, so each must be treated as an unknown name, whether it is
    // given as table or as column.
    const QStringList hostileNames{
        QStringLiteral("AnaKod; DROP TABLE AnaKod"),
        QStringLiteral("AnaKod\"; DROP TABLE AnaKod; --"),
        QStringLiteral("Ad\" = \"Ad\" OR \"1"),
        QStringLiteral("Ad = Ad OR 1=1 --"),
        QStringLiteral("'Ad'"),
        QStringLiteral("\"Ad\""),
    };
    for (const QString& name : hostileNames) {
        EXPECT_EQ(m_db->OpenRecordset(name), nullptr) << name.toStdString();
        EXPECT_EQ(m_db->OpenQuery(QStringLiteral("AnaKod"), name, QStringLiteral("x")), nullptr)
            << name.toStdString();
        EXPECT_EQ(m_db->OpenQuery(name, QStringLiteral("Ad"), QStringLiteral("x")), nullptr)
            << name.toStdString();
        EXPECT_FALSE(m_db->DeleteTableDef(name)) << name.toStdString();
    }
    // A value is only ever compared, whatever it holds.
    auto none =
        m_db->OpenQuery(QStringLiteral("AnaKod"), QStringLiteral("Okul"), QStringLiteral("x' OR '1'='1"));
    ASSERT_TRUE(none);
    EXPECT_EQ(none->RecordCount(), 0);
    // The same value that was stored, with both kinds of quote in it, has to find its row
    // unchanged.
    auto hit = m_db->OpenQuery(QStringLiteral("AnaKod"), QStringLiteral("Ad"),
                               QStringLiteral("O'Neil \"x\"; DROP TABLE AnaKod; --"));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->RecordCount(), 1);

    // A name with quotes and semicolons is stored as the name it is.
    const QString odd = QStringLiteral("x\"; DROP TABLE AnaKod; --");
    ASSERT_TRUE(MakeTable(*m_db, odd, {QStringLiteral("a\"b;c")}));
    EXPECT_EQ(m_db->TableDefs(odd)->Field(0)->Name, QStringLiteral("a\"b;c"));
    auto rs = m_db->OpenRecordset(QStringLiteral("AnaKod"));
    ASSERT_TRUE(rs);
    // The one row is still there after all the calls above, and its text is whole.
    EXPECT_EQ(rs->RecordCount(), 1);
    EXPECT_EQ(rs->Fields(QStringLiteral("Ad")).Value().toText(),
              QStringLiteral("O'Neil \"x\"; DROP TABLE AnaKod; --"));
}

TEST_F(DaoTest, RowsStoredThroughOneConnectionAreSeenAtOnceThroughAnother) {
    ASSERT_TRUE(MakeTable(*m_db, QStringLiteral("Kod_001"),
                          {QStringLiteral("Sec_Kod:3"), QStringLiteral("Sec_Ad:50")},
                          QStringLiteral("Sec_Kod")));
    // A second connection on the same file, with recordsets opened on both sides before any row
    // exists.
    auto other = OpenDatabase(m_path);
    ASSERT_TRUE(other);
    auto mine = m_db->OpenRecordset(QStringLiteral("Kod_001"));
    auto theirs = other->OpenRecordset(QStringLiteral("Kod_001"));
    ASSERT_TRUE(mine && theirs);
    EXPECT_TRUE(theirs->Eof());

    ASSERT_TRUE(AddRow(*mine, {QStringLiteral("001"), QStringLiteral("BİR")}));
    // The recordset was opened on an empty table and is not opened again: the count is taken from
    // the file at the time of the call.
    EXPECT_EQ(theirs->RecordCount(), 1);
    ASSERT_TRUE(AddRow(*theirs, {QStringLiteral("002"), QStringLiteral("İKİ")}));
    EXPECT_EQ(Walk(*mine, QStringLiteral("Sec_Ad")),
              (QStringList{QStringLiteral("BİR"), QStringLiteral("İKİ")}));

    // A table made through one connection opens through the other.
    ASSERT_TRUE(MakeTable(*other, QStringLiteral("sabit2"), {QStringLiteral("Sec_Kod:3")}));
    // The first connection finds the new table without a call to RefreshTableDefs, and in another
    // letter case than it was made with.
    EXPECT_TRUE(m_db->OpenRecordset(QStringLiteral("Sabit2")));
}

TEST_F(DaoTest, TransactionsCommitOrRollBackTheWholeBatch) {
    ASSERT_TRUE(MakeTable(*m_db, QStringLiteral("AnaKod"), {QStringLiteral("TC:50")}));
    auto other = OpenDatabase(m_path);
    auto rs = m_db->OpenRecordset(QStringLiteral("AnaKod"));
    auto seen = other->OpenRecordset(QStringLiteral("AnaKod"));

    // With no transaction open there is nothing to commit or roll back, and both calls say so.
    EXPECT_FALSE(m_db->CommitTrans());
    EXPECT_FALSE(m_db->Rollback());
    ASSERT_TRUE(m_db->BeginTrans());
    // Transactions do not nest. The refused second call leaves the first one open, as the rollback
    // below shows.
    EXPECT_FALSE(m_db->BeginTrans());
    ASSERT_TRUE(AddRow(*rs, {QStringLiteral("1")}));
    ASSERT_TRUE(AddRow(*rs, {QStringLiteral("2")}));
    // Rows of an open transaction stay hidden from the other connection until the commit.
    EXPECT_EQ(seen->RecordCount(), 0);
    ASSERT_TRUE(m_db->Rollback());
    // The recordset was opened before the transaction and goes on working after the rollback. It
    // counts 0 because both rows went together.
    EXPECT_EQ(rs->RecordCount(), 0);

    ASSERT_TRUE(m_db->BeginTrans());
    ASSERT_TRUE(AddRow(*rs, {QStringLiteral("3")}));
    ASSERT_TRUE(m_db->CommitTrans());
    EXPECT_EQ(Walk(*seen, QStringLiteral("TC")), QStringList{QStringLiteral("3")});
}

TEST_F(DaoTest, LockedFileRefusesWritesAndStaysReadable) {
    ASSERT_TRUE(MakeTable(*m_db, QStringLiteral("AnaKod"), {QStringLiteral("TC:50")}));
    auto writer = OpenDatabase(m_path);
    // The transaction stays open through the middle of the test and holds the write lock all that
    // time, so the first connection can read but not store.
    ASSERT_TRUE(writer->BeginTrans());
    auto writerRs = writer->OpenRecordset(QStringLiteral("AnaKod"));
    ASSERT_TRUE(AddRow(*writerRs, {QStringLiteral("pending")}));

    auto rs = m_db->OpenRecordset(QStringLiteral("AnaKod"));
    ASSERT_TRUE(rs);
    // The pending row is not counted, since it has not been committed.
    EXPECT_EQ(rs->RecordCount(), 0);
    EXPECT_FALSE(AddRow(*rs, {QStringLiteral("refused")}));
    EXPECT_TRUE(rs->EditInProgress()); // still there to store once the lock is gone
    EXPECT_FALSE(m_db->DeleteTableDef(QStringLiteral("AnaKod")));

    ASSERT_TRUE(writer->CommitTrans());
    // Update is called again without a new AddNew, because the refused row was kept with its
    // values. It lands second, as the pending row had been committed before it.
    EXPECT_TRUE(rs->Update());
    EXPECT_EQ(Walk(*rs, QStringLiteral("TC")),
              (QStringList{QStringLiteral("pending"), QStringLiteral("refused")}));
}

TEST_F(DaoTest, ReadOnlyFileIsReadButNeverChanged) {
    ASSERT_TRUE(MakeTable(*m_db, QStringLiteral("Kod_001"), {QStringLiteral("Sec_Kod:3")},
                          QStringLiteral("Sec_Kod")));
    {
        auto rs = m_db->OpenRecordset(QStringLiteral("Kod_001"));
        ASSERT_TRUE(AddRow(*rs, {QStringLiteral("001")}));
    }
    // The connection is closed before the file is made unwritable, so the one opened afterwards
    // meets the file in that state from the start.
    m_db.reset();
    const Unwritable unwritable(m_path);
    // Where the file cannot be made unwritable the test would prove nothing, so it is skipped with
    // the reason given.
    if (!unwritable.Made()) {
        GTEST_SKIP() << unwritable.Why().toStdString();
    }
    const QByteArray before = FileBytes(m_path);

    auto db = OpenDatabase(m_path);
    ASSERT_TRUE(db);
    EXPECT_TRUE(db->IsReadOnly());
    auto rs = db->OpenRecordset(QStringLiteral("Kod_001"));
    ASSERT_TRUE(rs);
    EXPECT_EQ(Walk(*rs, QStringLiteral("Sec_Kod")), QStringList{QStringLiteral("001")});
    // The refusal comes at AddNew already, not only when the row would be stored, and its kind can
    // be read from the database object.
    EXPECT_FALSE(rs->AddNew());
    EXPECT_EQ(db->LastFailure().kind, Dao::FailureKind::ReadOnly);
    EXPECT_FALSE(db->BeginTrans());
    EXPECT_EQ(db->LastFailure().kind, Dao::FailureKind::ReadOnly);
    EXPECT_FALSE(rs->Edit());
    EXPECT_FALSE(db->DeleteTableDef(QStringLiteral("Kod_001")));
    EXPECT_FALSE(MakeTable(*db, QStringLiteral("sabit2"), {QStringLiteral("Sec_Kod:3")}));
    auto def = db->TableDefs(QStringLiteral("Kod_001"));
    EXPECT_FALSE(def->AppendField(def->CreateField(QStringLiteral("Sec_Ad"), Dao::dbText, 50)));
    // Closed before the comparison, so that a write made on closing would show up as well.
    db.reset();

    EXPECT_EQ(FileBytes(m_path), before);
}

TEST_F(DaoTest, ClosedConnectionFailsEverythingWithoutHarm) {
    ASSERT_TRUE(
        MakeTable(*m_db, QStringLiteral("Sabit"), {QStringLiteral("Sec_Kod:3")}, QStringLiteral("Sec_Kod")));
    auto rs = m_db->OpenRecordset(QStringLiteral("Sabit"));
    ASSERT_TRUE(AddRow(*rs, {QStringLiteral("001")}));
    // The recordset and the definition are both taken while the connection is open. They outlive
    // it below and have to fail on their own.
    auto def = m_db->TableDefs(QStringLiteral("Sabit"));
    m_db->Close();
    // Closing twice is allowed.
    m_db->Close();

    EXPECT_FALSE(m_db->IsOpen());
    EXPECT_EQ(m_db->TableDefCount(), 0);
    EXPECT_FALSE(m_db->TableDefs(QStringLiteral("Sabit")));
    EXPECT_EQ(m_db->OpenRecordset(QStringLiteral("Sabit")), nullptr);
    EXPECT_FALSE(m_db->BeginTrans());
    EXPECT_FALSE(m_db->RefreshTableDefs());
    EXPECT_FALSE(def->AppendField(def->CreateField(QStringLiteral("X"), Dao::dbText, 1)));
    EXPECT_FALSE(rs->MoveFirst());
    EXPECT_FALSE(rs->SetIndex(QStringLiteral("Sec_Kod")));
    EXPECT_FALSE(rs->Seek(QStringLiteral("="), QStringLiteral("001")));
    // -1 means that the rows could not be counted, which keeps a closed connection apart from an
    // empty table with its 0. TableDefCount makes no such difference and gives 0.
    EXPECT_EQ(rs->RecordCount(), -1);
    EXPECT_FALSE(rs->AddNew());
    EXPECT_FALSE(rs->Update());

    auto reopened = OpenDatabase(m_path);
    // The row stored before Close is in the file, and none of the failed calls added another.
    EXPECT_EQ(reopened->OpenRecordset(QStringLiteral("Sabit"))->RecordCount(), 1);
}

TEST_F(DaoTest, DeletedTableTakesItsRowsAndIndexAndItsRecordsetsFailCleanly) {
    ASSERT_TRUE(
        MakeTable(*m_db, QStringLiteral("AnaKod"), {QStringLiteral("Sec_Kod:3")}, QStringLiteral("Sec_Kod")));
    auto rs = m_db->OpenRecordset(QStringLiteral("AnaKod"));
    ASSERT_TRUE(AddRow(*rs, {QStringLiteral("001")}));
    auto other = OpenDatabase(m_path);
    auto elsewhere = other->OpenRecordset(QStringLiteral("AnaKod"));
    ASSERT_TRUE(elsewhere);

    ASSERT_TRUE(m_db->DeleteTableDef(QStringLiteral("anakod")));
    // The second deletion finds no table, which is a failure and not a silent success.
    EXPECT_FALSE(m_db->DeleteTableDef(QStringLiteral("AnaKod")));
    EXPECT_FALSE(m_db->TableDefs(QStringLiteral("AnaKod")));
    EXPECT_FALSE(elsewhere->MoveFirst());
    // AddNew only begins a row in memory and does not notice that the table is gone. Update is the
    // call that needs the table, so that is where it fails.
    EXPECT_TRUE(elsewhere->AddNew());
    EXPECT_FALSE(elsewhere->Update());

    // Made again, it starts empty, and its index name is free again.
    ASSERT_TRUE(
        MakeTable(*m_db, QStringLiteral("AnaKod"), {QStringLiteral("Sec_Kod:3")}, QStringLiteral("Sec_Kod")));
    EXPECT_EQ(m_db->OpenRecordset(QStringLiteral("AnaKod"))->RecordCount(), 0);
}

TEST_F(DaoTest, ASnapshotKeepsTheRowsItFirstReadWhileOthersRebuildTheTable) {
    ASSERT_TRUE(MakeTable(*m_db, QStringLiteral("AnaKod"), {QStringLiteral("Ad:50")}));
    auto writer = m_db->OpenRecordset(QStringLiteral("AnaKod"));
    for (const char* name : {"ESKİ1", "ESKİ2", "ESKİ3"}) {
        ASSERT_TRUE(AddRow(*writer, {QString::fromUtf8(name)}));
    }

    auto reader = OpenDatabase(m_path);
    // From here on the reader keeps to one state of the file. Its recordset is opened before the
    // other connection changes anything, so the three old rows are what it must go on showing.
    ASSERT_TRUE(reader && reader->BeginSnapshot());
    EXPECT_FALSE(reader->BeginSnapshot()); // one at a time
    auto held = reader->OpenRecordset(QStringLiteral("AnaKod"));
    ASSERT_TRUE(held);

    // The other connection drops the table and makes it anew with other rows: not refused, and
    // not seen through the snapshot.
    writer.reset();
    ASSERT_TRUE(m_db->DeleteTableDef(QStringLiteral("AnaKod")));
    ASSERT_TRUE(MakeTable(*m_db, QStringLiteral("AnaKod"), {QStringLiteral("Ad:50")}));
    writer = m_db->OpenRecordset(QStringLiteral("AnaKod"));
    ASSERT_TRUE(AddRow(*writer, {QStringLiteral("YENİ")}));

    // The table of this name now holds one row in the file, yet the walk and the bookmarks still
    // give the three old ones.
    EXPECT_EQ(Walk(*held, QStringLiteral("Ad")),
              (QStringList{QStringLiteral("ESKİ1"), QStringLiteral("ESKİ2"), QStringLiteral("ESKİ3")}));
    EXPECT_EQ(held->Bookmarks()->size(), 3u);

    // Let go, the connection sees the file as it is now.
    ASSERT_TRUE(reader->Rollback());
    auto now = reader->OpenRecordset(QStringLiteral("AnaKod"));
    ASSERT_TRUE(now);
    EXPECT_EQ(Walk(*now, QStringLiteral("Ad")), QStringList{QStringLiteral("YENİ")});

    reader->Close();
    EXPECT_FALSE(reader->BeginSnapshot());
}

TEST_F(DaoTest, AFailureTellsItsKindAndASucceedingTransactionForgetsIt) {
    EXPECT_EQ(m_db->LastFailure().kind, Dao::FailureKind::None);
    // A failed open returns no database to ask for LastFailure, so the reason comes back through
    // the second argument.
    const auto openFails = [](const QString& path) {
        Dao::Failure failure;
        EXPECT_FALSE(OpenDatabase(path, &failure)) << path.toStdString();
        return failure.kind;
    };
    EXPECT_EQ(openFails(m_dir.filePath(QStringLiteral("yok.mdb"))), Dao::FailureKind::Missing);
    // A directory is reported like a path where nothing exists.
    EXPECT_EQ(openFails(m_dir.path()), Dao::FailureKind::Missing);
    QFile empty(m_dir.filePath(QStringLiteral("empty.mdb")));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    // A file that exists but is empty counts as damaged, not as missing.
    EXPECT_EQ(openFails(empty.fileName()), Dao::FailureKind::Damaged);
    QFile text(m_dir.filePath(QStringLiteral("text.mdb")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write(QByteArray(4096, 'x'));
    text.close();
    EXPECT_EQ(openFails(text.fileName()), Dao::FailureKind::Damaged);

    // Another connection's write lock, held past the busy time-out.
    ASSERT_TRUE(MakeTable(*m_db, QStringLiteral("AnaKod"), {QStringLiteral("TC:50")}));
    auto writer = OpenDatabase(m_path);
    ASSERT_TRUE(writer->BeginTrans());
    // The writer has not stored anything yet, so the lock is taken by BeginTrans itself and the
    // second connection is refused at its own BeginTrans, before any row is at stake.
    EXPECT_FALSE(m_db->BeginTrans());
    EXPECT_EQ(m_db->LastFailure().kind, Dao::FailureKind::Locked);
    EXPECT_FALSE(m_db->LastFailure().text.isEmpty());
    ASSERT_TRUE(writer->Rollback());
    ASSERT_TRUE(m_db->BeginTrans());
    // The successful BeginTrans has cleared the Locked kind left by the refused one.
    EXPECT_EQ(m_db->LastFailure().kind, Dao::FailureKind::None);
    EXPECT_TRUE(m_db->Rollback());
}
