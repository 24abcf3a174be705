#pragma once

#include <QString>
#include <memory>

class Report;

// The answer-sheet report as the preview uses it: the template of CevapKagit2Template with the
// per-sheet formatting attached.
namespace CevapKagit2Report {

// A new report CevapKagit2 whose detail section runs Section3_Format for every sheet; nullptr,
// with the reason in *error when given, only if the built-in template is damaged.
std::unique_ptr<Report> Create(QString* error = nullptr);

// Makes Section3_Format the detail section's format event of report (replacing any other).
// False, and nothing changed, when the report has no detail section "D".
bool AttachFormat(Report& report);

} // namespace CevapKagit2Report
