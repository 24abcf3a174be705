/*
 * Keeps a list of printers in memory and turns each accepted job into a PDF file through
 * WritePdfJob, on the caller's thread. Printers are looked up by device name at every call, so a
 * Remove counts from the next call on. PrintJob checks the printer, the orientation and the range
 * before it numbers the job.
 */
#include "platform/printers/PdfFolderBackend.h"

#include "platform/printers/PdfJob.h"

#include <QDir>

namespace Printers {

PdfFolderBackend::PdfFolderBackend(QString folder, QList<PdfFolderPrinter> printers, QString defaultName)
    : m_folder(std::move(folder)), m_printers(std::move(printers)), m_defaultName(std::move(defaultName)) {}

// An unknown name changes nothing. The default name stays even when its printer goes.
void PdfFolderBackend::Remove(const QString& deviceName) {
    m_printers.removeIf([&](const PdfFolderPrinter& p) { return p.info.DeviceName == deviceName; });
}

QString PdfFolderBackend::JobFile(const QString& deviceName, int n) const {
    QString base = deviceName;
    // Left in, the slash would name a subfolder: "lab/a4" and 3 give "lab_a4-3.pdf".
    base.replace(u'/', u'_');
    return QDir(m_folder).filePath(QStringLiteral("%1-%2.pdf").arg(base).arg(n));
}

QList<PrinterInfo> PdfFolderBackend::Installed() {
    QList<PrinterInfo> list;
    for (const PdfFolderPrinter& printer : m_printers) {
        list.append(printer.info);
    }
    return list;
}

QString PdfFolderBackend::DefaultPrinterName() {
    return m_defaultName;
}

// The pointer leads into m_printers and holds only until that list changes.
const PdfFolderPrinter* PdfFolderBackend::Find(const QString& deviceName) const {
    for (const PdfFolderPrinter& printer : m_printers) {
        if (printer.info.DeviceName == deviceName) {
            return &printer;
        }
    }
    return nullptr;
}

bool PdfFolderBackend::SupportsOrientation(const PrinterInfo& printer, int orientation) {
    const PdfFolderPrinter* found = Find(printer.DeviceName);
    return found && (orientation == 1 || (orientation == 2 && !found->refusesLandscape));
}

bool PdfFolderBackend::PrintJob(const PrinterInfo& printer, int orientation, int firstPage, int lastPage,
                                int copies, const PagePainter& paint, QString* reason) {
    if (Find(printer.DeviceName) == nullptr) {
        return Refused(reason, PrinterGoneReason());
    }
    if (!SupportsOrientation(printer, orientation)) {
        return Refused(reason, QStringLiteral("yazıcı bu yönde yazdırmıyor"));
    }
    if (firstPage > lastPage || copies < 1) {
        return Refused(reason, NoPagesReason());
    }
    // Refused jobs take no number, but one whose writing fails has used its own.
    const QString path = JobFile(printer.DeviceName, ++m_jobs);
    if (WritePdfJob(path, printer.DeviceName, orientation, firstPage, lastPage, copies, paint)) {
        return true;
    }
    // Clears away what a failed write may have left under the job's name.
    QFile::remove(path);
    return Refused(reason, SpoolFailedReason());
}

} // namespace Printers
