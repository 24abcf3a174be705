// Opening the page viewer on few and on many pages, and printing through the printers module
// into PDF files, with pages per second and peak memory. Prints figures; never fails.
#include "platform/printers/PdfFolderBackend.h"
#include "platform/printers/Printers.h"
#include "platform/report/PageSource.h"
#include "platform/reportviewer/ReportViewer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QTemporaryDir>
#include <cstdio>
#include <sys/resource.h>

namespace {

// A page with some text and a grid of filled circles, roughly an answer sheet's load.
void PaintSheet(int page, QPainter& painter, const QRectF& rect) {
    // Sizes are fractions of the page width, so the sheet looks the same at screen and printer
    // resolution.
    const double unit = rect.width() / 50;
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    // Forty circles to a row: number 85 falls in column 5 of row 2, at 7 units across and 12 down.
    // The page number moves the grid by 0 to 6 units, so neighbouring pages differ.
    for (int i = 0; i < 225; ++i) {
        painter.drawEllipse(
            QRectF(unit * (2 + i % 40), unit * (10 + i / 40 + page % 7), unit * 0.8, unit * 0.8));
    }
    // Text is drawn with the pen, and none would appear with the NoPen set for the circles.
    painter.setPen(Qt::black);
    painter.drawText(rect.adjusted(unit, unit, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                     QStringLiteral("Sayfa %1").arg(page));
}

// Holds just a page count and paints on request, so 100,000 pages cost no memory here and the
// figures show the viewer's own work.
class Sheets : public PageSource {
public:
    explicit Sheets(int pages) : m_pages(pages) {}
    int PageCount() override { return m_pages; }
    void RenderPage(int pageIndex, QPainter& painter, const QRectF& pageRect) override {
        PaintSheet(pageIndex, painter, pageRect);
    }

private:
    int m_pages;
};

long PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

void ViewerOpening(int pages) {
    // Declared before the viewer, which is given its address, so it outlives it.
    Sheets source(pages);
    ReportViewer viewer;
    viewer.resize(900, 1200);
    QElapsedTimer timer;
    timer.start();
    viewer.SetReportSource(&source);
    viewer.ViewReport();
    viewer.show();
    // Grabbing draws the widget at once, without an event loop, so painting falls inside the
    // measured time.
    viewer.grab();
    const double openMs = timer.nsecsElapsed() / 1e6;
    timer.restart();
    viewer.ShowPage(pages);
    viewer.grab();
    const double lastMs = timer.nsecsElapsed() / 1e6;
    std::printf("viewer, %7d pages: open and show page 1 %7.1f ms, jump to the last page %7.1f ms\n", pages,
                openMs, lastMs);
}

void PrintToPdf(int pages) {
    QTemporaryDir dir;
    const Printers::PrinterInfo printer{QStringLiteral("Bench"), QStringLiteral("PDF"),
                                        QStringLiteral("file:")};
    Printers::SetBackend(std::make_unique<Printers::PdfFolderBackend>(
        dir.path(), QList<Printers::PdfFolderPrinter>{{printer, false}}, printer.DeviceName));
    QElapsedTimer timer;
    timer.start();
    const bool printed = Printers::Print(pages, PaintSheet, 1, 1, 32767);
    const double seconds = timer.nsecsElapsed() / 1e9;
    // The peak is that of the whole process so far, including the viewer runs and earlier prints.
    std::printf("print to PDF, %6d pages: %s, %8.1f pages/s, peak memory %ld MB\n", pages,
                printed ? "done" : "FAILED", pages / seconds, PeakMegabytes());
    // Replaces the backend while the folder it writes to still exists; dir deletes it on return.
    Printers::SetBackend(nullptr);
}

} // namespace

int main(int argc, char** argv) {
    // Must be set before QApplication is built, which picks the platform then. A value already set
    // by the user is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    for (int pages : {10, 100000}) {
        ViewerOpening(pages);
    }
    for (int pages : {100, 2000}) {
        PrintToPdf(pages);
    }
    return 0;
}
