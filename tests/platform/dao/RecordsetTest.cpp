/*
 * Exercises recordsets: walking, seeking, searching, adding, editing and bookmarks over a small
 * table of codes and names. The fixture opens one table recordset, m_rs, and its position, chosen
 * index and open edit carry over from step to step within a test. Writes follow the sequence
 * AddNew or Edit, then SetValue on fields, then Update or CancelUpdate. Snapshot and query
 * recordsets opened on the same table are compared with it, since they refuse AddNew but can be
 * searched by column.
 */
#include "DaoTestSupport.h"

using Dao::RecordsetType;

namespace {

// Gives each test an empty Kod_001 with a code of up to 3 characters, a name of up to 20 and an
// index on the code. The size tests depend on these two limits.
class RecordsetTest : public DaoTest {
protected:
    void SetUp() override {
        // The base fixture goes first because the next statement already uses m_db. If an
        // assertion here fails, the body of the test is not run.
        DaoTest::SetUp();
        ASSERT_TRUE(MakeTable(*m_db, QStringLiteral("Kod_001"),
                              {QStringLiteral("Sec_Kod:3"), QStringLiteral("Sec_Ad:20")},
                              QStringLiteral("Sec_Kod")));
        m_rs = m_db->OpenRecordset(QStringLiteral("Kod_001"));
        ASSERT_TRUE(m_rs);
    }

    // The rows are UTF-8 literals given as code and name. A failed assertion leaves only this
    // helper, so the test that called it runs on.
    void AddForms(const std::vector<std::pair<const char*, const char*>>& rows) {
        for (const auto& [code, name] : rows) {
            ASSERT_TRUE(AddRow(*m_rs, {QString::fromUtf8(code), QString::fromUtf8(name)}));
        }
    }

    std::unique_ptr<Dao::Recordset> m_rs;
};

} // namespace

TEST_F(RecordsetTest, RowsComeInTheOrderAddedAndByKeyWithAnIndex) {
    EXPECT_TRUE(m_rs->Eof());
    EXPECT_FALSE(m_rs->MoveFirst());
    EXPECT_FALSE(m_rs->MoveNext());
    AddForms({{"003", "C1"}, {"001", "A1"}, {"002", "B"}, {"001", "A2"}, {"003", "C2"}});
    m_rs->Fields(0); // reading fields does not move

    EXPECT_EQ(m_rs->RecordCount(), 5);
    // Without an index the rows come as they were added, whatever their codes.
    EXPECT_EQ(Walk(*m_rs, QStringLiteral("Sec_Ad")), (QStringList{"C1", "A1", "B", "A2", "C2"}));
    ASSERT_TRUE(m_rs->SetIndex(QStringLiteral("sec_kod")));
    EXPECT_EQ(m_rs->Index(), QStringLiteral("Sec_Kod"));
    // Rows with the same code keep the order they were added in: A1 before A2 and C1 before C2.
    EXPECT_EQ(Walk(*m_rs, QStringLiteral("Sec_Ad")), (QStringList{"A1", "A2", "B", "C1", "C2"}));
    // Sec_Ad is a column but not an index. The refusal leaves the index chosen before in force.
    EXPECT_FALSE(m_rs->SetIndex(QStringLiteral("Sec_Ad")));
    EXPECT_EQ(m_rs->Index(), QStringLiteral("Sec_Kod"));
}

TEST_F(RecordsetTest, UnkeyedRowsWalkFirstUnderAnIndex) {
    AddForms({{"002", "B"}});
    // A null QString stores no key at all. Such rows come before every keyed one, and among
    // themselves in the order added, hence N1, N2, A, B.
    ASSERT_TRUE(AddRow(*m_rs, {QString(), QStringLiteral("N1")}));
    AddForms({{"001", "A"}});
    ASSERT_TRUE(AddRow(*m_rs, {QString(), QStringLiteral("N2")}));
    ASSERT_TRUE(m_rs->SetIndex(QStringLiteral("Sec_Kod")));
    EXPECT_EQ(Walk(*m_rs, QStringLiteral("Sec_Ad")), (QStringList{"N1", "N2", "A", "B"}));
}

