/*
 * Keeps the backend, the chosen printer and the orientations in one static object, from which the
 * namespace's functions answer. TheBackend creates a CupsBackend on first use unless SetBackend
 * has supplied another. Print brings the parts together: Current picks the printer, PageRange
 * settles the pages, and the backend's PrintJob does the work. The state has no lock, so calls
 * must not overlap.
 */
#include "platform/printers/Printers.h"

#include "platform/printers/CupsBackend.h"

#include <QHash>
#include <optional>

namespace Printers {
namespace {

struct State {
    std::unique_ptr<Backend> backend;
    std::optional<PrinterInfo> current;
    QHash<QString, int> orientations; // by device name; a printer never set is portrait
};

State& TheState() {
    static State state;
    return state;
}

Backend& TheBackend() {
    State& state = TheState();
    if (!state.backend) {
        state.backend = std::make_unique<CupsBackend>();
    }
    return *state.backend;
}

std::optional<PrinterInfo> FindInstalled(const QString& deviceName) {
    for (const PrinterInfo& printer : TheBackend().Installed()) {
        if (printer.DeviceName == deviceName) {
            return printer;
        }
    }
    return std::nullopt;
}

int OrientationOf(const PrinterInfo& printer) {
    return TheState().orientations.value(printer.DeviceName, 1);
}

} // namespace

QList<PrinterInfo> Installed() {
    return TheBackend().Installed();
}

bool SetCurrent(const QString& deviceName) {
    std::optional<PrinterInfo> printer = FindInstalled(deviceName);
    if (!printer) {
        return false;
    }
    TheState().current = *printer;
    return true;
}

// A printer once set is returned without asking the backend. Otherwise the choice is worked out
// anew at each call and not stored, so it follows a change of the default.
PrinterInfo Current() {
    State& state = TheState();
    if (state.current) {
        return *state.current;
    }
    const QList<PrinterInfo> installed = TheBackend().Installed();
    const QString defaultName = TheBackend().DefaultPrinterName();
    for (const PrinterInfo& printer : installed) {
        if (printer.DeviceName == defaultName) {
            return printer;
        }
    }
    return installed.isEmpty() ? PrinterInfo{} : installed.first();
}

int Orientation() {
    return OrientationOf(Current());
}

bool SetOrientation(int orientation) {
    if (orientation != 1 && orientation != 2) {
        return false;
    }
    // Held in a variable so that the printer asked is also the one whose orientation is stored.
    const PrinterInfo printer = Current();
    if (printer.DeviceName.isEmpty() || !TheBackend().SupportsOrientation(printer, orientation)) {
        return false;
    }
    TheState().orientations.insert(printer.DeviceName, orientation);
    return true;
}

std::optional<std::pair<int, int>> PageRange(int pageCount, int fromPage, int toPage) {
    const int first = std::max(fromPage, 1);
    // Of 10 pages, 0..32767 gives 1..10 and 8..20 gives 8..10, while 11..12 gives nothing, as 11
    // lies beyond the last page 10. With 40000 pages, 32767 still means 40000.
    const int last = (toPage >= AllPages || toPage > pageCount) ? pageCount : toPage;
    if (pageCount < 1 || first > last) {
        return std::nullopt;
    }
    return std::pair(first, last);
}

QString NoAnswerReason() {
    return QStringLiteral("yazdırma sistemi yanıt vermiyor");
}

QString PrinterGoneReason() {
    return QStringLiteral("yazıcı bulunamadı");
}

QString SpoolFailedReason() {
    return QStringLiteral("geçici dosya yazılamadı");
}

QString NoPagesReason() {
    return QStringLiteral("yazdırılacak sayfa yok");
}

bool Refused(QString* reason, const QString& why) {
    if (reason != nullptr) {
        *reason = why;
    }
    return false;
}

bool Print(int pageCount, const PagePainter& paint, int copies, int fromPage, int toPage,
           PrintFailure* failure) {
    const auto fail = [failure](const QString& printer, const QString& reason) {
        if (failure != nullptr) {
            *failure = PrintFailure{printer, reason};
        }
        return false;
    };
    const PrinterInfo printer = Current();
    const std::optional<std::pair<int, int>> range = PageRange(pageCount, fromPage, toPage);
    // Checked before the printer, so an empty range is reported as such even when there is no
    // printer. An empty paint is refused here because calling it would throw.
    if (!range || copies < 1 || !paint) {
        return fail(printer.DeviceName, NoPagesReason());
    }
    if (printer.DeviceName.isEmpty()) {
        return fail(QString(), QStringLiteral("yazıcı yok"));
    }
    QString reason;
    // Pages are 1-based up to here and 0-based in the backends: 3..5 is passed as 2..4.
    if (!TheBackend().PrintJob(printer, OrientationOf(printer), range->first - 1, range->second - 1, copies,
                               paint, &reason)) {
        return fail(printer.DeviceName,
                    reason.isEmpty() ? QStringLiteral("yazıcı işi kabul etmedi") : reason);
    }
    return true;
}

void SetBackend(std::unique_ptr<Backend> backend) {
    State& state = TheState();
    // Destroys the previous backend; after nullptr the next TheBackend call makes a new one. The
    // printer and orientations go too, since their names belong to the old backend's printers.
    state.backend = std::move(backend);
    state.current.reset();
    state.orientations.clear();
}

} // namespace Printers
