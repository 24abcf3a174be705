/*
 * Runs poppler's command-line tools as child processes: pdfinfo's printed report is parsed with
 * regular expressions, while pdftoppm's PNG is loaded from a temporary folder. Each run gets 20
 * seconds.
 */
#include "PdfFacts.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

std::optional<PdfFacts> ReadPdfFacts(const QString& path) {
    QProcess pdfinfo;
    pdfinfo.start(QStringLiteral("pdfinfo"), {path});
    // waitForFinished also returns false when the program never started, so a missing pdfinfo ends
    // here.
    if (!pdfinfo.waitForFinished(20000) || pdfinfo.exitStatus() != QProcess::NormalExit ||
        pdfinfo.exitCode() != 0) {
        return std::nullopt;
    }
    const QString out = QString::fromUtf8(pdfinfo.readAllStandardOutput());
    // Without MultilineOption, ^ would match only at the start of the whole output.
    const QRegularExpressionMatch pages =
        QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption)
            .match(out);
    const QRegularExpressionMatch size =
        QRegularExpression(QStringLiteral("^Page size:\\s+([\\d.]+) x ([\\d.]+) pts"),
                           QRegularExpression::MultilineOption)
            .match(out);
    if (!pages.hasMatch() || !size.hasMatch()) {
        return std::nullopt;
    }
    return PdfFacts{pages.captured(1).toInt(),
                    QSizeF(size.captured(1).toDouble(), size.captured(2).toDouble())};
}

QImage RenderPdfPage(const QString& path, int page, int dpi) {
    QTemporaryDir dir;
    QProcess pdftoppm;
    const QString number = QString::number(page);
    // With -singlefile the page number stays out of the file name, so the prefix "page" yields
    // exactly page.png.
    pdftoppm.start(QStringLiteral("pdftoppm"),
                   {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"), number,
                    QStringLiteral("-l"), number, QStringLiteral("-singlefile"), QStringLiteral("-png"), path,
                    dir.filePath(QStringLiteral("page"))});
    if (!pdftoppm.waitForFinished(20000) || pdftoppm.exitCode() != 0) {
        return {};
    }
    // The image is decoded here, before dir's destructor deletes the folder.
    return QImage(dir.filePath(QStringLiteral("page.png")));
}
