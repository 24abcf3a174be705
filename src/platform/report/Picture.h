#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <optional>

// A picture for a picture object. Copies share one image (the same QImage cacheKey), so a
// picture set on many records is stored once in a PDF and costs its memory once.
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

    bool IsNull() const { return m_image.isNull(); }
    const QImage& Image() const { return m_image; }
    int Width() const { return m_image.width(); }
    int Height() const { return m_image.height(); }

private:
    QImage m_image;
};
