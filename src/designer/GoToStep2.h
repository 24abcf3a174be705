#pragma once

class frmPencere;

// "İleri": hands the layout on the Step 1 screen over to Step 2 and shows the Step 2 window
// ("frmPencere2", through the window registry). Into the print-job state go the distinct fields
// of the text windows and then of the codings (FieldTable column 0), the number of text windows
// and the form type's code. Column 0 is emptied first; with no form-type code or no sheet-map
// path nothing else happens. Shows no message.
void GoToStep2(frmPencere& form);