TEST_F(RecordsetTest, SeekFindsTheFirstRowOfAKey) {
    AddForms({{"002", "B"}, {"001", "A1"}, {"001", "A2"}});
    EXPECT_FALSE(m_rs->Seek(QStringLiteral("="), QStringLiteral("001"))); // no index chosen
    EXPECT_TRUE(m_rs->NoMatch());
    ASSERT_TRUE(m_rs->SetIndex(QStringLiteral("Sec_Kod")));

    ASSERT_TRUE(m_rs->Seek(QStringLiteral("="), QStringLiteral("001")));
    EXPECT_FALSE(m_rs->NoMatch());
    EXPECT_EQ(m_rs->Fields(QStringLiteral("Sec_Ad")).Value(), Variant("A1"));
    // After a seek the walk goes on in index order, so the next row is the second one with code
    // 001.
    ASSERT_TRUE(m_rs->MoveNext());
    EXPECT_EQ(m_rs->Fields(QStringLiteral("Sec_Ad")).Value(), Variant("A2"));

    const struct {
        const char* key;
        const char* comparison;
    } misses[] = {{"004", "="}, {"01", "="}, {"", "="}, {"001", ">="}};
    for (const auto& miss : misses) {
        m_rs->Seek(QString::fromUtf8(miss.comparison), QString::fromUtf8(miss.key));
        EXPECT_TRUE(m_rs->NoMatch()) << miss.key << miss.comparison;
        // A miss reads nothing: the row found before stays current.
        EXPECT_EQ(m_rs->Fields(QStringLiteral("Sec_Ad")).Value(), Variant("A2"));
    }
    ASSERT_TRUE(m_rs->Seek(QStringLiteral("="), QStringLiteral("002")));
    EXPECT_EQ(m_rs->Fields(1).Value(), Variant("B"));
}

TEST_F(RecordsetTest, TooLongTextIsRefusedWhileTheRestOfTheRowIsStored) {
    ASSERT_TRUE(m_rs->AddNew());
    EXPECT_TRUE(m_rs->Fields(QStringLiteral("Sec_Kod")).SetValue(QStringLiteral("001")));
    // Four characters do not fit into three. The value is refused and not cut, and the "001" set
    // just before stays in the row.
    EXPECT_FALSE(m_rs->Fields(QStringLiteral("Sec_Kod")).SetValue(QStringLiteral("0001")));
    EXPECT_EQ(m_rs->Fields(QStringLiteral("Sec_Kod")).Value(), Variant("001"));
    EXPECT_FALSE(m_rs->Fields(QStringLiteral("Sec_Ad")).SetValue(QString(21, u'x')));
    EXPECT_TRUE(m_rs->Update());

    m_rs->MoveFirst();
    EXPECT_EQ(m_rs->Fields(QStringLiteral("Sec_Kod")).Value(), Variant("001"));
    // The 21 characters were refused and nothing else was set, so the stored name is null.
    EXPECT_TRUE(m_rs->Fields(QStringLiteral("Sec_Ad")).Value().isEmpty());

    // On a stored row the refused field keeps what it held.
    ASSERT_TRUE(m_rs->Edit());
    // Twelve letters, but 24 bytes in UTF-8: a limit of 20 counted in bytes would refuse them.
    EXPECT_TRUE(m_rs->Fields(1).SetValue(QStringLiteral("ÇĞİÖŞÜçğıöşü")));
    ASSERT_TRUE(m_rs->Update());
    ASSERT_TRUE(m_rs->Edit());
    // Twenty dotted capitals and the exclamation mark make 21 characters, one too many.
    EXPECT_FALSE(m_rs->Fields(1).SetValue(QString(20, QChar(0x0130)) + u'!'));
    EXPECT_TRUE(m_rs->Fields(0).SetValue(QStringLiteral("002")));
    ASSERT_TRUE(m_rs->Update());
    // After an edit the current row shows its new values without being moved to again.
    EXPECT_EQ(m_rs->Fields(0).Value(), Variant("002"));
    EXPECT_EQ(m_rs->Fields(1).Value(), Variant("ÇĞİÖŞÜçğıöşü"));
}

