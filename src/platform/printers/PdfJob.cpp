#include "platform/printers/PdfJob.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>

namespace Printers {

bool WritePdfJob(const QString& path, const QString& title, int orientation, int firstPage, int lastPage,
                 int repeats, const PagePainter& paint) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setDocName(title);
    printer.setFullPage(true);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);

    QPainter painter;
    if (!painter.begin(&printer)) {
        return false;
    }
    const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
    const QRectF pageRect(0, 0, paper.width(), paper.height());
    bool first = true;
    for (int copy = 0; copy < repeats; ++copy) {
        for (int page = firstPage; page <= lastPage; ++page) {
            if (!first && !printer.newPage()) {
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
