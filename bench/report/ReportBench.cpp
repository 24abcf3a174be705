// Page rendering speed of a full answer sheet, measured as the print job runs: a different photo
// per pupil, pages per second into a PDF, peak memory taken before anything reads the PDF back,
// bytes per page, and the time the print system needs to rasterize the file at 600 dpi. Where
// the plain cairo anchor program can be built (its folder "shared/anchor-bench" above the source
// tree, gcc and cairo's headers), it runs in the same session on the same pupils and photos and
// every figure is also given as a ratio to it. Prints figures; never fails.
//
//   report_bench [REPS]                      the whole comparison, each run a process of its own
//   report_bench pdf N [--no-photo] [FILE]   one run of N pages into a PDF (kept in FILE)
//   report_bench qtpdf N [--no-photo] [FILE] the same through Qt's own PDF writer, for comparison
//   report_bench image N                     one run of N pages into 300-dpi images
//   report_bench format N                    the format events alone, without painting
#include "platform/report/Report.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

const int PagePoints[] = {1000, 10000, 50000};
constexpr int RasterPages = 100;

QString Object(const QString& kind, const QString& name, double left, double top, double width, double height,
               const QString& extra) {
    return QStringLiteral(
               R"({"kind": "%1", "name": "%2", "left": %3, "top": %4, "width": %5, "height": %6%7})")
        .arg(kind, name)
        .arg(left)
        .arg(top)
        .arg(width)
        .arg(height)
        .arg(extra);
}

QString Font(const char* name, double size, bool bold) {
    return QStringLiteral(R"(, "font": {"name": "%1", "size": %2, "bold": %3})")
        .arg(QString::fromLatin1(name))
        .arg(size)
        .arg(bold ? "true" : "false");
}

// A sheet like the answer sheet: 225 marks, 70 character boxes, 40 data fields (the last a
// barcode), six closure pictures and a photo frame.
QByteArray SheetTemplate() {
    QStringList fields;
    QStringList objects;
    for (int f = 1; f <= 40; ++f) {
        fields << QStringLiteral(R"({"name": "F%1", "size": 50})").arg(f);
    }
    objects << Object("field", "Field40", 120, 7020, 10800, 2820,
                      Font("Code 128", 48, false) + R"(, "field": "F40")");
    for (int m = 0; m < 225; ++m) {
        objects << Object("text", QStringLiteral("Text%1").arg(166 + m), 480 + 240 * (m % 40),
                          8220 + 240 * (m / 40), 240, 300, Font("Wingdings", 14, true) + R"(, "text": "l")");
    }
    for (int f = 1; f <= 39; ++f) {
        objects << Object("field", QStringLiteral("Field%1").arg(f), 240 + 5600 * (f / 20),
                          240 + 240 * (f % 20), 4800, 221,
                          Font(f == 33 ? "Times New Roman" : "Arial", 10, true) +
                              QStringLiteral(R"(, "field": "F%1")").arg(f));
    }
    for (int b = 0; b < 70; ++b) {
        objects << Object("text", QStringLiteral("Text%1").arg(50 + b), 5400 + 480 * (b / 24),
                          5400 + 240 * (b % 24), 240, 221, Font("Courier New", 11, true) + R"(, "text": "")");
    }
    for (int p = 1; p <= 6; ++p) {
        objects << Object("picture", QStringLiteral("Picture%1").arg(p), 6840 + 400 * p, 2280, 1380, 2400,
                          R"(, "blankPicture": {"width": 189, "height": 189})");
    }
    // The photo frame as a layout sets it, as large as the anchor's photo (28 x 37 mm).
    objects << Object("picture", "Picture8", 9752, 567, 1587, 2098,
                      R"(, "blankPicture": {"width": 189, "height": 189})");
    return QStringLiteral(R"({"name": "Bench", "fields": [%1], "sections": [
        {"name": "Section1", "shortName": "RH", "height": 600, "hidden": true},
        {"name": "Section3", "shortName": "D", "height": 11070, "objects": [%2]}]})")
        .arg(fields.join(','), objects.join(','))
        .toUtf8();
}

