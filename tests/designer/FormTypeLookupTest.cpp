/*
 * Checks how a form-type name is turned into its code in a code table, each test working on the
 * database that the fixture opens as m_db. Rows go in through the folder helpers, then the two
 * look-ups are asked for names that exist, are awkward or are absent. LookUpCodeByName returns no
 * value when the look-up itself fails, while FindCodeByName gives an empty text both for that and
 * for a name that is not there.
 */
#include "designer/FormTypeLookup.h"

#include "LayoutFolder.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

using FormTypeLookupTest = ShippedDatabaseTest;

// Names that would change a statement if they ever became part of its text.
const QString AwkwardNames[] = {
    QStringLiteral("O'NEIL LİSESİ"),
    QStringLiteral("\"ÇİFT\" TIRNAK"),
    QStringLiteral("A; DROP TABLE KOD_001; --"),
    QStringLiteral("' OR '1'='1"),
    QStringLiteral("%_*?"),
    QString(200, u'Ş'),
};

TEST_F(FormTypeLookupTest, FindsAwkwardNamesAsPlainValuesAndNothingElse) {
    ASSERT_TRUE(AddFormTypes(*m_db, {{"001", "PLAIN"}}));
    int code = 2;
    for (const QString& name : AwkwardNames) {
        // PLAIN holds 001, so the six names get 002 to 007; a name run as a condition that is true
        // for every row would bring back another row's code.
        const QString expected = QString::number(code++).rightJustified(3, u'0');
        ASSERT_TRUE(AddFormTypes(*m_db, {{expected, name}})) << name.toStdString();
        EXPECT_EQ(FindCodeByName("Kod_001", name), expected) << name.toStdString();
    }
    EXPECT_EQ(FindCodeByName("Kod_001", "' OR ''='"), QString());
    EXPECT_EQ(ColumnOf(*m_db, "Kod_001", "Sec_Kod").size(), 1 + std::size(AwkwardNames));
}

TEST_F(FormTypeLookupTest, IgnoresLetterCaseByTurkishRulesAndTakesTheFirstInTableOrder) {
    // The rows go in as 007, 002, 001, so getting 002 for "abc" shows that table order decides,
    // not the lowest code.
    ASSERT_TRUE(AddFormTypes(*m_db, {{"007", "İZMİR"}, {"002", "ABC"}, {"001", "ABC"}}));
    EXPECT_EQ(FindCodeByName("Kod_001", "abc"), "002");
    EXPECT_EQ(FindCodeByName("Kod_001", "izmir"), "007");
    EXPECT_EQ(FindCodeByName("Kod_001", "IZMIR"), QString()); // dotless I is another letter
}

TEST_F(FormTypeLookupTest, ARowWithoutACodeCountsAsNotFound) {
    ASSERT_TRUE(AddRow(*m_db, "Kod_001", {{"Sec_Ad", "ADSIZ"}}));
    // An optional without a value never equals a QString, so this also proves that the look-up
    // itself succeeded.
    EXPECT_EQ(LookUpCodeByName("Kod_001", "adsiz"), QString());
}

TEST_F(FormTypeLookupTest, TellsAFailedLookUpFromANameThatIsNotThere) {
    EXPECT_EQ(LookUpCodeByName("Kod_001", "YOK"), QString()); // an empty table
    EXPECT_EQ(LookUpCodeByName("Kod_002", "YOK"), std::nullopt);
    EXPECT_EQ(FindCodeByName("Kod_002", "YOK"), QString());
    // The connection is let go before its file is removed; the next look-up then has no database
    // to open.
    m_db.reset();
    ASSERT_TRUE(QFile::remove(m_folder.DatabasePath()));
    EXPECT_EQ(LookUpCodeByName("Kod_001", "YOK"), std::nullopt);
    EXPECT_FALSE(QFile::exists(m_folder.DatabasePath())); // the look-up never makes the file
}

} // namespace
