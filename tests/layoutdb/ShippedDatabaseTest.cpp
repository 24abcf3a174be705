/*
 * Runs the layout database tool as a separate process on the shipped SQL schema, then opens the
 * result through the Dao classes and inspects it. The fixture builds a new database in its own
 * temporary folder before each test, so a test may add records or close the database without
 * disturbing the next one. The tests check tables, column positions and column widths, and then
 * how the tool treats a target that already exists and a script that fails halfway.
 */
#include "platform/dao/Database.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString Schema = QStringLiteral(SORVINTA_SOURCE_DIR "/resources/layout-schema.sql");

// Gives the tool's own exit code, or -1 when it does not start, crashes or is still running after
// 30 seconds. A caller that expects 0 therefore catches all of these in one comparison.
int RunTool(const QString& schema, const QString& database) {
    QProcess tool;
    tool.start(QStringLiteral(MAKE_LAYOUT_DB), {schema, database});
    if (!tool.waitForFinished(30000)) {
        return -1;
    }
    return tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
}

class ShippedDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        m_path = m_dir.filePath(QStringLiteral("sorvinta.mdb"));
        ASSERT_EQ(RunTool(Schema, m_path), 0);
        m_db = Dao::OpenDatabase(m_path);
        ASSERT_TRUE(m_db);
    }
    // Declared before m_db because members are destroyed in reverse order: the database is
    // released first and its folder deleted after it.
    QTemporaryDir m_dir;
    QString m_path;
    std::unique_ptr<Dao::Database> m_db;
};

} // namespace

TEST_F(ShippedDatabaseTest, HoldsTheFormTypesAndLayoutsTablesEmptyWithTheirIndexes) {
    ASSERT_EQ(m_db->TableDefCount(), 2);
    for (const QString& table : {QStringLiteral("Kod_001"), QStringLiteral("Sabit")}) {
        auto rs = m_db->OpenRecordset(table);
        ASSERT_TRUE(rs) << table.toStdString();
        EXPECT_EQ(rs->RecordCount(), 0);
        // The index bears the same name as the first column of both tables.
        EXPECT_TRUE(rs->SetIndex(QStringLiteral("Sec_Kod"))) << table.toStdString();
    }
    auto kod = m_db->TableDefs(QStringLiteral("Kod_001"));
    ASSERT_EQ(kod->FieldCount(), 2);
    EXPECT_EQ(kod->Field(0)->Name, QStringLiteral("Sec_Kod"));
    EXPECT_EQ(kod->Field(0)->Size, 3);
    EXPECT_EQ(kod->Field(1)->Name, QStringLiteral("Sec_Ad"));
}

TEST_F(ShippedDatabaseTest, LayoutColumnsStandAtTheirPositions) {
    auto sabit = m_db->TableDefs(QStringLiteral("Sabit"));
    ASSERT_TRUE(sabit);
    // Sec_Kod stands at 0, the three Window families at 1 to 60, the three Coding families at 61
    // to 114, other columns at 115 to 135 and HeadingMap at 136 to 166, which makes 167.
    ASSERT_EQ(sabit->FieldCount(), 167);
    EXPECT_EQ(sabit->Field(0)->Name, QStringLiteral("Sec_Kod"));
    const struct {
        const char* stem;
        int first; // position of stem + "1"
        int count;
    } families[] = {
        {"WindowField", 1, 20},   {"WindowLeft", 21, 20},   {"WindowTop", 41, 20},   {"CodingField", 61, 18},
        {"CodingRegion", 79, 18}, {"CodingHidden", 97, 18}, {"HeadingMap", 136, 31},
    };
    for (const auto& family : families) {
        for (int k = 1; k <= family.count; ++k) {
            // Names count from 1 and positions from 0: CodingRegion18 stands at 79 + 18 - 1 = 96,
            // right before CodingHidden1 at 97.
            EXPECT_EQ(sabit->Field(family.first + k - 1)->Name,
                      QString::fromUtf8(family.stem) + QString::number(k));
        }
    }
    // These three may stand anywhere between the Coding families and HeadingMap. A column that is
    // absent leaves position at -1 and fails the lower bound.
    for (const QString& name : {QStringLiteral("FMT"), QStringLiteral("Ust"), QStringLiteral("Sol")}) {
        int position = -1;
        for (int i = 0; i < sabit->FieldCount(); ++i) {
            if (sabit->Field(i)->Name == name) {
                position = i;
            }
        }
        EXPECT_GE(position, 115) << name.toStdString();
        EXPECT_LE(position, 135) << name.toStdString();
    }
}