// Rows made up on demand, so the figures show the engine's memory, not the data's; names and
// numbers differ from pupil to pupil as a roster's do.
class SyntheticRows : public RowSource {
public:
    explicit SyntheticRows(int rows) : m_rows(rows) {}
    int RowCount() const override { return m_rows; }
    int ColumnCount() const override { return 40; }
    QString Text(int row, int column) const override {
        static const QStringList names{
            QStringLiteral("AYŞE"),    QStringLiteral("ÇAĞRI"),  QStringLiteral("GÜLŞEN"),
            QStringLiteral("İBRAHİM"), QStringLiteral("ÖZGE"),   QStringLiteral("ŞÜKRÜ"),
            QStringLiteral("ÜMİT"),    QStringLiteral("ILGIN"),  QStringLiteral("DOĞAN"),
            QStringLiteral("MÜGE"),    QStringLiteral("YILMAZ"), QStringLiteral("KAYA"),
            QStringLiteral("DEMİR"),   QStringLiteral("ÇELİK"),  QStringLiteral("ÖZTÜRK")};
        if (column == 39) {
            return QString(QChar(204)) + QStringLiteral("%1").arg(10000000000LL + row) + QChar(80) +
                   QChar(206);
        }
        const quint32 mix = static_cast<quint32>(row) * 2654435761u + static_cast<quint32>(column) * 40503u;
        return names[static_cast<int>(mix % names.size())] + QStringLiteral(" %1").arg(mix % 100000);
    }

private:
    int m_rows;
};

double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

QString PhotoPath(const QString& folder, int row) {
    return QStringLiteral("%1/%2.jpg").arg(folder).arg(row + 1, 5, 10, QChar(u'0'));
}

// One run of ours. The last line is for the driver: RESULT pages seconds peak-MB file-bytes.
int OneRun(const QString& target, int pages, const QStringList& options) {
    const bool photos = !options.contains(QStringLiteral("--no-photo"));
    QString keepPdf;
    for (const QString& option : options) {
        if (!option.startsWith(QStringLiteral("--"))) {
            keepPdf = option;
        }
    }
    const QString photoFolder = qEnvironmentVariable("REPORT_BENCH_PHOTOS");
    QTemporaryDir dir;
    QImage closure(189, 189, QImage::Format_RGB32);
    closure.fill(Qt::black);
    closure.save(dir.filePath("bualani.bmp"), "BMP");

    auto report = Report::FromJson(SheetTemplate());
    if (!report) {
        std::printf("template failed\n");
        return 0;
    }
    report->SetDataSource(std::make_shared<SyntheticRows>(pages));
    ReportSection& detail = *report->Section(QStringLiteral("D"));
    const QString closurePath = dir.filePath("bualani.bmp");
    // What a sheet's formatting does: fill the boxes, load the closure bitmap and the pupil's own
    // photo (past the report's picture store, as the sheet loads photos).
    detail.SetFormatHandler([&] {
        const QString value = report->Value(*detail.Object(QStringLiteral("Field3")));
        for (int b = 0; b < 70; ++b) {
            detail.Object(QStringLiteral("Text%1").arg(50 + b))->SetText(value.mid(b % value.size(), 1));
        }
        // Closed regions: none to all six, three on average, as rosters close them; a closure
        // picture prints only where its region is closed.
        const int closed = report->CurrentRecord() % 7;
        for (int p = 1; p <= 6; ++p) {
            ReportObject& closure = *report->Object(QStringLiteral("Picture%1").arg(p));
            closure.SetSuppress(p > closed);
            if (p <= closed) {
                if (auto picture = report->LoadPicture(closurePath)) {
                    closure.SetPicture(*picture);
                }
            }
        }
        if (photos && !photoFolder.isEmpty()) {
            const auto photo = Picture::Load(PhotoPath(photoFolder, report->CurrentRecord()));
            report->Object(QStringLiteral("Picture8"))->SetPicture(photo.value_or(Picture()));
        }
    });

    QElapsedTimer timer;
    timer.start();
    qint64 bytes = 0;
    double peak = 0;
    if (target == QStringLiteral("format")) {
        for (int n = 0; n < pages; ++n) {
            report->FormatRecord(n);
        }
    } else if (target == QStringLiteral("pdf")) {
        const QString pdf = keepPdf.isEmpty() ? dir.filePath("bench.pdf") : keepPdf;
        report->ExportPdf(pdf);
        peak = PeakMegabytes(); // before anything reads the file
        bytes = QFileInfo(pdf).size();
    } else if (target == QStringLiteral("qtpdf")) {
        // The same pages through Qt's own PDF writer, as they were written before ours.
        const QString pdf = keepPdf.isEmpty() ? dir.filePath("bench.pdf") : keepPdf;
        {
            QPdfWriter writer(pdf);
            writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
            writer.setResolution(1200);
            QPainter painter(&writer);
            for (int n = 0; n < pages; ++n) {
                if (n > 0) {
                    writer.newPage();
                }
                report->RenderPage(n, painter, QRectF(0, 0, writer.width(), writer.height()));
            }
        }
        peak = PeakMegabytes();
        bytes = QFileInfo(pdf).size();
    } else {
        const QSizeF size(Report::PaperWidthTwips * 300 / 1440, Report::PaperHeightTwips * 300 / 1440);
        QImage image(size.toSize(), QImage::Format_RGB32);
        for (int n = 0; n < pages; ++n) {
            image.fill(Qt::white);
            QPainter painter(&image);
            report->RenderPage(n, painter, QRectF(QPointF(0, 0), size));
        }
        peak = PeakMegabytes();
    }
    const double seconds = timer.nsecsElapsed() / 1e9;
    std::printf("RESULT %d %.4f %.1f %lld\n", pages, seconds, peak, static_cast<long long>(bytes));
    return 0;
}

