/*
 * Registers the form factories; the preview's lambda shares ownership of one store, so successive
 * windows reuse its report.
 */
#include "sheetreport/SheetReportForms.h"

#include "platform/forms/FormRegistry.h"
#include "sheetreport/PreCevap.h"
#include "sheetreport/frmPrinterSetUp.h"

void RegisterSheetReportForms() {
    auto store = std::make_shared<PreCevap::ReportStore>();
    Forms::RegisterForm(QStringLiteral("PreCevap"), [store] { return new PreCevap(store); });
    RegisterPrinterSetupForms();
}
