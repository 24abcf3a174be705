/*
 * Gives a preview test its surroundings and takes them down again. SetUp leaves an empty print
 * job, an empty AnaKod table and a fresh form registry. The Add methods then write layout rows
 * into the print-job state and sheet rows into the database, and OpenPreview shows the form over
 * both. Object reads from the preview opened last.
 */
#include "PreviewFixture.h"

#include "SheetTestSupport.h"

#include "platform/dao/Recordset.h"
#include "platform/forms/FormRegistry.h"
#include "rosterprint/PrintTable.h"
#include "sheetreport/SheetReportForms.h"

#include <QApplication>
#include <QFile>
#include <stdexcept>

void PreviewTest::SetUp() {
    StartEmptyPrintJob();
    ASSERT_TRUE(m_folder.IsValid());
    ASSERT_TRUE(m_folder.MakeShippedDatabase()) << "the build tool make_layout_db makes the database";
    ASSERT_TRUE(QFile::copy(QStringLiteral(SORVINTA_SOURCE_DIR "/resources/bualani.bmp"),
                            m_folder.FilePath(QStringLiteral("bualani.bmp"))));
    m_db = m_folder.OpenDatabase();
    ASSERT_TRUE(m_db);
    CreatePrintTable(m_db.get(), QStringLiteral("AnaKod"));
    ASSERT_TRUE(m_db->TableDefs(QStringLiteral("AnaKod")));

    Forms::ClearRegistry();
    RegisterSheetReportForms();
}

void PreviewTest::TearDown() {
    for (Forms::Form* form : Forms::Form::LiveForms()) {
        form->Discard();
    }
    // processEvents does not run deferred deletions outside an event loop, so they are sent here,
    // before the registry and the state are reset.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Forms::ClearRegistry();
    Module1::ResetState();
}

void PreviewTest::AddTextWindow(const QString& field, double left, double top, double size) {
    // Counting before use puts the first window in row 1; row 0 is not written here.
    const int row = ++State().TextWindowCount;
    State().FieldTable[row][0] = Module1::FieldNumber(field);
    State().FieldTable[row][2] = left;
    State().FieldTable[row][3] = top;
    State().FieldTable[row][4] = size;
}

void PreviewTest::AddCoding(const QString& field, int region) {
    // With two windows, the first coding takes row 3, the very row a window added later would
    // claim.
    const int row = State().TextWindowCount + ++m_codings;
    State().FieldTable[row][0] = Module1::FieldNumber(field);
    State().FieldTable[row][2] = region;
    State().CodingShowsText[m_codings] = QStringLiteral("0");
}

void PreviewTest::AddSheet(const ColumnValues& values) {
    ColumnValues row;
    for (const PrintTableColumn& column : PrintTableColumns()) {
        row.append({column.name, QStringLiteral(" ")});
    }
    // A column given in values appears twice in the row, its blank first.
    row.append(values);
    ASSERT_TRUE(AddRow(*m_db, QStringLiteral("AnaKod"), row));
}

PreCevap* PreviewTest::OpenPreview() {
    m_preview = qobject_cast<PreCevap*>(Forms::Show(QStringLiteral("PreCevap")));
    QApplication::processEvents();
    return m_preview;
}

ReportObject& PreviewTest::Object(const QString& name) const {
    Report* report = m_preview ? m_preview->SheetReport() : nullptr;
    ReportObject* object = report ? report->Object(name) : nullptr;
    if (object == nullptr) {
        throw std::runtime_error("the preview's report has no object " + name.toStdString());
    }
    return *object;
}