// ---- the driver ----

struct Measured {
    bool ok = false;
    double seconds = 0; // the whole process, start to exit
    double peakMegabytes = 0;
    QString output;
};

// Runs a program to its end, with its peak memory from the kernel's own count.
Measured RunMeasured(const QString& program, const QStringList& arguments, const QString& outputFile = {}) {
    Measured m;
    std::vector<QByteArray> storage{QFile::encodeName(program)};
    for (const QString& a : arguments) {
        storage.push_back(a.toLocal8Bit());
    }
    std::vector<char*> argv;
    for (QByteArray& s : storage) {
        argv.push_back(s.data());
    }
    argv.push_back(nullptr);
    QTemporaryDir dir;
    const QByteArray out =
        outputFile.isEmpty() ? QFile::encodeName(dir.filePath("out")) : outputFile.toLocal8Bit();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    QElapsedTimer timer;
    timer.start();
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
        posix_spawn_file_actions_destroy(&actions);
        return m;
    }
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    m.seconds = timer.nsecsElapsed() / 1e9;
    m.peakMegabytes = usage.ru_maxrss / 1024.0;
    m.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (outputFile.isEmpty()) {
        QFile file(QString::fromLocal8Bit(out));
        file.open(QIODevice::ReadOnly);
        m.output = QString::fromUtf8(file.readAll());
    }
    return m;
}

// The anchor's folder: "shared/anchor-bench" beside or above the source tree.
QString AnchorSource() {
    QDir dir(QStringLiteral(SORVINTA_SOURCE_DIR));
    for (int up = 0; up < 6; ++up) {
        const QString candidate = dir.filePath(QStringLiteral("shared/anchor-bench"));
        if (QFile::exists(candidate + QStringLiteral("/bench_cairo.c"))) {
            return candidate;
        }
        if (!dir.cdUp()) {
            break;
        }
    }
    return {};
}

