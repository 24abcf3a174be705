#pragma once

#include "platform/dao/Database.h"
#include "platform/forms/Form.h"
#include "platform/report/Report.h"

#include <QFrame>
#include <QHash>
#include <QToolButton>
#include <array>
#include <memory>

class ReportViewer;

// The preview of a print job's answer sheets, "Cevap Kağıtları": the print table's rows (all of
// them, or those of the grouping filter) bound to the answer-sheet report, shown page by page in
// the viewer, and printed from the toolbar through the printer setup dialog. The viewer renders
// only the page it shows, so a print table of any length opens at once.
class PreCevap : public Forms::Form {
    Q_OBJECT
public:
    // The report object outlives the window: made at the first opening, it is bound and laid out
    // anew by every later one, so what an opening does not set again stays from an earlier one.
    struct ReportStore {
        std::unique_ptr<Report> report;
        // The data fields' font sizes as the template gives them (points), by object name: a
        // size that the report refuses falls back to these, not to an earlier opening's.
        QHash<QString, double> templateFontSizes;
    };

    explicit PreCevap(std::shared_ptr<ReportStore> store, QWidget* parent = nullptr);
    ~PreCevap() override;

    static constexpr int ToolbarHeight = 615; // twips

    QFrame* Picture1 = nullptr;             // the toolbar, docked along the top edge
    std::array<QToolButton*, 8> Picture2{}; // 4 "Yazdır", 7 "Çıkış"; the others do not exist
    ReportViewer* CRViewer1 = nullptr;

    // The report object; nullptr until the first load has made it.
    Report* SheetReport() const { return m_store->report.get(); }

protected:
    void Load() override;
    void Unload() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Picture2_Click(int index);
    void BindPrintTable(Report& report);
    void PrintSheets();

    std::shared_ptr<ReportStore> m_store;
    std::unique_ptr<Dao::Database> m_db;
};
