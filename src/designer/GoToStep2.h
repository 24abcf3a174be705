#pragma once

#include "designer/LayoutValues.h"
#include "shell/Module1.h"

// "İleri": hands the layout on the Step 1 screen over to Step 2 (HandOverLayout) and, when it
// passes, shows the Step 2 window ("frmPencere2", through the window registry). Shows no message.
void GoToStep2(const LayoutValues& values);

// Into the print-job state go the distinct fields of the text windows and then of the codings
// (FieldTable column 0), the number of text windows and the form type's code. Column 0 is
// emptied first; with no form-type code or no sheet-map path nothing else happens, and the
// result is false.
bool HandOverLayout(const LayoutValues& values, Module1::PrintJobState& state);
