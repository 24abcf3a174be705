#include "platform/report/Picture.h"

#include "platform/basic/RegularFile.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

namespace {

// Decoders refuse to allocate more than this for one image, whatever the file claims; scaling
// on load keeps every picture we do accept far below it.
constexpr int DecoderLimitMegabytes = 256;

// A JPEG file larger than this is decoded (and scaled) rather than kept: no photo is near it.
constexpr qint64 MaxKeptJpegBytes = 16LL * 1024 * 1024;

std::optional<QImage> Read(QImageReader& reader) {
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
    return image;
}

std::optional<QImage> Decode(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    return Read(reader);
}

int Word(const QByteArray& bytes, qsizetype at) {
    return (static_cast<unsigned char>(bytes[at]) << 8) | static_cast<unsigned char>(bytes[at + 1]);
}

// The size of a JPEG that can go into a PDF as its own bytes: whole (from its start marker to
// its end marker), Huffman-coded baseline, extended or progressive, 8 bits of grey or of colour,
// no larger than pictures are kept. Anything else (CMYK, arithmetic coding, a cut-off file) is
// decoded as any other picture, so that what reaches the paper is what the screen shows.
std::optional<QSize> PassableJpeg(const QByteArray& bytes) {
    const qsizetype n = bytes.size();
    if (n < 4 || Word(bytes, 0) != 0xFFD8) {
        return std::nullopt;
    }
    // The end marker, allowing for padding after it.
    qsizetype end = n;
    while (end > 2 && (bytes[end - 1] == '\0' || bytes[end - 1] == '\n' || bytes[end - 1] == '\r')) {
        --end;
    }
    if (end < 4 || Word(bytes, end - 2) != 0xFFD9) {
        return std::nullopt;
    }
    std::optional<QSize> size;
    qsizetype at = 2;
    while (at + 4 <= n) {
        if (static_cast<unsigned char>(bytes[at]) != 0xFF) {
            return std::nullopt;
        }
        const int marker = static_cast<unsigned char>(bytes[at + 1]);
        if (marker == 0xFF) { // fill byte
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            at += 2;
            continue;
        }
        const int length = Word(bytes, at + 2);
        if (length < 2 || at + 2 + length > n) {
            return std::nullopt;
        }
        if (marker == 0xDA) { // the scan: every header has been seen
            return size;
        }
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
            if (size || (marker != 0xC0 && marker != 0xC1 && marker != 0xC2) || length < 8) {
                return std::nullopt;
            }
            const int precision = static_cast<unsigned char>(bytes[at + 4]);
            const int height = Word(bytes, at + 5);
            const int width = Word(bytes, at + 7);
            const int components = static_cast<unsigned char>(bytes[at + 9]);
            if (precision != 8 || (components != 1 && components != 3) || width < 1 || height < 1 ||
                width > Picture::MaxSide || height > Picture::MaxSide) {
                return std::nullopt;
            }
            size = QSize(width, height);
        }
        at += 2 + length;
    }
    return std::nullopt;
}

} // namespace

Picture::Picture(std::shared_ptr<Data> data) : m_data(std::move(data)) {}

Picture::Picture(const QImage& image) {
    if (image.isNull()) {
        return;
    }
    auto data = std::make_shared<Data>();
    data->size = image.size();
    data->image = image;
    data->decoded = true;
    m_data = std::move(data);
}

Picture Picture::OfJpeg(const QByteArray& bytes, const QSize& size) {
    auto data = std::make_shared<Data>();
    data->jpeg = bytes;
    data->size = size;
    return Picture(std::move(data));
}

Picture Picture::Blank(int width, int height) {
    if (width < 1 || height < 1 || width > MaxSide || height > MaxSide) {
        return Picture();
    }
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return Picture(image);
}

const QImage& Picture::Image() const {
    static const QImage none;
    if (!m_data) {
        return none;
    }
    if (!m_data->decoded) {
        m_data->decoded = true;
        m_data->image = Decode(m_data->jpeg).value_or(QImage());
    }
    return m_data->image;
}

const QByteArray& Picture::Jpeg() const {
    static const QByteArray none;
    return m_data ? m_data->jpeg : none;
}

qint64 Picture::Bytes() const {
    return m_data ? m_data->jpeg.size() + m_data->image.sizeInBytes() : 0;
}

std::optional<Picture> Picture::Load(const QString& path) {
    // Only a regular file: opening a FIFO named like a photo would wait for a writer forever.
    QFile file;
    if (!OpenRegularFile(path, file)) {
        return std::nullopt;
    }
    // A photo-sized file is read once, whether it is kept as a JPEG or decoded.
    if (file.size() <= MaxKeptJpegBytes) {
        return FromData(file.read(MaxKeptJpegBytes + 1));
    }
    QImageReader reader(&file);
    reader.setDecideFormatFromContent(true);
    if (std::optional<QImage> image = Read(reader)) {
        return Picture(*image);
    }
    return std::nullopt;
}

std::optional<Picture> Picture::FromData(const QByteArray& bytes) {
    if (bytes.size() <= MaxKeptJpegBytes) {
        if (const std::optional<QSize> size = PassableJpeg(bytes)) {
            return OfJpeg(bytes, *size);
        }
    }
    if (std::optional<QImage> image = Decode(bytes)) {
        return Picture(*image);
    }
    return std::nullopt;
}
