/*
 * Lists the CUPS queues, asks what they support and sends them PDF jobs, each exchange being a
 * function that WithinTime runs on a detached thread. The caller reads the server settings first
 * and shares a result object with the thread, which opens its own connection, looks up what it
 * needs and fills that object. The caller reads the object only after WithinTime returned true,
 * because after false the thread may still be writing to it. The calls share m_quietUntil: giving
 * up on an exchange sets it, and until it expires further exchanges are turned down at once.
 */
#include "platform/printers/CupsBackend.h"

#include "platform/printers/PdfJob.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <condition_variable>
#include <cups/cups.h>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

namespace Printers {
namespace {

// cupsFreeDests needs the length of the array, so the count travels with the pointer: the number
// listed, or 1 for a single named queue.
struct DestsDeleter {
    int count = 0;
    void operator()(cups_dest_t* dests) const { cupsFreeDests(count, dests); }
};
using Dests = std::unique_ptr<cups_dest_t, DestsDeleter>;

struct DestInfoDeleter {
    void operator()(cups_dinfo_t* info) const { cupsFreeDestInfo(info); }
};
using DestInfo = std::unique_ptr<cups_dinfo_t, DestInfoDeleter>;

// As with DestsDeleter, the count must be the one that belongs to the finished array.
struct OptionsDeleter {
    int count = 0;
    void operator()(cups_option_t* options) const { cupsFreeOptions(count, options); }
};

// CUPS names an instance of a queue "queue/instance".
std::pair<QByteArray, QByteArray> QueueAndInstance(const QString& deviceName) {
    // Only the first slash splits: "lab/duplex" gives "lab" and "duplex", while "lab" gives "lab"
    // and an empty instance, which NamedDest hands to CUPS as null.
    const qsizetype slash = deviceName.indexOf(u'/');
    if (slash < 0) {
        return {deviceName.toLocal8Bit(), {}};
    }
    return {deviceName.left(slash).toLocal8Bit(), deviceName.mid(slash + 1).toLocal8Bit()};
}

// Builds the form that QueueAndInstance takes apart; the two must stay in step, or a listed
// printer could not be found again for a job.
QString DeviceNameOf(const cups_dest_t& dest) {
    QString name = QString::fromLocal8Bit(dest.name);
    if (dest.instance != nullptr) {
        name += u'/' + QString::fromLocal8Bit(dest.instance);
    }
    return name;
}

// An option the queue does not have comes back as null, which fromLocal8Bit turns into an empty
// string.
QString OptionOf(const cups_dest_t& dest, const char* option) {
    return QString::fromLocal8Bit(cupsGetOption(option, dest.num_options, dest.options));
}

// To libcups a null connection means its default one, so a failed Connect has to be stopped here.
// SupportsOrientation relies on that and passes its connection on unchecked.
Dests NamedDest(http_t* http, const QString& deviceName) {
    if (http == nullptr || deviceName.isEmpty()) {
        return Dests(nullptr, DestsDeleter{0});
    }
    const auto [queue, instance] = QueueAndInstance(deviceName);
    cups_dest_t* dest =
        cupsGetNamedDest(http, queue.constData(), instance.isEmpty() ? nullptr : instance.constData());
    return Dests(dest, DestsDeleter{dest ? 1 : 0});
}

struct HttpCloser {
    void operator()(http_t* http) const { httpClose(http); }
};
using Connection = std::unique_ptr<http_t, HttpCloser>;

// Where the scheduler is, read on the calling thread: libcups keeps the server per thread.
struct Server {
    // These initialisers run where a Server is constructed, so it is made before WithinTime and
    // captured by value; made inside the work, it would read the new thread's settings.
    QByteArray host = cupsServer();
    int port = ippPort();
    http_encryption_t encryption = cupsEncryption();
};

// Null when no connection is made. The time limit given here covers connecting; the caller's wait
// for later requests is bounded by WithinTime.
Connection Connect(const Server& server) {
    http_t* http = httpConnect2(server.host.constData(), server.port, nullptr, AF_UNSPEC, server.encryption,
                                1, CupsBackend::TimeoutMilliseconds, nullptr);
    return Connection(http);
}

// The reason a request failed, in the program's words where the status is one the operator can
// act on, else as CUPS words it. Read on the thread that made the request.
QString ReasonOfLastError() {
    switch (cupsLastError()) {
    case IPP_STATUS_ERROR_NOT_FOUND:
        return PrinterGoneReason();
    case IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS:
        return QStringLiteral("yazıcı iş kabul etmiyor");
    case IPP_STATUS_ERROR_FORBIDDEN:
    case IPP_STATUS_ERROR_NOT_AUTHORIZED:
    case IPP_STATUS_ERROR_NOT_AUTHENTICATED:
        return QStringLiteral("yazdırma izni yok");
    case IPP_STATUS_ERROR_SERVICE_UNAVAILABLE:
        return NoAnswerReason();
    default:
        break;
    }
    const QString words = QString::fromUtf8(cupsLastErrorString());
    return words.isEmpty() ? QStringLiteral("yazıcı işi kabul etmedi") : words;
}

// Both start as false, so work that returns early, without a connection or a queue, leaves an
// answer that counts as a no.
struct OrientationAnswer {
    bool known = false; // the queue was found and described itself
    bool supported = false;
};

} // namespace

struct CupsBackend::Listing {
    QList<PrinterInfo> printers;
    QString defaultName;
};

// Waits in slices of TimeoutMilliseconds and gives up when a whole slice passed without progress.
// Work that never counts is given up after one slice: seen goes from -1 to 0, and the next check
// finds 0 again. Work that counts to 2 in the first slice and then stalls gets a second one, as
// seen goes -1, 0, 2 before 2 is met again.
bool CupsBackend::WithinTime(
    std::function<void(const std::atomic<bool>& abandoned, std::atomic<int>& progress)> work) {
    // A timer made with 0 has already expired, so the first exchange of a new backend goes
    // through.
    if (!m_quietUntil.hasExpired()) {
        return false;
    }
    // Shared with the thread, which may outlive this call when it is given up.
    struct Exchange {
        std::mutex mutex;
        std::condition_variable done;
        bool finished = false;
        // This only asks the thread to stop: the work has to look at it, as the sending loop in
        // PrintJob does.
        std::atomic<bool> abandoned{false};
        std::atomic<int> progress{0};
    };
    const auto exchange = std::make_shared<Exchange>();
    try {
        std::thread([exchange, work = std::move(work)] {
            work(exchange->abandoned, exchange->progress);
            // Setting finished under the mutex also makes everything the work wrote to its result
            // visible to the caller that sees the flag.
            const std::lock_guard lock(exchange->mutex);
            exchange->finished = true;
            exchange->done.notify_all();
        }).detach();
    } catch (const std::system_error&) {
        // No thread could be started, which says nothing about the scheduler, so the quiet time is
        // left as it was.
        return false;
    }
    std::unique_lock lock(exchange->mutex);
    // The counter starts at 0 and counts up, so -1 never equals it and the first pass waits.
    int seen = -1;
    while (!exchange->finished) {
        const int now = exchange->progress.load();
        if (now == seen) {
            exchange->abandoned = true;
            m_quietUntil.setRemainingTime(QuietMilliseconds);
            return false;
        }
        seen = now;
        // The predicate ends the wait at once if the work finished earlier, and sends a spurious
        // wake-up back to waiting.
        exchange->done.wait_for(lock, std::chrono::milliseconds(TimeoutMilliseconds),
                                [&] { return exchange->finished; });
    }
    return true;
}

std::optional<CupsBackend::Listing> CupsBackend::List() {
    const auto listing = std::make_shared<Listing>();
    const Server server;
    const bool answered = WithinTime([listing, server](const std::atomic<bool>&, std::atomic<int>&) {
        const Connection http = Connect(server);
        // Returning here still counts as finished in time: List then gives an empty listing
        // instead of nullopt, and no quiet time begins.
        if (!http) {
            return;
        }
        cups_dest_t* raw = nullptr;
        const int count = cupsGetDests2(http.get(), &raw);
        // Takes over the array that raw still points into, so it is freed on leaving but stays
        // valid throughout the loop.
        const Dests dests(raw, DestsDeleter{count});
        for (int i = 0; i < count; ++i) {
            const cups_dest_t& dest = raw[i];
            listing->printers.append(PrinterInfo{DeviceNameOf(dest), OptionOf(dest, "printer-make-and-model"),
                                                 OptionOf(dest, "device-uri")});
            if (dest.is_default) {
                listing->defaultName = DeviceNameOf(dest);
            }
        }
    });
    if (!answered) {
        return std::nullopt;
    }
    return *listing;
}

QList<PrinterInfo> CupsBackend::Installed() {
    const std::optional<Listing> listing = List();
    return listing ? listing->printers : QList<PrinterInfo>();
}

QString CupsBackend::DefaultPrinterName() {
    const std::optional<Listing> listing = List();
    return listing ? listing->defaultName : QString();
}

// A missing queue, a failed connection or a time-out all count as not supported. An orientation
// other than 2 is asked about as portrait.
bool CupsBackend::SupportsOrientation(const PrinterInfo& printer, int orientation) {
    const auto answer = std::make_shared<OrientationAnswer>();
    const Server server;
    const QString deviceName = printer.DeviceName;
    const bool answered =
        WithinTime([answer, server, deviceName, orientation](const std::atomic<bool>&, std::atomic<int>&) {
            const Connection http = Connect(server);
            const Dests dest = NamedDest(http.get(), deviceName);
            if (!dest) {
                return;
            }
            const DestInfo info(cupsCopyDestInfo(http.get(), dest.get()));
            if (!info) {
                return;
            }
            answer->known = true;
            // A queue that says nothing about orientation takes whatever page it is given.
            answer->supported =
                !cupsFindDestSupported(http.get(), dest.get(), info.get(), CUPS_ORIENTATION) ||
                cupsCheckDestSupported(http.get(), dest.get(), info.get(), CUPS_ORIENTATION,
                                       orientation == 2 ? CUPS_ORIENTATION_LANDSCAPE
                                                        : CUPS_ORIENTATION_PORTRAIT) != 0;
        });
    return answered && answer->known && answer->supported;
}

bool CupsBackend::PrintJob(const PrinterInfo& printer, int orientation, int firstPage, int lastPage,
                           int copies, const PagePainter& paint, QString* reason) {
    // Asked before painting as well as in WithinTime, so that a job that would be turned down
    // anyway does not cost the painting of its pages.
    if (!m_quietUntil.hasExpired()) {
        return Refused(reason, NoAnswerReason());
    }
    // The pages are painted here, on the caller's thread; only the spool file goes to the thread
    // that talks to the scheduler, which owns it from then on.
    const auto spool = std::make_shared<QTemporaryDir>();
    if (!spool->isValid()) {
        return Refused(reason, SpoolFailedReason());
    }
    const QString path = spool->filePath(QStringLiteral("job.pdf"));
    const QByteArray title = QCoreApplication::applicationName().toUtf8();
    if (!WritePdfJob(path, QString::fromUtf8(title), orientation, firstPage, lastPage, 1, paint)) {
        return Refused(reason, SpoolFailedReason());
    }

    struct Outcome {
        bool printed = false;
        // The reason for a return that sets no other, such as a failed connection.
        QString reason = NoAnswerReason();
    };
    const auto outcome = std::make_shared<Outcome>();
    const Server server;
    const QString deviceName = printer.DeviceName;
    const bool answered = WithinTime([=](const std::atomic<bool>& abandoned, std::atomic<int>& progress) {
        QFile file(path);
        // Opened before connecting, so a file that cannot be read leaves no job in the queue.
        if (!file.open(QIODevice::ReadOnly)) {
            outcome->reason = SpoolFailedReason();
            return;
        }
        const Connection http = Connect(server);
        if (!http) {
            return;
        }
        const Dests dest = NamedDest(http.get(), deviceName);
        if (!dest) {
            // With no error recorded the scheduler did reply, and simply has no such queue;
            // otherwise the error says more.
            outcome->reason = cupsLastError() == IPP_STATUS_OK ? PrinterGoneReason() : ReasonOfLastError();
            return;
        }
        // Each step that gets through earns another slice in WithinTime, so a large file may take
        // far longer than TimeoutMilliseconds while its chunks keep moving.
        ++progress;

        // The copies are the printer's to make: the spool file holds one set. The sheet's marks
        // must land on the printed bubbles, so the page is printed as it is, whatever the queue's
        // own defaults say: at 100 %, not fitted to the paper, one page per sheet, in the
        // orientation the page has.
        cups_option_t* raw = nullptr;
        int count = 0;
        // Each call may move the array and returns the new count, so raw and count are carried on
        // from call to call. The strings are copied, which is why a temporary number will do.
        count = cupsAddOption(CUPS_COPIES, QByteArray::number(copies).constData(), count, &raw);
        count = cupsAddOption("collate", "true", count, &raw);
        count = cupsAddOption(CUPS_MEDIA, CUPS_MEDIA_A4, count, &raw);
        count = cupsAddOption("print-scaling", "none", count, &raw);
        count = cupsAddOption("fit-to-page", "false", count, &raw);
        count = cupsAddOption(CUPS_NUMBER_UP, "1", count, &raw);
        count = cupsAddOption(CUPS_ORIENTATION,
                              orientation == 2 ? CUPS_ORIENTATION_LANDSCAPE : CUPS_ORIENTATION_PORTRAIT,
                              count, &raw);
        // Taken over after the last option, because an earlier owner would keep an outdated
        // address and count.
        const std::unique_ptr<cups_option_t, OptionsDeleter> options(raw, OptionsDeleter{count});

        const int job = cupsCreateJob(http.get(), dest->name, title.constData(), count, options.get());
        // Valid job numbers are positive; on this path no job exists that would need cancelling.
        if (job <= 0) {
            outcome->reason = ReasonOfLastError();
            return;
        }
        ++progress;
        // The closing 1 marks this as the job's last document. CONTINUE means that CUPS is ready
        // for data; any other status skips the loop and leads to the cancelling below.
        bool sent = cupsStartDocument(http.get(), dest->name, job, title.constData(), CUPS_FORMAT_PDF, 1) ==
                    HTTP_STATUS_CONTINUE;
        QByteArray chunk(64 * 1024, Qt::Uninitialized);
        while (sent && !abandoned) {
            const qint64 got = file.read(chunk.data(), chunk.size());
            // read gives 0 at the end of the file and -1 on an error, so only a file read to its
            // end leaves sent true. 150000 bytes go out as 65536, 65536 and 18928, then comes the
            // 0.
            if (got <= 0) {
                sent = got == 0;
                break;
            }
            sent = cupsWriteRequestData(http.get(), chunk.constData(), size_t(got)) == HTTP_STATUS_CONTINUE;
            ++progress;
        }
        const bool finished =
            sent && !abandoned && cupsFinishDocument(http.get(), dest->name) == IPP_STATUS_OK;
        // The flag is read again because the caller may have given up while cupsFinishDocument was
        // waiting for its reply.
        if (!finished || abandoned) {
            // Nobody is told of this job any more, or it is incomplete: it must not print later.
            outcome->reason = abandoned ? NoAnswerReason() : ReasonOfLastError();
            // Comes after the reason is read, since this request replaces the thread's last error.
            // The 0 cancels the job without purging it.
            cupsCancelJob2(http.get(), dest->name, job, 0);
            return;
        }
        outcome->printed = true;
    });
    if (!answered || !outcome->printed) {
        return Refused(reason, answered ? outcome->reason : NoAnswerReason());
    }
    return true;
}

} // namespace Printers
