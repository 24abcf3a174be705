#include "DaoTestSupport.h"

// Rows written one after another through the same statements: what a row stores must never
// depend on what the row before it stored.

namespace {

class RepeatedWritesTest : public DaoTest {
protected:
    void SetUp() override {
        DaoTest::SetUp();
        ASSERT_TRUE(MakeTable(*m_db, QStringLiteral("AnaKod"),
                              {QStringLiteral("A:0"), QStringLiteral("B:0"), QStringLiteral("C:0")}));
        m_rs = m_db->OpenRecordset(QStringLiteral("AnaKod"));
        ASSERT_TRUE(m_rs);
    }

    // Every row as "a|b|c", "<null>" for Null.
    QStringList Rows() {
        const QStringList a = Walk(*m_rs, QStringLiteral("A"));
        const QStringList b = Walk(*m_rs, QStringLiteral("B"));
        const QStringList c = Walk(*m_rs, QStringLiteral("C"));
        QStringList rows;
        for (qsizetype i = 0; i < a.size(); ++i) {
            rows << a[i] + u'|' + b[i] + u'|' + c[i];
        }
        return rows;
    }

    std::unique_ptr<Dao::Recordset> m_rs;
};

const QString Unwritten; // a null QString: AddRow leaves the field Null

} // namespace

TEST_F(RepeatedWritesTest, EachAddedRowStoresItsOwnValues) {
    const QString face = QStringLiteral("\U0001F600");
    const struct {
        QString a, b, c;
    } rows[] = {
        {QStringLiteral("A"), Unwritten, QStringLiteral("")},
        {QStringLiteral("A"), QStringLiteral("ş"), QStringLiteral("")},  // Null to text, the same empty text
        {QStringLiteral("A"), QStringLiteral("ş"), Unwritten},           // empty text to Null
        {QStringLiteral("AB"), QStringLiteral("s"), QStringLiteral("")}, // longer; same length, other bytes
        {QStringLiteral("A"), face, QStringLiteral("x")},                // shorter; two code units
        {QStringLiteral("A"), face + u'!', QStringLiteral("x")},
        {QString(300, QChar(0x0130)), QStringLiteral("Ş"), QStringLiteral("x")}, // a long one, then short
        {QStringLiteral("A"), QStringLiteral("Ş"), QStringLiteral("x")},
        {QStringLiteral("é"), QStringLiteral("Ş"), QStringLiteral("x")},
        {QStringLiteral("Ã©"), QStringLiteral("Ş"), QStringLiteral("x")}, // its codes are the bytes of "é"
        // Plain letters are taken four at a time: a change in the first four, in the last letter
        // of a group, in the letters after the groups, and a letter that is not ASCII after them.
        {QStringLiteral("ABCD"), QStringLiteral("abcdefgh"), QStringLiteral("abcdefghij")},
        {QStringLiteral("XBCD"), QStringLiteral("abcdefgi"), QStringLiteral("abcdefghik")},
        {QStringLiteral("XBCD"), QStringLiteral("abcdefgi"), QStringLiteral("abcdefghikç")},
        {QStringLiteral("XBCDE"), QStringLiteral("abcdefgiş"), QStringLiteral("abcdefghikğ")},
        {QStringLiteral("XBCD"), QStringLiteral("abcdefgiş"), QStringLiteral("abcdefgh")},
        // Two and three bytes a letter, and a pair of surrogates after them.
        {QStringLiteral("Çağrı"), QStringLiteral("ab€cd"), QStringLiteral("Ş€") + face},
        {QStringLiteral("Çağrü"), QStringLiteral("ab€ce"), QStringLiteral("Ş€") + face + u'x'},
        {QStringLiteral("Çağrü"), QStringLiteral("ab\uFFFDce"), QStringLiteral("Ş€") + face + u'x'},
    };
    QStringList expected;
    for (const auto& row : rows) {
        ASSERT_TRUE(AddRow(*m_rs, {row.a, row.b, row.c}));
        const auto shown = [](const QString& v) { return v.isNull() ? QStringLiteral("<null>") : v; };
        expected << shown(row.a) + u'|' + shown(row.b) + u'|' + shown(row.c);
    }
    EXPECT_EQ(Rows(), expected);
}