TEST_F(RecordsetTest, SizeCountsCharactersNotBytesOrCodeUnits) {
    const struct {
        QString text;
        bool fits;
    } cases[] = {
        {QString(20, QChar(0x011F)), true},                // ğ: two bytes each in UTF-8
        {QStringLiteral("\U0001F600").repeated(20), true}, // one character, two code units
        {QStringLiteral("\U0001F600").repeated(21), false},
        {QString(), true},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(m_rs->AddNew());
        EXPECT_EQ(m_rs->Fields(1).SetValue(c.text), c.fits) << c.text.size();
        // Nothing is stored in this test. Cancelling ends the pending row, so the next case begins
        // with a new one.
        m_rs->CancelUpdate();
    }
}

TEST_F(RecordsetTest, NeverWrittenFieldsReadNullAndEmptyTextStaysText) {
    ASSERT_TRUE(AddRow(*m_rs, {QStringLiteral("001"), QString()}));
    // An empty string that is not null, unlike the QString() one row earlier. The two must stay
    // apart in the table.
    ASSERT_TRUE(AddRow(*m_rs, {QStringLiteral("002"), QStringLiteral("")}));
    m_rs->MoveFirst();
    EXPECT_TRUE(m_rs->Fields(1).Value().isEmpty());
    m_rs->MoveNext();
    // Qt treats a null and an empty QString as equal, so only the kind tells empty text from null.
    EXPECT_EQ(m_rs->Fields(1).Value().kind(), Variant::Kind::Text);
    EXPECT_EQ(m_rs->Fields(1).Value().toText(), QString());

    // Null written over a value clears it; a number is stored as its text.
    ASSERT_TRUE(m_rs->Edit());
    ASSERT_TRUE(m_rs->Fields(1).SetValue(Variant()));
    ASSERT_TRUE(m_rs->Fields(0).SetValue(Variant(7)));
    ASSERT_TRUE(m_rs->Update());
    EXPECT_TRUE(m_rs->Fields(1).Value().isEmpty());
    EXPECT_EQ(m_rs->Fields(0).Value(), Variant("7"));
}

TEST_F(RecordsetTest, WritesNeedAnAddNewOrEditAndAValidField) {
    AddForms({{"001", "A"}});
    m_rs->MoveFirst();
    // The row is current, but without Edit it can only be read.
    EXPECT_FALSE(m_rs->Fields(0).SetValue(QStringLiteral("002")));
    EXPECT_FALSE(m_rs->Update());
    EXPECT_FALSE(m_rs->Fields(QStringLiteral("Missing")).IsValid());
    // The table has the positions 0 and 1. An unknown name or position gives a field object that
    // is not valid and refuses to be written, even during an edit.
    EXPECT_FALSE(m_rs->Fields(2).IsValid());
    EXPECT_FALSE(m_rs->Fields(-1).IsValid());
    ASSERT_TRUE(m_rs->Edit());
    EXPECT_FALSE(m_rs->Fields(QStringLiteral("Missing")).SetValue(QStringLiteral("x")));
    EXPECT_TRUE(m_rs->Fields(QStringLiteral("Missing")).Value().isEmpty());
    EXPECT_TRUE(m_rs->Fields(QStringLiteral("Missing")).Name().isEmpty());
    m_rs->CancelUpdate();

    // Past the last row there is nothing to edit and nothing to read.
    m_rs->MoveNext();
    EXPECT_TRUE(m_rs->Eof());
    EXPECT_FALSE(m_rs->Edit());
    EXPECT_TRUE(m_rs->Fields(0).Value().isEmpty());
}

