#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <memory>
#include <optional>

// A picture for a picture object. Copies share one image (the same QImage cacheKey, the same
// bytes), so a picture set on many records is stored once in a PDF and costs its memory once.
//
// A JPEG that PDF readers take as it stands keeps its file's bytes and is decoded only when
// something asks for its pixels (the screen, a bitmap); a PDF gets the bytes themselves, neither
// decoded nor compressed a second time.
class Picture {
public:
    // Pictures are scaled on load so that neither side exceeds this many pixels (keeping the
    // aspect ratio): a 20,000 x 20,000 photo becomes at most 64 MB of pixels, not 1.6 GB.
    static constexpr int MaxSide = 4096;

    // No photo or closure bitmap needs more pixels than this (a 24-megapixel camera's whole
    // frame is well below it); a file that declares more is refused before decoding. At the
    // limit the slowest reader, PNG, takes some 0.8 s and well under 256 MB here.
    static constexpr qint64 MaxPixels = 40'000'000;

    // The empty picture: draws nothing.
    Picture() = default;

    // A picture of an image as it is (not scaled).
    explicit Picture(const QImage& image);

    // A white picture of width x height pixels; the empty picture when a side is below 1 or
    // above MaxSide.
    static Picture Blank(int width, int height);

    // Reads a JPEG, BMP or PNG file (any format Qt reads, by content, not by name). Nothing when
    // the file is missing, not a regular file (a FIFO, a device), unreadable, not an image, declares
    // more than MaxPixels, or is too large to decode within the decoder's allocation limit even
    // after scaling; a truncated image may come back partly drawn.
    static std::optional<Picture> Load(const QString& path);

    // The same from the bytes of a file.
    static std::optional<Picture> FromData(const QByteArray& bytes);

    bool IsNull() const { return !m_data; }
    // The pixels; a kept JPEG is decoded at the first call (a null image when that fails).
    const QImage& Image() const;
    int Width() const { return m_data ? m_data->size.width() : 0; }
    int Height() const { return m_data ? m_data->size.height() : 0; }

    // The JPEG file's own bytes when they are kept for a PDF; empty otherwise.
    const QByteArray& Jpeg() const;
    // The memory the picture holds now, in bytes.
    qint64 Bytes() const;

private:
    struct Data {
        QByteArray jpeg;
        QSize size;
        mutable QImage image;
        mutable bool decoded = false;
    };
    explicit Picture(std::shared_ptr<Data> data);
    static Picture OfJpeg(const QByteArray& bytes, const QSize& size);

    std::shared_ptr<Data> m_data;
};