TEST_F(RepeatedWritesTest, AFieldTheNextRowDoesNotWriteIsNullThere) {
    ASSERT_TRUE(MakeTable(*m_db, QStringLiteral("Kisa"), {QStringLiteral("A:3"), QStringLiteral("B:3")}));
    auto rs = m_db->OpenRecordset(QStringLiteral("Kisa"));
    ASSERT_TRUE(rs);
    ASSERT_TRUE(AddRow(*rs, {QStringLiteral("a"), QStringLiteral("b")}));
    ASSERT_TRUE(rs->AddNew());
    EXPECT_TRUE(rs->Fields(0).Value().isEmpty());
    // A text too long for its field leaves it as it was: Null, not the row before's text.
    EXPECT_FALSE(rs->Fields(1).SetValue(QStringLiteral("bbbb")));
    EXPECT_TRUE(rs->Fields(1).Value().isEmpty());
    ASSERT_TRUE(rs->Update());
    ASSERT_TRUE(AddRow(*rs, {QString(), QStringLiteral("b")}));
    EXPECT_EQ(Walk(*rs, QStringLiteral("A")), (QStringList{"a", "<null>", "<null>"}));
    EXPECT_EQ(Walk(*rs, QStringLiteral("B")), (QStringList{"b", "<null>", "b"}));
}

TEST_F(RepeatedWritesTest, ANumberAndItsTextAreTheSameStoredText) {
    const Variant values[] = {Variant(5), Variant("5"), Variant(2.5), Variant("2.5"), Variant(5)};
    for (const Variant& value : values) {
        ASSERT_TRUE(m_rs->AddNew());
        ASSERT_TRUE(m_rs->Fields(0).SetValue(value));
        ASSERT_TRUE(m_rs->Update());
    }
    EXPECT_EQ(Walk(*m_rs, QStringLiteral("A")), (QStringList{"5", "5", "2.5", "2.5", "5"}));
}

TEST_F(RepeatedWritesTest, RecordsetsOnOneTableTakeTurnsWithoutMixingTheirRows) {
    auto other = m_db->OpenRecordset(QStringLiteral("AnaKod"));
    ASSERT_TRUE(other);
    // The same text from one recordset twice, with the other's row in between.
    ASSERT_TRUE(AddRow(*m_rs, {QStringLiteral("mine"), QStringLiteral("1"), Unwritten}));
    ASSERT_TRUE(AddRow(*other, {QStringLiteral("theirs"), Unwritten, QStringLiteral("2")}));
    ASSERT_TRUE(AddRow(*m_rs, {QStringLiteral("mine"), QStringLiteral("1"), Unwritten}));
    EXPECT_EQ(Rows(), (QStringList{"mine|1|<null>", "theirs|<null>|2", "mine|1|<null>"}));
}

TEST_F(RepeatedWritesTest, EditsWriteTheirOwnValuesIntoTheirOwnRows) {
    for (const char* a : {"r1", "r2", "r3"}) {
        ASSERT_TRUE(AddRow(*m_rs, {QString::fromUtf8(a), QStringLiteral("b"), QStringLiteral("c")}));
    }
    const struct {
        int column;
        QString value;
    } edits[] = {
        {1, QStringLiteral("ğ")}, // row 1
        {1, QStringLiteral("ğ")}, // row 2: the same change again
        {1, Unwritten},           // row 3: Null where the last edit wrote text
    };
    ASSERT_TRUE(m_rs->MoveFirst());
    for (const auto& edit : edits) {
        ASSERT_TRUE(m_rs->Edit());
        ASSERT_TRUE(
            m_rs->Fields(edit.column).SetValue(edit.value.isNull() ? Variant() : Variant(edit.value)));
        ASSERT_TRUE(m_rs->Update());
        m_rs->MoveNext();
    }
    EXPECT_EQ(Rows(), (QStringList{"r1|ğ|c", "r2|ğ|c", "r3|<null>|c"}));
}
