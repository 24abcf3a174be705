#include "platform/printers/PdfJob.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace Printers {

bool WritePdfJob(const QString& path, const QString& title, int orientation, int firstPage, int lastPage,
                 int repeats, const PagePainter& paint) {
    // A PDF writer rather than a QPrinter: making a QPrinter asks the print system for its
    // default printer, which blocks for as long as a stopped scheduler does not answer.
    QPdfWriter writer(path);
    writer.setTitle(title);
    writer.setResolution(1200);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                     orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait,
                                     QMarginsF(0, 0, 0, 0)));

    QPainter painter;
    if (!painter.begin(&writer)) {
        return false;
    }
    const QRectF pageRect(0, 0, writer.width(), writer.height());
    bool first = true;
    for (int copy = 0; copy < repeats; ++copy) {
        for (int page = firstPage; page <= lastPage; ++page) {
            if (!first && !writer.newPage()) {
                painter.end();
                return false;
            }
            first = false;
            painter.save();
            paint(page, painter, pageRect);
            painter.restore();
        }
    }
    return painter.end();
}

} // namespace Printers
