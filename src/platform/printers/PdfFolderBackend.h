#pragma once

#include "platform/printers/Printers.h"

#include <QList>
#include <QString>

namespace Printers {

struct PdfFolderPrinter {
    PrinterInfo info;
    bool refusesLandscape = false;
};

// Printers for tests that print into PDF files in one folder: one file per job, named
// "<device name>-<job number>.pdf" (job numbers count from 1 over the backend's life; "/" in a
// device name becomes "_"), holding the page range once per copy, one set after the other, each
// page the shape of the paper in the job's orientation. A printer that refuses landscape refuses
// such a job as well.
class PdfFolderBackend : public Backend {
public:
    PdfFolderBackend(QString folder, QList<PdfFolderPrinter> printers, QString defaultName = {});

    // The printer disappears, as an unplugged or deleted queue does.
    void Remove(const QString& deviceName);

    // The file that job number n writes (whether or not it has run).
    QString JobFile(const QString& deviceName, int n) const;

    QList<PrinterInfo> Installed() override;
    QString DefaultPrinterName() override;
    bool PrintJob(const PrinterInfo& printer, int orientation, int firstPage, int lastPage, int copies,
                  const PagePainter& paint, QString* reason) override;
    bool SupportsOrientation(const PrinterInfo& printer, int orientation) override;

private:
    const PdfFolderPrinter* Find(const QString& deviceName) const;

    QString m_folder;
    QList<PdfFolderPrinter> m_printers;
    QString m_defaultName;
    int m_jobs = 0;
};

} // namespace Printers
