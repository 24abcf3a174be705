#include "platform/printers/CupsBackend.h"

#include "platform/printers/PdfJob.h"

#include <QCoreApplication>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <cups/cups.h>

namespace Printers {
namespace {

struct DestsDeleter {
    int count = 0;
    void operator()(cups_dest_t* dests) const { cupsFreeDests(count, dests); }
};
using Dests = std::unique_ptr<cups_dest_t, DestsDeleter>;

struct DestInfoDeleter {
    void operator()(cups_dinfo_t* info) const { cupsFreeDestInfo(info); }
};
using DestInfo = std::unique_ptr<cups_dinfo_t, DestInfoDeleter>;

struct OptionsDeleter {
    int count = 0;
    void operator()(cups_option_t* options) const { cupsFreeOptions(count, options); }
};

// Qt names an instance of a queue "queue/instance", as CUPS itself writes it.
std::pair<QByteArray, QByteArray> QueueAndInstance(const QString& deviceName) {
    const qsizetype slash = deviceName.indexOf(u'/');
    if (slash < 0) {
        return {deviceName.toLocal8Bit(), {}};
    }
    return {deviceName.left(slash).toLocal8Bit(), deviceName.mid(slash + 1).toLocal8Bit()};
}

Dests NamedDest(const QString& deviceName) {
    if (deviceName.isEmpty()) {
        return Dests(nullptr, DestsDeleter{0});
    }
    const auto [queue, instance] = QueueAndInstance(deviceName);
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.constData(),
                                         instance.isEmpty() ? nullptr : instance.constData());
    return Dests(dest, DestsDeleter{dest ? 1 : 0});
}

} // namespace

QList<PrinterInfo> CupsBackend::Installed() {
    cups_dest_t* raw = nullptr;
    const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &raw);
    const Dests dests(raw, DestsDeleter{count});

    QList<PrinterInfo> printers;
    for (const QPrinterInfo& info : QPrinterInfo::availablePrinters()) {
        PrinterInfo printer{info.printerName(), info.makeAndModel(), {}};
        const auto [queue, instance] = QueueAndInstance(printer.DeviceName);
        if (const cups_dest_t* dest = cupsGetDest(
                queue.constData(), instance.isEmpty() ? nullptr : instance.constData(), count, dests.get())) {
            printer.Port =
                QString::fromLocal8Bit(cupsGetOption("device-uri", dest->num_options, dest->options));
        }
        printers.append(printer);
    }
    return printers;
}

QString CupsBackend::DefaultPrinterName() {
    return QPrinterInfo::defaultPrinterName();
}

bool CupsBackend::SupportsOrientation(const PrinterInfo& printer, int orientation) {
    const Dests dest = NamedDest(printer.DeviceName);
    if (!dest) {
        return false;
    }
    const DestInfo info(cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest.get()));
    if (!info) {
        return false;
    }
    // A queue that says nothing about orientation takes whatever page it is given.
    if (!cupsFindDestSupported(CUPS_HTTP_DEFAULT, dest.get(), info.get(), CUPS_ORIENTATION)) {
        return true;
    }
    return cupsCheckDestSupported(CUPS_HTTP_DEFAULT, dest.get(), info.get(), CUPS_ORIENTATION,
                                  orientation == 2 ? CUPS_ORIENTATION_LANDSCAPE
                                                   : CUPS_ORIENTATION_PORTRAIT) != 0;
}

bool CupsBackend::PrintJob(const PrinterInfo& printer, int orientation, int firstPage, int lastPage,
                           int copies, const PagePainter& paint) {
    const Dests dest = NamedDest(printer.DeviceName);
    if (!dest) {
        return false;
    }
    const QTemporaryDir spool;
    if (!spool.isValid()) {
        return false;
    }
    const QString path = spool.filePath(QStringLiteral("job.pdf"));
    const QByteArray title = QCoreApplication::applicationName().toUtf8();
    if (!WritePdfJob(path, QString::fromUtf8(title), orientation, firstPage, lastPage, 1, paint)) {
        return false;
    }

    // The copies are the printer's to make: the spool file holds one set.
    cups_option_t* raw = nullptr;
    int count = 0;
    count = cupsAddOption(CUPS_COPIES, QByteArray::number(copies).constData(), count, &raw);
    count = cupsAddOption("collate", "true", count, &raw);
    count = cupsAddOption(CUPS_MEDIA, CUPS_MEDIA_A4, count, &raw);
    const std::unique_ptr<cups_option_t, OptionsDeleter> options(raw, OptionsDeleter{count});

    const int job = cupsPrintFile2(CUPS_HTTP_DEFAULT, dest->name, path.toLocal8Bit().constData(),
                                   title.constData(), count, options.get());
    return job > 0;
}

} // namespace Printers