// Builds the anchor into the build folder (never into the source tree); empty when it cannot.
QString BuildAnchor(const QString& source, const QString& folder) {
    const QString binary = folder + QStringLiteral("/bench_cairo");
    if (QFileInfo(binary).isExecutable()) {
        return binary;
    }
    QProcess flags;
    flags.start(QStringLiteral("pkg-config"),
                {QStringLiteral("--cflags"), QStringLiteral("--libs"), QStringLiteral("cairo")});
    if (!flags.waitForFinished(20000) || flags.exitCode() != 0) {
        return {};
    }
    QStringList args{QStringLiteral("-O2"), QStringLiteral("-o"), binary,
                     source + QStringLiteral("/bench_cairo.c")};
    args +=
        QString::fromLocal8Bit(flags.readAllStandardOutput()).simplified().split(u' ', Qt::SkipEmptyParts);
    QProcess gcc;
    gcc.start(QStringLiteral("gcc"), args);
    if (!gcc.waitForFinished(120000) || gcc.exitCode() != 0) {
        return {};
    }
    return binary;
}

// Photos of about 29 KB, one per pupil: the anchor's own generator when it can run (then the
// anchor draws the same photos and rosters), else made here.
bool MakeData(const QString& folder, const QString& anchor, int pupils, bool* haveRosters) {
    const QString photos = folder + QStringLiteral("/photos");
    *haveRosters = true;
    for (const int n : {RasterPages, 1000, 10000, 50000}) {
        *haveRosters = *haveRosters && QFile::exists(QStringLiteral("%1/roster_%2.csv").arg(folder).arg(n));
    }
    if (*haveRosters && QFile::exists(PhotoPath(photos, pupils - 1))) {
        return true;
    }
    QDir().mkpath(photos);
    if (!anchor.isEmpty() && QFile::exists(QStringLiteral("/usr/bin/python3"))) {
        std::printf("making %d photos and rosters with the anchor's generator...\n", pupils);
        std::fflush(stdout);
        QProcess gen;
        gen.setProcessChannelMode(QProcess::ForwardedChannels);
        gen.start(QStringLiteral("/usr/bin/python3"),
                  {anchor + QStringLiteral("/gen_roster.py"), folder, QString::number(RasterPages),
                   QStringLiteral("1000"), QStringLiteral("10000"), QString::number(pupils)});
        if (gen.waitForFinished(-1) && gen.exitCode() == 0) {
            *haveRosters = true;
            return true;
        }
    }
    *haveRosters = false;
    std::printf("making %d photos with Qt...\n", pupils);
    std::fflush(stdout);
    QRandomGenerator random(20240611);
    for (int i = 0; i < pupils; ++i) {
        QImage small(24, 32, QImage::Format_RGB32);
        for (int y = 0; y < small.height(); ++y) {
            for (int x = 0; x < small.width(); ++x) {
                small.setPixel(
                    x, y, qRgb(random.bounded(60, 230), random.bounded(60, 230), random.bounded(60, 230)));
            }
        }
        QImage photo = small.scaled(270, 360, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        for (int y = 0; y < photo.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(photo.scanLine(y));
            for (int x = 0; x < photo.width(); ++x) {
                const int n = random.bounded(-24, 24);
                line[x] = qRgb(std::clamp(qRed(line[x]) + n, 0, 255), std::clamp(qGreen(line[x]) + n, 0, 255),
                               std::clamp(qBlue(line[x]) + n, 0, 255));
            }
        }
        if (!photo.save(PhotoPath(photos, i), "JPEG", 93)) {
            return false;
        }
    }
    return true;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

QString Spread(const std::vector<double>& v, int decimals) {
    if (v.empty()) {
        return QStringLiteral("-");
    }
    const auto [lo, hi] = std::minmax_element(v.begin(), v.end());
    return QStringLiteral("%1 (%2..%3)")
        .arg(Median(v), 0, 'f', decimals)
        .arg(*lo, 0, 'f', decimals)
        .arg(*hi, 0, 'f', decimals);
}

double MeanPhotoBytes(const QString& photos, int pupils) {
    qint64 total = 0;
    for (int i = 0; i < pupils; ++i) {
        total += QFileInfo(PhotoPath(photos, i)).size();
    }
    return pupils > 0 ? double(total) / pupils : 0;
}

// Seconds to rasterize pages 1..RasterPages at 600 dpi in black and white.
double RasterSeconds(const QString& tool, const QString& pdf) {
    QStringList args;
    if (tool == QStringLiteral("pdftoppm")) {
        args = {QStringLiteral("-mono"),      QStringLiteral("-r"),
                QStringLiteral("600"),        QStringLiteral("-f"),
                QStringLiteral("1"),          QStringLiteral("-l"),
                QString::number(RasterPages), pdf,
                QStringLiteral("/dev/null")};
        // pdftoppm writes one file per page: let it write into a folder of its own.
        QTemporaryDir dir;
        args.last() = dir.filePath(QStringLiteral("p"));
        const Measured m = RunMeasured(tool, args);
        return m.ok ? m.seconds : -1;
    }
    args = {QStringLiteral("-q"),
            QStringLiteral("-dNOPAUSE"),
            QStringLiteral("-dBATCH"),
            QStringLiteral("-dSAFER"),
            QStringLiteral("-sDEVICE=pbmraw"),
            QStringLiteral("-r600"),
            QStringLiteral("-dFirstPage=1"),
            QStringLiteral("-dLastPage=%1").arg(RasterPages),
            QStringLiteral("-sOutputFile=/dev/null"),
            pdf};
    const Measured m = RunMeasured(tool, args);
    return m.ok ? m.seconds : -1;
}

struct Run {
    double pagesPerSecond;
    double peak;
    double bytesPerPage;
};

std::optional<Run> Ours(int pages, bool photos, const QString& keep = {}) {
    QStringList args{QStringLiteral("pdf"), QString::number(pages)};
    if (!photos) {
        args << QStringLiteral("--no-photo");
    }
    if (!keep.isEmpty()) {
        args << keep;
    }
    const Measured m = RunMeasured(QCoreApplication::applicationFilePath(), args);
    const qsizetype at = m.output.lastIndexOf(QStringLiteral("RESULT "));
    if (!m.ok || at < 0) {
        return std::nullopt;
    }
    const QStringList f = m.output.mid(at).split(u' ', Qt::SkipEmptyParts);
    // The whole process, as the anchor's is timed, so that neither gains by its start-up.
    return Run{pages / m.seconds, f.value(3).toDouble(), f.value(4).toDouble() / pages};
}

std::optional<Run> Anchor(const QString& binary, const QString& data, int pages, bool photos,
                          const QString& pdf) {
    QStringList args{QStringLiteral("%1/roster_%2.csv").arg(data).arg(pages), pdf};
    if (!photos) {
        args << QStringLiteral("--no-photo");
    }
    const Measured m = RunMeasured(binary, args);
    if (!m.ok) {
        return std::nullopt;
    }
    return Run{pages / m.seconds, m.peakMegabytes, double(QFileInfo(pdf).size()) / pages};
}

int Compare(int reps) {
    const QString buildFolder = QCoreApplication::applicationDirPath();
    const QString data = buildFolder + QStringLiteral("/bench-data");
    const QString anchorSource = AnchorSource();
    const int pupils = *std::max_element(std::begin(PagePoints), std::end(PagePoints));
    bool rosters = false;
    if (!MakeData(data, anchorSource, pupils, &rosters)) {
        std::printf("cannot make the photos\n");
        return 0;
    }
    qputenv("REPORT_BENCH_PHOTOS", QFile::encodeName(data + QStringLiteral("/photos")));
    const QString anchor =
        (anchorSource.isEmpty() || !rosters) ? QString() : BuildAnchor(anchorSource, buildFolder);
    std::printf("anchor: %s\n", anchor.isEmpty() ? "not available (no shared/anchor-bench, gcc, cairo or PIL)"
                                                 : qPrintable(anchor));
    const double photoBytes = MeanPhotoBytes(data + QStringLiteral("/photos"), 1000);
    std::printf("photos: %.1f KB on average; %d run(s) of each point, ours and the anchor's in turn\n\n",
                photoBytes / 1024, reps);
    QTemporaryDir out(buildFolder + QStringLiteral("/bench-out-XXXXXX"));

    std::printf("%-9s %6s | %-26s %-22s %-20s | %-22s %-20s\n", "photos", "pages", "ours pages/s",
                "ours peak MB", "ours KB/page", "anchor pages/s", "ratio pages/s");
    for (const bool photos : {true, false}) {
        for (const int pages : PagePoints) {
            std::vector<double> rate, peak, kb, anchorRate, anchorPeak, ratio;
            for (int r = 0; r < reps; ++r) {
                const std::optional<Run> ours = Ours(pages, photos);
                if (ours) {
                    rate.push_back(ours->pagesPerSecond);
                    peak.push_back(ours->peak);
                    kb.push_back(ours->bytesPerPage / 1024);
                }
                if (!anchor.isEmpty()) {
                    const std::optional<Run> theirs =
                        Anchor(anchor, data, pages, photos, out.filePath(QStringLiteral("anchor.pdf")));
                    QFile::remove(out.filePath(QStringLiteral("anchor.pdf")));
                    if (theirs) {
                        anchorRate.push_back(theirs->pagesPerSecond);
                        anchorPeak.push_back(theirs->peak);
                        if (ours) {
                            ratio.push_back(ours->pagesPerSecond / theirs->pagesPerSecond);
                        }
                    }
                }
            }
            std::printf("%-9s %6d | %-26s %-22s %-20s | %-22s %-20s\n", photos ? "each own" : "none", pages,
                        qPrintable(Spread(rate, 0)), qPrintable(Spread(peak, 1)), qPrintable(Spread(kb, 1)),
                        qPrintable(Spread(anchorRate, 0)), qPrintable(Spread(ratio, 2)));
            if (!anchorPeak.empty()) {
                std::printf("%-9s %6s   anchor peak MB %s\n", "", "", qPrintable(Spread(anchorPeak, 1)));
            }
            std::fflush(stdout);
        }
    }
    std::printf("\nours with photos: PDF bytes per page less the photo's own: see KB/page less %.1f KB\n",
                photoBytes / 1024);

    // The print system's side: the first pages of each file rasterized at 600 dpi in black and white.
    const QString oursPdf = out.filePath(QStringLiteral("ours-raster.pdf"));
    const QString anchorPdf = out.filePath(QStringLiteral("anchor-raster.pdf"));
    Ours(RasterPages, true, oursPdf);
    if (!anchor.isEmpty()) {
        Anchor(anchor, data, RasterPages, true, anchorPdf);
    }
    std::printf("\n600-dpi mono rasterization of %d pages (seconds; ratio ours/anchor):\n", RasterPages);
    for (const char* name : {"pdftoppm", "gs"}) {
        const QString tool = QString::fromLatin1(name);
        if (QStandardPaths::findExecutable(tool).isEmpty()) {
            std::printf("  %s: not installed\n", qPrintable(tool));
            continue;
        }
        std::vector<double> oursSeconds, anchorSeconds, ratio;
        for (int r = 0; r < reps; ++r) {
            const double o = RasterSeconds(tool, oursPdf);
            oursSeconds.push_back(o);
            if (!anchor.isEmpty()) {
                const double a = RasterSeconds(tool, anchorPdf);
                anchorSeconds.push_back(a);
                ratio.push_back(o / a);
            }
        }
        std::printf("  %-8s ours %s  anchor %s  ratio %s\n", qPrintable(tool),
                    qPrintable(Spread(oursSeconds, 2)), qPrintable(Spread(anchorSeconds, 2)),
                    qPrintable(Spread(ratio, 2)));
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() >= 3) {
        return OneRun(args[1], args[2].toInt(), args.mid(3));
    }
    return Compare(args.size() == 2 ? std::max(1, args[1].toInt()) : 3);
}