TEST_F(ShippedDatabaseTest, ColumnsHoldWhatIsWrittenIntoThem) {
    auto rs = m_db->OpenRecordset(QStringLiteral("Sabit"));
    ASSERT_TRUE(rs->AddNew());
    const struct {
        const char* column;
        QString value;
    } values[] = {
        {"Sec_Kod", QStringLiteral("999")},
        {"WindowField1", QStringLiteral("Kapama 1")},
        {"WindowLeft20", QStringLiteral("12,345678")},
        {"CodingField18", QStringLiteral("rezerve9")},
        {"CodingRegion18", QStringLiteral("500")},
        {"FMT",
         QStringLiteral("/home/operator/") + QString(240, QChar(0x015F)) + QStringLiteral("/Sınav Türü.fmt")},
        {"Ust", QStringLiteral("-0,5")},
        {"HeadingMap31", QStringLiteral(" ")},
    };
    // The FMT path is the long one: 15 + 240 + 15 = 270 characters, most of them outside ASCII.
    // Numbers go in as text with a decimal comma, so those columns must take text.
    for (const auto& v : values) {
        EXPECT_TRUE(rs->Fields(QString::fromUtf8(v.column)).SetValue(v.value)) << v.column;
    }
    EXPECT_TRUE(rs->Update());

    auto kod = m_db->OpenRecordset(QStringLiteral("Kod_001"));
    ASSERT_TRUE(kod->AddNew());
    EXPECT_TRUE(kod->Fields(QStringLiteral("Sec_Ad"))
                    .SetValue(QStringLiteral("8. SINIF DENEME SINAVI ÇOKTAN SEÇMELİ")));
    // Sec_Kod is three characters wide: 999 went into the other table, while the four characters
    // of 1000 must be refused.
    EXPECT_FALSE(kod->Fields(QStringLiteral("Sec_Kod")).SetValue(QStringLiteral("1000")));
}

TEST_F(ShippedDatabaseTest, AnExistingDatabaseIsNeverOverwritten) {
    {
        auto rs = m_db->OpenRecordset(QStringLiteral("Kod_001"));
        ASSERT_TRUE(rs->AddNew());
        rs->Fields(QStringLiteral("Sec_Kod")).SetValue(QStringLiteral("001"));
        ASSERT_TRUE(rs->Update());
    }
    // Closed before the tool runs on the same path and opened anew afterwards, so the one record
    // counted below is read from the file and not from an open connection.
    m_db.reset();
    EXPECT_EQ(RunTool(Schema, m_path), 0);
    auto db = Dao::OpenDatabase(m_path);
    EXPECT_EQ(db->OpenRecordset(QStringLiteral("Kod_001"))->RecordCount(), 1);

    // Not even a file that is no database.
    const QString other = m_dir.filePath(QStringLiteral("other.mdb"));
    {
        QFile file(other);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a database");
    }
    // An existing target counts as success for the tool: it exits with 0 and leaves the bytes as
    // they are.
    EXPECT_EQ(RunTool(Schema, other), 0);
    QFile file(other);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("not a database"));
}

TEST_F(ShippedDatabaseTest, AFailingScriptLeavesNoDatabase) {
    const QString broken = m_dir.filePath(QStringLiteral("broken.sql"));
    {
        QFile file(broken);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The first statement is valid and the second is not, so the script fails after it has
        // already created a table.
        file.write("CREATE TABLE \"A\" (\"x\" TEXT(3));\nCREATE TABLE oops (;\n");
    }
    const QString target = m_dir.filePath(QStringLiteral("new.mdb"));
    EXPECT_NE(RunTool(broken, target), 0);
    EXPECT_FALSE(QFile::exists(target));
    // No working file may stay behind either. A half-built target would be worse still, since the
    // next run would find it there and leave it alone.
    EXPECT_FALSE(QFile::exists(target + QStringLiteral(".part")));
}
