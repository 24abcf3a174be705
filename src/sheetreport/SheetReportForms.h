#pragma once

// Registers the windows of the sheet report by name (the preview "PreCevap" and the printer
// setup dialog "frmPrinterSetUp"), each with the state it keeps across its openings. Called once
// at start-up; calling it again starts that state anew.
void RegisterSheetReportForms();
