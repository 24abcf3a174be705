#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

class QPainter;
class QRectF;

// The installed printers and the one application-wide current printer. The system
// implementation speaks to CUPS through Qt; tests install a file-backed one whose printers
// write PDF files (PdfFolderBackend).
namespace Printers {

// A last page of this value means up to the last page, however many pages the job has: the
// page fields of the print settings are 16-bit.
inline constexpr int AllPages = 32767;

struct PrinterInfo {
    QString DeviceName; // the name the platform lists it by
    QString DriverName; // CUPS: the make and model
    QString Port;       // CUPS: the device URI
};

// Paints page pageIndex (0-based) of a job into pageRect, the whole sheet of paper in the
// painter's device coordinates (full page, no margins), so twips are measured from the paper's
// top-left corner. In landscape the rectangle is the paper turned on its side.
using PagePainter = std::function<void(int pageIndex, QPainter& painter, const QRectF& pageRect)>;

class Backend {
public:
    virtual ~Backend() = default;
    virtual QList<PrinterInfo> Installed() = 0;
    // The device name of the platform's default printer; empty when there is none.
    virtual QString DefaultPrinterName() { return {}; }
    // Prints pages firstPage..lastPage (0-based, inclusive) copies times on the named printer in
    // the given orientation (1 portrait, 2 landscape). False, with the reason in the program's
    // words in *reason, when the printer is gone, refuses the job, the print system does not
    // answer in time or the job cannot be written.
    virtual bool PrintJob(const PrinterInfo& printer, int orientation, int firstPage, int lastPage,
                          int copies, const PagePainter& paint, QString* reason) = 0;
    // False when the printer cannot print in that orientation.
    virtual bool SupportsOrientation(const PrinterInfo& printer, int orientation) = 0;
};

// The installed printers by device name, in the platform's order.
QList<PrinterInfo> Installed();

// Makes the named installed printer the current one for the rest of the run; false (and the
// current printer unchanged) when there is no such printer. Names compare exactly.
bool SetCurrent(const QString& deviceName);

// The current printer: the one last set, else the platform's default, else the first installed,
// else empty names. A printer set earlier stays current even if it has since disappeared; printing
// on it then fails.
PrinterInfo Current();

// The current printer's orientation, 1 portrait (the start) or 2 landscape. Each printer keeps
// the orientation last set on it.
int Orientation();

// False, and the orientation unchanged, when the value is not 1 or 2, there is no current
// printer, or the current printer refuses it.
bool SetOrientation(int orientation);

// Why a job printed nothing: the printer it was meant for (empty when there is none) and the
// reason, a short Turkish phrase such as "yazıcı bulunamadı".
struct PrintFailure {
    QString Printer;
    QString Reason;
};

// Reasons shared by the backends.
QString NoAnswerReason();    // the print system did not answer in time, or is not running
QString PrinterGoneReason(); // no such printer (any more)
QString SpoolFailedReason(); // the job's file could not be written (a full temporary folder)
QString NoPagesReason();     // the page range holds no page
// A backend's refused job: *reason, when asked for, becomes why; false, to be returned.
bool Refused(QString* reason, const QString& why);

// Prints a job of pageCount pages on the current printer in its orientation, on A4 paper:
// pages fromPage..toPage (1-based; a fromPage below 1 starts at the first page; toPage 32767 or
// beyond the last page means up to the last page), copies times. Pages are painted one after
// another, so memory does not grow with the number of pages. False when there is nothing to
// print (no pages, an empty range, fewer than one copy), no current printer, or the printer is
// gone or refuses the job; then *failure, when given, says which printer and why.
bool Print(int pageCount, const PagePainter& paint, int copies, int fromPage, int toPage,
           PrintFailure* failure = nullptr);

// The first and last page (1-based) that fromPage..toPage selects of pageCount pages, as Print
// reads them; nothing when the range holds no page.
std::optional<std::pair<int, int>> PageRange(int pageCount, int fromPage, int toPage);

// Replaces the backend (tests); nullptr returns to the system's. Either way the current printer
// and the orientations set so far are forgotten.
void SetBackend(std::unique_ptr<Backend> backend);

} // namespace Printers
