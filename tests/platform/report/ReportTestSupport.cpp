/*
 * Helpers for the report tests: they load a template, bind rows to it, paint a page into an image
 * and find where its dark pixels lie. PxRect uses the same 300 dpi scale as RenderAt300, so its
 * result can serve directly as the region given to DarkBounds.
 */
#include "ReportTestSupport.h"

#include "platform/report/MemoryRowSource.h"

#include <QPainter>
#include <QProcess>
#include <QStandardPaths>

namespace ReportTest {

std::unique_ptr<Report> LoadMiniSheet() {
    QString error;
    auto report = Report::Load(QStringLiteral(SORVINTA_TEST_DATA "/report/mini-sheet.json"), &error);
    if (!report) {
        qFatal("mini-sheet.json: %s", qPrintable(error));
    }
    return report;
}

void Bind(Report& report, const QList<QStringList>& rows) {
    report.SetDataSource(std::make_shared<MemoryRowSource>(rows));
    report.CheckDataSource();
}

QImage RenderAt300(Report& report, int pageIndex) {
    const QSizeF size(Px(Report::PaperWidthTwips), Px(Report::PaperHeightTwips));
    QImage image(size.toSize() + QSize(1, 1), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    report.RenderPage(pageIndex, painter, QRectF(QPointF(0, 0), size));
    return image;
}

QRect PxRect(double left, double top, double width, double height) {
    // Rounds outwards to whole pixels, so a pixel that the area covers only in part still counts
    // as inside.
    return QRectF(Px(left), Px(top), Px(width), Px(height)).toAlignedRect();
}

bool IsDark(const QImage& image, int x, int y) {
    return qGray(image.pixel(x, y)) < 128;
}

QRect DarkBounds(const QImage& image, const QRect& region) {
    // Clipping comes first because IsDark reads pixels by position, which must lie inside the
    // image.
    const QRect area = region.intersected(image.rect());
    QRect bounds;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (IsDark(image, x, y)) {
                bounds |= QRect(x, y, 1, 1);
            }
        }
    }
    return bounds;
}

std::optional<QString> Run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        return std::nullopt;
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

bool HaveProgram(const QString& program) {
    return !QStandardPaths::findExecutable(program).isEmpty();
}

QString Code128B(const QString& data) {
    // The sum starts at the start character's value, 104, and each data value is weighted by its
    // position from 1. "100" gives 104 + 17 + 2 * 16 + 3 * 16 = 201, so the check is 98 and is
    // written as character 198.
    int sum = 104;
    QString text(QChar(204));
    for (int i = 0; i < data.size(); ++i) {
        const int value = data[i].unicode() - 32;
        sum += value * (i + 1);
        text += data[i];
    }
    const int check = sum % 103;
    text += QChar(check < 95 ? check + 32 : check + 100);
    text += QChar(206);
    return text;
}

} // namespace ReportTest
