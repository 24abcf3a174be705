#pragma once

#include "platform/printers/Printers.h"

namespace Printers {

// The system's printers: the CUPS queues as Qt lists them. A job is written as a PDF file and
// handed to CUPS, so that a refused job is known at once instead of vanishing silently.
class CupsBackend : public Backend {
public:
    QList<PrinterInfo> Installed() override;
    QString DefaultPrinterName() override;
    bool PrintJob(const PrinterInfo& printer, int orientation, int firstPage, int lastPage, int copies,
                  const PagePainter& paint) override;
    bool SupportsOrientation(const PrinterInfo& printer, int orientation) override;
};

} // namespace Printers