TEST_F(RecordsetTest, AddingLeavesTheCurrentRowAndEditWritesOnlyTheFieldsSet) {
    AddForms({{"001", "A"}});
    m_rs->MoveFirst();
    ASSERT_TRUE(m_rs->AddNew());
    // While a row is being added, the fields show the new row, which is still empty, and not the
    // current one.
    EXPECT_TRUE(m_rs->Fields(0).Value().isEmpty());
    m_rs->Fields(0).SetValue(QStringLiteral("002"));
    ASSERT_TRUE(m_rs->Update());
    // After Update the fields show the current row again, so adding has not moved the recordset.
    EXPECT_EQ(m_rs->Fields(0).Value(), Variant("001"));

    // Another window changes the name while this one edits the code of the same row.
    auto other = Dao::OpenDatabase(m_path);
    auto theirs = other->OpenRecordset(QStringLiteral("Kod_001"));
    // Both edits are open at once on the same row, and neither keeps the other out.
    ASSERT_TRUE(m_rs->Edit());
    ASSERT_TRUE(theirs->Edit());
    theirs->Fields(1).SetValue(QStringLiteral("CHANGED"));
    ASSERT_TRUE(theirs->Update());
    m_rs->Fields(0).SetValue(QStringLiteral("009"));
    ASSERT_TRUE(m_rs->Update());
    EXPECT_EQ(m_rs->Fields(0).Value(), Variant("009"));
    // The edit had begun when the name was still "A". Had Update written the whole row, it would
    // have put "A" back over the other change.
    EXPECT_EQ(m_rs->Fields(1).Value(), Variant("CHANGED"));
}

TEST_F(RecordsetTest, SnapshotFindsANameByTheProgramsCaseRules) {
    AddForms(
        {{"001", "İSTANBUL"}, {"002", "ISPARTA"}, {"003", "ÇORUM"}, {"004", "ıspanak"}, {"005", "ÇORUM"}});
    auto snap = m_db->OpenRecordset(QStringLiteral("Kod_001"), RecordsetType::Snapshot);
    ASSERT_TRUE(snap);
    EXPECT_FALSE(snap->AddNew());
    // A snapshot has no index to choose. Rows are found in it by comparing a column.
    EXPECT_FALSE(snap->SetIndex(QStringLiteral("Sec_Kod")));

    const struct {
        const char* name;
        const char* code; // nullptr: no match
    } cases[] = {
        {"istanbul", "001"}, {"İstanbul", "001"},  {"ISTANBUL", nullptr}, // dotted and dotless i differ
        {"ısparta", "002"},  {"isparta", nullptr}, {"çorum", "003"},      // the first of two
        {"ISPANAK", "004"},  {"ÇORU", nullptr},    {"", nullptr},
    };
    for (const auto& c : cases) {
        // True means that the search could be carried out, not that it found a row. That is told
        // by NoMatch, while an unknown column gives false.
        ASSERT_TRUE(snap->FindFirst(QStringLiteral("sec_ad"), QString::fromUtf8(c.name))) << c.name;
        EXPECT_EQ(snap->NoMatch(), c.code == nullptr) << c.name;
        if (c.code) {
            EXPECT_EQ(snap->Fields(QStringLiteral("Sec_Kod")).Value(), Variant(c.code)) << c.name;
        }
    }
    EXPECT_FALSE(snap->FindFirst(QStringLiteral("Missing"), QStringLiteral("x")));
    EXPECT_FALSE(m_rs->FindFirst(QStringLiteral("Sec_Ad"), QStringLiteral("ÇORUM"))); // table kind
}

TEST_F(RecordsetTest, QueryHoldsTheRowsWhoseColumnEqualsTheValue) {
    AddForms({{"001", "A"}, {"002", "B"}, {"003", "A"}, {"004", "a"}, {"005", "A"}});
    ASSERT_TRUE(AddRow(*m_rs, {QStringLiteral("006"), QString()}));

    // Table and column names ignore case, but the value does not: "a" in row 004 is left out, and
    // so is the null name in row 006.
    auto query = m_db->OpenQuery(QStringLiteral("kod_001"), QStringLiteral("SEC_AD"), QStringLiteral("A"));
    ASSERT_TRUE(query);
    EXPECT_EQ(query->Type(), RecordsetType::Query);
    EXPECT_EQ(query->RecordCount(), 3);
    EXPECT_EQ(Walk(*query, QStringLiteral("Sec_Kod")), (QStringList{"001", "003", "005"}));
    EXPECT_FALSE(query->AddNew());
    ASSERT_TRUE(query->FindFirst(QStringLiteral("Sec_Kod"), QStringLiteral("003")));
    EXPECT_FALSE(query->NoMatch());
    // Code 002 exists in the table, but its name is "B". The search stays within the rows of the
    // query.
    ASSERT_TRUE(query->FindFirst(QStringLiteral("Sec_Kod"), QStringLiteral("002")));
    EXPECT_TRUE(query->NoMatch());

    // A row added later that matches is seen.
    AddForms({{"007", "A"}});
    EXPECT_EQ(query->RecordCount(), 4);
    auto none = m_db->OpenQuery(QStringLiteral("Kod_001"), QStringLiteral("Sec_Ad"), QStringLiteral("Z"));
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->Eof());
}

