#include "sheetreport/CevapKagit2Report.h"

#include "platform/report/Report.h"
#include "sheetreport/CevapKagit2Template.h"
#include "sheetreport/Section3Format.h"

namespace CevapKagit2Report {

std::unique_ptr<Report> Create(QString* error) {
    std::unique_ptr<Report> report = CevapKagit2Template::Create(error);
    if (report) {
        AttachFormat(*report);
    }
    return report;
}

bool AttachFormat(Report& report) {
    ReportSection* detail = report.Section(QStringLiteral("D"));
    if (detail == nullptr) {
        return false;
    }
    // The section belongs to the report, so the report outlives its own handler.
    Report* owner = &report;
    detail->SetFormatHandler([owner] { Section3_Format(*owner); });
    return true;
}

} // namespace CevapKagit2Report
