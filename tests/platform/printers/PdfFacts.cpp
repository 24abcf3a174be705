/*
 * Reads facts back from a PDF by running the poppler tools pdfinfo and pdftoppm, so that tests
 * judge the written file itself. Each function waits up to 20 seconds for its tool and reports
 * failure as an empty optional or a null image.
 */
#include "PdfFacts.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

std::optional<PdfFacts> ReadPdfFacts(const QString& path) {
    QProcess pdfinfo;
    pdfinfo.start(QStringLiteral("pdfinfo"), {path});
    if (!pdfinfo.waitForFinished(20000) || pdfinfo.exitStatus() != QProcess::NormalExit ||
        pdfinfo.exitCode() != 0) {
        return std::nullopt;
    }
    const QString out = QString::fromUtf8(pdfinfo.readAllStandardOutput());
    const QRegularExpressionMatch pages =
        QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption)
            .match(out);
    const QRegularExpressionMatch size =
        QRegularExpression(QStringLiteral("^Page size:\\s+([\\d.]+) x ([\\d.]+) pts"),
                           QRegularExpression::MultilineOption)
            .match(out);
    // Both lines must be found: "Page size: 595 x 842 pts" gives QSizeF(595, 842), in points.
    if (!pages.hasMatch() || !size.hasMatch()) {
        return std::nullopt;
    }
    return PdfFacts{pages.captured(1).toInt(),
                    QSizeF(size.captured(1).toDouble(), size.captured(2).toDouble())};
}

QImage RenderFirstPdfPage(const QString& path, int dpi) {
    QTemporaryDir dir;
    QProcess pdftoppm;
    pdftoppm.start(QStringLiteral("pdftoppm"),
                   {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"), QStringLiteral("1"),
                    QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-singlefile"),
                    QStringLiteral("-png"), path, dir.filePath(QStringLiteral("page"))});
    if (!pdftoppm.waitForFinished(20000) || pdftoppm.exitCode() != 0) {
        return {};
    }
    // With -singlefile the output is page.png, without a page number. The image is read into
    // memory before dir deletes its folder on return.
    return QImage(dir.filePath(QStringLiteral("page.png")));
}
