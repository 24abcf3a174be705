/*
 * Paints a job's pages in turn onto one PdfDocument through a single QPainter, and fails when the
 * document cannot be begun, given a new page or ended.
 */
#include "platform/printers/PdfJob.h"

#include "platform/pdf/PdfDocument.h"

#include <QPainter>

namespace Printers {

bool WritePdfJob(const QString& path, const QString& title, int orientation, int firstPage, int lastPage,
                 int repeats, const PagePainter& paint) {
    PdfDocument pdf(path, orientation == 2);
    pdf.SetTitle(title);
    QPainter painter;
    if (!painter.begin(&pdf)) {
        return false;
    }
    const QRectF pageRect(QPointF(0, 0), QSizeF(pdf.PageSize()));
    bool first = true;
    for (int copy = 0; copy < repeats; ++copy) {
        for (int page = firstPage; page <= lastPage; ++page) {
            // Called between pages only: two sets of three pages take five calls.
            if (!first && !pdf.NewPage()) {
                painter.end();
                return false;
            }
            first = false;
            // Keeps a pen, clip or transform set by paint from reaching the next page.
            painter.save();
            paint(page, painter, pageRect);
            painter.restore();
        }
    }
    return painter.end();
}

} // namespace Printers
