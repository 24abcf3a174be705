// Page rendering speed of a full answer sheet: pages per second into a PDF and into 300-dpi
// images, with the peak memory of each run. Prints figures; never fails.
//
//   report_bench                 every run below, each in a process of its own
//   report_bench pdf|image N     one run of N pages
//   report_bench pdf N FILE      the same, keeping the PDF in FILE
#include "platform/report/Report.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <sys/resource.h>

namespace {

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
        .arg(QLatin1String(name))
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
    objects << Object("picture", "Picture8", 8760, 240, 2836, 2836,
                      R"(, "blankPicture": {"width": 189, "height": 189})");
    return QStringLiteral(R"({"name": "Bench", "fields": [%1], "sections": [
        {"name": "Section1", "shortName": "RH", "height": 600, "hidden": true},
        {"name": "Section3", "shortName": "D", "height": 11070, "objects": [%2]}]})")
        .arg(fields.join(','), objects.join(','))
        .toUtf8();
}

// Rows made up on demand, so the figures show the engine's memory, not the data's.
class SyntheticRows : public RowSource {
public:
    explicit SyntheticRows(int rows) : m_rows(rows) {}
    int RowCount() const override { return m_rows; }
    int ColumnCount() const override { return 40; }
    QString Text(int row, int column) const override {
        if (column == 39) {
            return QString(QChar(204)) + QStringLiteral("%1").arg(10000000000LL + row) + QChar(80) +
                   QChar(206);
        }
        return QStringLiteral("ÖĞRENCİ %1 ALAN %2").arg(row).arg(column);
    }

private:
    int m_rows;
};

double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

int OneRun(const QString& target, int pages, const QString& keepPdf) {
    QTemporaryDir dir;
    QImage closure(189, 189, QImage::Format_RGB32);
    closure.fill(Qt::black);
    closure.save(dir.filePath("bualani.bmp"), "BMP");
    QImage photo(600, 800, QImage::Format_RGB32);
    for (int y = 0; y < photo.height(); ++y) {
        for (int x = 0; x < photo.width(); ++x) {
            photo.setPixel(x, y, qRgb(x % 256, y % 256, (x * y) % 256));
        }
    }
    photo.save(dir.filePath("photo.jpg"), "JPEG", 85);

    auto report = Report::FromJson(SheetTemplate());
    if (!report) {
        std::printf("template failed\n");
        return 0;
    }
    report->SetDataSource(std::make_shared<SyntheticRows>(pages));
    ReportSection& detail = *report->Section(QStringLiteral("D"));
    const QString closurePath = dir.filePath("bualani.bmp");
    const QString photoPath = dir.filePath("photo.jpg");
    // What a sheet's formatting does: fill the boxes, load the closure bitmap and the photo.
    detail.SetFormatHandler([&] {
        const QString value = detail.Object(QStringLiteral("Field3"))->Value();
        for (int b = 0; b < 70; ++b) {
            detail.Object(QStringLiteral("Text%1").arg(50 + b))->SetText(value.mid(b % value.size(), 1));
        }
        if (auto picture = report->LoadPicture(closurePath)) {
            report->Object(QStringLiteral("Picture1"))->SetPicture(*picture);
        }
        if (auto picture = report->LoadPicture(photoPath)) {
            report->Object(QStringLiteral("Picture8"))->SetPicture(*picture);
        }
    });

    QElapsedTimer timer;
    timer.start();
    QString extra;
    if (target == QLatin1String("pdf")) {
        const QString pdf = keepPdf.isEmpty() ? dir.filePath("bench.pdf") : keepPdf;
        report->ExportPdf(pdf);
        QFile file(pdf);
        file.open(QIODevice::ReadOnly);
        const QByteArray bytes = file.readAll();
        extra = QStringLiteral(", %1 MB file, %2 image objects")
                    .arg(bytes.size() / 1048576.0, 0, 'f', 1)
                    .arg(bytes.count("/Subtype /Image"));
    } else {
        const QSizeF size(Report::PaperWidthTwips * 300 / 1440, Report::PaperHeightTwips * 300 / 1440);
        QImage image(size.toSize(), QImage::Format_RGB32);
        for (int n = 0; n < pages; ++n) {
            image.fill(Qt::white);
            QPainter painter(&image);
            report->RenderPage(n, painter, QRectF(QPointF(0, 0), size));
        }
    }
    const double seconds = timer.nsecsElapsed() / 1e9;
    std::printf("%-6s %6d pages: %7.1f pages/s, %6.2f s, peak memory %6.1f MB%s\n", qPrintable(target), pages,
                pages / seconds, seconds, PeakMegabytes(), qPrintable(extra));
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
        return OneRun(args[1], args[2].toInt(), args.value(3));
    }
    const std::pair<const char*, int> runs[] = {
        {"pdf", 1000}, {"pdf", 10000}, {"image", 1000}, {"image", 10000}};
    for (const auto& [target, pages] : runs) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QCoreApplication::applicationFilePath(), {QLatin1String(target), QString::number(pages)});
        child.waitForFinished(-1);
    }
    return 0;
}
