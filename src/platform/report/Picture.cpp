#include "platform/report/Picture.h"

#include "platform/basic/RegularFile.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

namespace {

// Decoders refuse to allocate more than this for one image, whatever the file claims; scaling
// on load keeps every picture we do accept far below it.
constexpr int DecoderLimitMegabytes = 256;

std::optional<Picture> Read(QImageReader& reader) {
    QImageReader::setAllocationLimit(DecoderLimitMegabytes);
    const QSize size = reader.size();
    // What the file claims, read before anything is decoded: a few hundred bytes can claim
    // 30,000 x 30,000 pixels, which would take gigabytes and seconds for every sheet.
    if (size.isValid() && qint64(size.width()) * size.height() > Picture::MaxPixels) {
        return std::nullopt;
    }
    if (size.isValid() && (size.width() > Picture::MaxSide || size.height() > Picture::MaxSide)) {
        // JPEG decodes straight into the smaller size; the other formats are read whole first,
        // within the allocation limit, and scaled afterwards.
        reader.setScaledSize(size.scaled(Picture::MaxSide, Picture::MaxSide, Qt::KeepAspectRatio));
    }
    QImage image;
    if (!reader.read(&image) || image.isNull()) {
        return std::nullopt;
    }
    if (image.width() > Picture::MaxSide || image.height() > Picture::MaxSide) {
        image =
            image.scaled(Picture::MaxSide, Picture::MaxSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    return Picture(image);
}

} // namespace

Picture::Picture(const QImage& image) : m_image(image) {}

Picture Picture::Blank(int width, int height) {
    if (width < 1 || height < 1 || width > MaxSide || height > MaxSide) {
        return Picture();
    }
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return Picture(image);
}

std::optional<Picture> Picture::Load(const QString& path) {
    // Only a regular file: opening a FIFO named like a photo would wait for a writer forever.
    QFile file;
    if (!OpenRegularFile(path, file)) {
        return std::nullopt;
    }
    QImageReader reader(&file);
    reader.setDecideFormatFromContent(true);
    return Read(reader);
}

std::optional<Picture> Picture::FromData(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    return Read(reader);
}
