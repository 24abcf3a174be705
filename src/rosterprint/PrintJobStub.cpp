#include "rosterprint/frmPencere2.h"

// Stands in for the print job until it is merged; "Yazdır" then does nothing.
void RunPrintJob(frmPencere2& /*form*/) {}
