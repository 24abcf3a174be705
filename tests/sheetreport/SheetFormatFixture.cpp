/*
 * Creates the report, gives it a temporary current folder with the bitmap, and starts from an
 * empty print job. A case then calls AddRegion, passes the returned number to AddCoding, and binds
 * and formats rows made by Row. The layout lives in the program-wide Module1 state, which TearDown
 * resets for the next test.
 */
#include "SheetFormatFixture.h"

#include "SheetTestSupport.h"

#include "platform/report/MemoryRowSource.h"
#include "sheetreport/CevapKagit2Report.h"

#include <QDir>
#include <QFile>

void SheetFormatTest::SetUp() {
    QString error;
    m_report = CevapKagit2Report::Create(&error);
    ASSERT_NE(m_report, nullptr) << error.toStdString();
    m_detail = m_report->Section(QStringLiteral("D"));
    ASSERT_NE(m_detail, nullptr);

    ASSERT_TRUE(m_folder.isValid());
    ASSERT_TRUE(QFile::copy(QStringLiteral(SORVINTA_SOURCE_DIR "/resources/bualani.bmp"),
                            m_folder.filePath(QStringLiteral("bualani.bmp"))));
    // Noted before the change so that TearDown can go back; the temporary folder is removed after
    // that, when it is no longer the current one.
    m_previousFolder = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(m_folder.path()));

    NewLayout();
}

void SheetFormatTest::NewLayout() {
    StartEmptyPrintJob();
    // Has to restart together with the emptied field table: a count carried over would leave a 0
    // row before the next coding, and codings end at the first 0.
    m_codings = 0;
}

void SheetFormatTest::TearDown() {
    QDir::setCurrent(m_previousFolder);
    Module1::ResetState();
}

int SheetFormatTest::AddRegion(const QString& kind, int rowFrom, int colFrom, const QString& characters,
                               int length, const QString& flags) {
    return AddSheetRegion(kind, rowFrom, colFrom, characters, QString::number(length), flags);
}

void SheetFormatTest::AddCoding(int field, int region, const QString& showsText) {
    ++m_codings;
    // The field table counts text windows first, CodingShowsText codings alone: after 2 text
    // windows the first coding is row 3 there but entry 1 here.
    const int row = State().TextWindowCount + m_codings;
    State().FieldTable[row][0] = field;
    State().FieldTable[row][2] = region;
    State().CodingShowsText[m_codings] = showsText;
}

QStringList SheetFormatTest::Row(std::initializer_list<std::pair<int, QString>> values) const {
    QStringList row;
    for (int i = 0; i < m_report->FieldCount(); ++i) {
        row.append(QStringLiteral(" "));
    }
    for (const auto& [field, value] : values) {
        // The column comes from the report's own field object, so the row follows the report's
        // field order and not the FieldNumbers.
        const int column = Object(QStringLiteral("Field%1").arg(field)).FieldIndex();
        EXPECT_GE(column, 0) << field;
        if (column >= 0) {
            row[column] = value;
        }
    }
    return row;
}

void SheetFormatTest::Bind(const QList<QStringList>& rows) {
    m_report->SetDataSource(std::make_shared<MemoryRowSource>(rows));
}

void SheetFormatTest::Format(int record) {
    ASSERT_TRUE(m_report->FormatRecord(record));
}

void SheetFormatTest::FormatSheet(const QStringList& row) {
    Bind({row});
    Format(0);
}

ReportObject& SheetFormatTest::Object(const QString& name) const {
    ReportObject* object = m_detail->Object(name);
    EXPECT_NE(object, nullptr) << name.toStdString();
    return *object;
}

ReportObject& SheetFormatTest::Mark(int index) const {
    return Object(QStringLiteral("Text%1").arg(166 + index));
}

ReportObject& SheetFormatTest::Box(int index) const {
    return Object(QStringLiteral("Text%1").arg(50 + index));
}

QList<int> SheetFormatTest::ShownMarks() const {
    QList<int> shown;
    for (int i = 0; i < 225; ++i) {
        if (!Mark(i).Suppress()) {
            shown.append(i);
        }
    }
    return shown;
}
