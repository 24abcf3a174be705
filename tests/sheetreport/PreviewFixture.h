#pragma once

#include "LayoutFolder.h"
#include "platform/report/Report.h"
#include "sheetreport/PreCevap.h"
#include "shell/Module1.h"

#include <QString>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

// The preview on a program folder of its own: the shipped database with an empty print table,
// the closure bitmap beside it, the sheet report's windows registered afresh, and the print-job
// state of a print job with nothing in its layout yet (upright sheet, offsets 0, FieldTable 0).
class PreviewTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    static Module1::PrintJobState& State() { return Module1::State(); }

    // A text window in the next row, counted in TextWindowCount; add them before any coding.
    void AddTextWindow(const QString& field, double left, double top, double size);
    // A coding in the next row after the text windows and the codings so far.
    void AddCoding(const QString& field, int region);

    // A print-table row as the import begins it, every column a blank, with these values.
    void AddSheet(const ColumnValues& values);

    // Shows the preview as the print job does, and lets it settle.
    PreCevap* OpenPreview();
    // An object of the preview's report, by name; the test fails (by an exception) when there is none.
    ReportObject& Object(const QString& name) const;

    LayoutFolder m_folder;
    std::unique_ptr<Dao::Database> m_db;
    PreCevap* m_preview = nullptr;
    int m_codings = 0;
};
