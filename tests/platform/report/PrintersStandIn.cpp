// The printers module's functions over whatever backend the test installs; only built while the
// printers module itself is not part of the build.
#include "platform/printers/Printers.h"

#include <algorithm>

namespace Printers {
namespace {
// Null until a test installs a backend; until then Installed gives an empty list, and
// SetOrientation and Print return false.
std::unique_ptr<Backend> g_backend;
PrinterInfo g_current;
int g_orientation = 1;
} // namespace

QList<PrinterInfo> Installed() {
    return g_backend ? g_backend->Installed() : QList<PrinterInfo>{};
}

// An unknown name leaves the earlier choice in place.
bool SetCurrent(const QString& deviceName) {
    for (const PrinterInfo& printer : Installed()) {
        if (printer.DeviceName == deviceName) {
            g_current = printer;
            return true;
        }
    }
    return false;
}

PrinterInfo Current() {
    return g_current;
}

int Orientation() {
    return g_orientation;
}

bool SetOrientation(int orientation) {
    if ((orientation != 1 && orientation != 2) || !g_backend ||
        !g_backend->SupportsOrientation(g_current, orientation)) {
        return false;
    }
    g_orientation = orientation;
    return true;
}

bool Print(int pageCount, const PagePainter& paint, int copies, int fromPage, int toPage) {
    // Pages come in counted from 1 and go out counted from 0. With 3 pages, 2 to 99 is cut to 2 to
    // 3 and passed on as 1 to 2; 4 to 99 gives first 4 and last 3 and is refused.
    const int first = std::max(1, fromPage);
    const int last = std::min(toPage, pageCount);
    if (!g_backend || first > last || copies < 1) {
        return false;
    }
    return g_backend->PrintJob(g_current, g_orientation, first - 1, last - 1, copies, paint);
}

// Printer and orientation are reset as well, so no test inherits the choices of another.
void SetBackend(std::unique_ptr<Backend> backend) {
    g_backend = std::move(backend);
    g_current = PrinterInfo{};
    g_orientation = 1;
}

} // namespace Printers