TEST_F(RecordsetTest, BookmarksListTheRowsInWalkingOrderAndBringThemBack) {
    AddForms({{"002", "B"}, {"001", "A1"}, {"003", "A"}, {"001", "A2"}, {"004", "A"}});

    struct Case {
        const char* what;
        std::unique_ptr<Dao::Recordset> recordset;
        QStringList names; // Sec_Ad of the rows, bookmark by bookmark
    };
    auto keyed = m_db->OpenRecordset(QStringLiteral("Kod_001"));
    // The index is chosen before the recordset is moved into the table of cases, since its
    // bookmarks have to follow the order of the index.
    ASSERT_TRUE(keyed && keyed->SetIndex(QStringLiteral("Sec_Kod")));
    Case cases[] = {
        {"table", m_db->OpenRecordset(QStringLiteral("Kod_001")), {"B", "A1", "A", "A2", "A"}},
        {"index", std::move(keyed), {"A1", "A2", "B", "A", "A"}},
        {"query",
         m_db->OpenQuery(QStringLiteral("Kod_001"), QStringLiteral("Sec_Ad"), QStringLiteral("A")),
         {"A", "A"}},
    };
    // Taken by reference, because a case owns its recordset and cannot be copied.
    for (Case& c : cases) {
        ASSERT_TRUE(c.recordset) << c.what;
        const auto bookmarks = c.recordset->Bookmarks();
        ASSERT_TRUE(bookmarks) << c.what;
        // The sizes have to agree before the loop below uses positions in one list to read the
        // other.
        ASSERT_EQ(bookmarks->size(), size_t(c.names.size())) << c.what;
        EXPECT_EQ(Walk(*c.recordset, QStringLiteral("Sec_Ad")), c.names) << c.what;
        // Backwards, so that no step can be a plain MoveNext.
        for (int i = c.names.size() - 1; i >= 0; --i) {
            ASSERT_TRUE(c.recordset->SetBookmark((*bookmarks)[size_t(i)])) << c.what << i;
            EXPECT_FALSE(c.recordset->Eof());
            EXPECT_EQ(c.recordset->Fields(QStringLiteral("Sec_Ad")).Value(), Variant(c.names[i]))
                << c.what << i;
        }
    }

    // A query's bookmark never lands on a row outside the query; a row gone is refused.
    auto all = m_db->OpenRecordset(QStringLiteral("Kod_001"));
    auto query = m_db->OpenQuery(QStringLiteral("Kod_001"), QStringLiteral("Sec_Ad"), QStringLiteral("A"));
    const auto first = all->Bookmarks()->front(); // "B"
    const auto queried = query->Bookmarks()->back();
    ASSERT_TRUE(query->SetBookmark(queried));
    EXPECT_FALSE(query->SetBookmark(first));
    // The refused bookmark belongs to row "B", which is in the table but not in the query. The
    // query stays on its last row, code 004.
    EXPECT_EQ(query->Fields(QStringLiteral("Sec_Kod")).Value(), Variant("004"));
    EXPECT_FALSE(all->SetBookmark(queried + 100));
    // Listing the bookmarks did not move the recordset, nor did the refused one, so it is still on
    // its first row.
    EXPECT_EQ(all->Fields(QStringLiteral("Sec_Ad")).Value(), Variant("B"));
}

TEST_F(RecordsetTest, BookmarksOfAClosedConnectionOrAnEmptyTable) {
    // An empty table gives a list without entries, whereas a closed connection gives no list at
    // all. Callers can tell "no rows" from "could not read".
    const auto empty = m_rs->Bookmarks();
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->empty());
    m_db->Close();
    EXPECT_FALSE(m_rs->Bookmarks());
    EXPECT_FALSE(m_rs->SetBookmark(1));
}
