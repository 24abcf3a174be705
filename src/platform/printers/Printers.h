#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <memory>

class QPainter;
class QRectF;

// The installed printers and the one application-wide current printer. The system
// implementation speaks to CUPS through Qt; tests install a file-backed one whose printers
// write PDF files.
namespace Printers {

struct PrinterInfo {
    QString DeviceName; // the name the platform lists it by
    QString DriverName;
    QString Port;
};

// Paints page pageIndex (0-based) of a job into pageRect, the whole sheet of paper in the
// painter's device coordinates (full page, no margins), so twips are measured from the paper's
// top-left corner.
using PagePainter = std::function<void(int pageIndex, QPainter& painter, const QRectF& pageRect)>;

class Backend {
public:
    virtual ~Backend() = default;
    virtual QList<PrinterInfo> Installed() = 0;
    // Prints pages firstPage..lastPage (0-based, inclusive) copies times on the named printer in
    // the given orientation (1 portrait, 2 landscape). False when the printer is gone or refuses
    // the job.
    virtual bool PrintJob(const PrinterInfo& printer, int orientation, int firstPage, int lastPage, int copies,
                          const PagePainter& paint) = 0;
    // False when the printer cannot print in that orientation.
    virtual bool SupportsOrientation(const PrinterInfo& printer, int orientation) = 0;
};

// The installed printers by device name, in the platform's order.
QList<PrinterInfo> Installed();

// Makes the named installed printer the current one for the rest of the run; false (and the
// current printer unchanged) when there is no such printer.
bool SetCurrent(const QString& deviceName);

// The current printer: the one last set, else the platform's default, else empty names.
PrinterInfo Current();

// The current printer's orientation, 1 portrait (the start) or 2 landscape.
int Orientation();

// False, and the orientation unchanged, when the value is not 1 or 2 or the current printer
// refuses it.
bool SetOrientation(int orientation);

// Prints a job of pageCount pages on the current printer: pages fromPage..toPage (1-based;
// toPage 32767 or beyond the last page means up to the last page), copies times. Pages are
// painted one after another, so memory does not grow with the number of pages. False when
// nothing could be printed.
bool Print(int pageCount, const PagePainter& paint, int copies, int fromPage, int toPage);

// Replaces the backend (tests); nullptr returns to the system's.
void SetBackend(std::unique_ptr<Backend> backend);

} // namespace Printers
