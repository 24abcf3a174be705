#pragma once

#include "platform/printers/Printers.h"

#include <QDeadlineTimer>
#include <atomic>
#include <functional>
#include <optional>

namespace Printers {

// The system's printers: the CUPS queues. A job is written as a PDF file and handed to CUPS, so
// that a refused job is known at once instead of vanishing silently. Every exchange with the
// scheduler runs on a thread of its own, and the caller waits for it only while it makes
// progress: a scheduler that does not answer within TimeoutMilliseconds gives no printers or a
// failed job, never a frozen window. Once it has failed to answer it is left alone for
// QuietMilliseconds, so that a dialog that asks several times waits only once.
class CupsBackend : public Backend {
public:
    static constexpr int TimeoutMilliseconds = 3000;
    static constexpr int QuietMilliseconds = 10000;

    QList<PrinterInfo> Installed() override;
    QString DefaultPrinterName() override;
    bool PrintJob(const PrinterInfo& printer, int orientation, int firstPage, int lastPage, int copies,
                  const PagePainter& paint, QString* reason) override;
    bool SupportsOrientation(const PrinterInfo& printer, int orientation) override;

private:
    struct Listing;
    std::optional<Listing> List();
    // Runs work on a thread of its own (see the class); false when it was given up.
    bool WithinTime(std::function<void(const std::atomic<bool>& abandoned, std::atomic<int>& progress)> work);

    QDeadlineTimer m_quietUntil{0};
};

} // namespace Printers
