#pragma once

#include <QImage>
#include <QSizeF>
#include <QString>
#include <optional>

// What poppler says of a PDF file: its page count and the size of its first page in points.
struct PdfFacts {
    int pages = 0;
    QSizeF pageSize;
};

// Empty when pdfinfo is missing or cannot read the file.
std::optional<PdfFacts> ReadPdfFacts(const QString& path);

// Page number page (1-based) rendered at the given resolution; a null image on failure.
QImage RenderPdfPage(const QString& path, int page, int dpi);

// The first page rendered at the given resolution; a null image on failure.
inline QImage RenderFirstPdfPage(const QString& path, int dpi) {
    return RenderPdfPage(path, 1, dpi);
}
