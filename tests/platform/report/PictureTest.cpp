/*
 * Checks how Picture takes in image data, through FromData, Load and a report's LoadPicture.
 * Encode turns a tiny image into bytes of a given format, and the Huge helpers overwrite only the
 * size fields in those bytes, so a small input claims a huge picture. The tests then check which
 * inputs are refused, how large photos are scaled down, when JPEG bytes are kept undecoded, and
 * when a file is read anew. Files are written into a QTemporaryDir that is removed with the test.
 * QImage::cacheKey tells whether two pictures share the same decoded pixels.
 */
#include "ReportTestSupport.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QThread>
#include <QtEndian>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// The buffer writes straight into bytes, so they are complete once save returns. The result of
// save is not looked at: a format without a writer leaves the array empty.
QByteArray Encode(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

QImage Small() {
    QImage image(16, 12, QImage::Format_RGB32);
    image.fill(Qt::blue);
    return image;
}

// The CRC that PNG chunks carry, worked out bit by bit: it starts at all ones, takes the lowest
// bit first and is inverted at the end. There is no lookup table, as the input is only 17 bytes.
quint32 Crc32(const QByteArray& data) {
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : data) {
        crc ^= static_cast<quint8>(byte);
        for (int k = 0; k < 8; ++k) {
            // 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise, so the
            // polynomial is mixed in exactly when a 1 is shifted out.
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

// The same small images, with headers that claim 20,000 x 20,000 pixels.
QByteArray HugeJpeg() {
    QByteArray bytes = Encode(Small(), "JPEG");
    // FF C0 opens the baseline frame header. After the two marker bytes come a two-byte length and
    // one byte of precision, so the height stands at 5 and the width at 7, both big-endian.
    const int sof = bytes.indexOf(QByteArray("\xFF\xC0", 2));
    qToBigEndian<quint16>(20000, bytes.data() + sof + 5);
    qToBigEndian<quint16>(20000, bytes.data() + sof + 7);
    return bytes;
}

QByteArray HugePng() {
    QByteArray bytes = Encode(Small(), "PNG");
    // IHDR: length at 8, type at 12, width at 16, height at 20, CRC of type and data at 29.
    qToBigEndian<quint32>(20000, bytes.data() + 16);
    qToBigEndian<quint32>(20000, bytes.data() + 20);
    // The checksum has to follow the new sides, or a reader could refuse the file for a bad CRC
    // and its size would go untested. It covers 4 bytes of type and 13 of data, 12 to 28, and is
    // stored right behind them at 29.
    qToBigEndian<quint32>(Crc32(bytes.mid(12, 17)), bytes.data() + 29);
    return bytes;
}

QByteArray HugeBmp() {
    QByteArray bytes = Encode(Small(), "BMP");
    // A BMP has a 14-byte file header, then the info header's own 4-byte size, which puts the
    // width at 18 and the height at 22. Both are signed and little-endian.
    qToLittleEndian<qint32>(20000, bytes.data() + 18);
    qToLittleEndian<qint32>(20000, bytes.data() + 22);
    return bytes;
}

} // namespace

TEST(Picture, LoadsTheUsualFormatsByContent) {
    QTemporaryDir dir;
    for (const char* format : {"JPEG", "BMP", "PNG"}) {
        const QString path = dir.filePath(QStringLiteral("photo.dat")); // the name says nothing
        // Each round writes the same path again; WriteOnly alone truncates, so nothing of the
        // former format is left behind.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(Encode(Small(), format));
        file.close();
        const auto picture = Picture::Load(path);
        ASSERT_TRUE(picture.has_value()) << format;
        EXPECT_EQ(picture->Width(), 16) << format;
        EXPECT_EQ(picture->Height(), 12) << format;
    }
}

// The loop allows either outcome, since a decoder may still make something of half a JPEG; what it
// must not do is return a picture with a side above MaxSide. Inputs that have to fail outright are
// checked after it.
TEST(Picture, BadInputFailsOrStaysWithinTheSizeLimit) {
    const QByteArray jpeg = Encode(Small(), "JPEG");
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"no bytes", {}},
        {"text", "this is not a picture\n"},
        {"a truncated JPEG", jpeg.left(jpeg.size() / 2)},
        {"a JPEG header alone", jpeg.left(20)},
        {"a JPEG claiming 20000 x 20000", HugeJpeg()},
        {"a PNG claiming 20000 x 20000", HugePng()},
        {"a BMP claiming 20000 x 20000", HugeBmp()},
    };
    for (const Case& c : cases) {
        const auto picture = Picture::FromData(c.bytes);
        if (picture) {
            EXPECT_LE(picture->Width(), Picture::MaxSide) << c.what;
            EXPECT_LE(picture->Height(), Picture::MaxSide) << c.what;
        }
    }
    EXPECT_FALSE(Picture::FromData({}).has_value());
    EXPECT_FALSE(Picture::FromData("this is not a picture\n").has_value());
    EXPECT_FALSE(Picture::Load(QStringLiteral("/nonexistent/photo.jpg")).has_value());
}

// A progressive JPEG of a few hundred bytes whose frame header claims side x side pixels.
QByteArray ClaimingProgressiveJpeg(int side) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "JPEG");
    writer.setProgressiveScanWrite(true);
    writer.write(Small());
    // FF C2 opens a progressive frame header, which has the same layout as the baseline one.
    const int sof = bytes.indexOf(QByteArray("\xFF\xC2", 2));
    // Without the marker there is no size field to overwrite. The empty result stops the calling
    // test at its isEmpty check.
    if (sof < 0) {
        return {};
    }
    // The field holds 16 bits, so side may be at most 65535.
    qToBigEndian<quint16>(quint16(side), bytes.data() + sof + 5);
    qToBigEndian<quint16>(quint16(side), bytes.data() + sof + 7);
    return bytes;
}

TEST(Picture, APictureThatClaimsMorePixelsThanAPhotoNeedsIsRefusedBeforeDecoding) {
    QTemporaryDir dir;
    const QByteArray progressive = ClaimingProgressiveJpeg(30000);
    ASSERT_FALSE(progressive.isEmpty());
    // The file itself has to stay small, so that a refusal can only come from the size it claims.
    ASSERT_LT(progressive.size(), 2000);
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"a progressive JPEG claiming 30000 x 30000", progressive},
        {"a JPEG claiming 20000 x 20000", HugeJpeg()},
        {"a PNG claiming 20000 x 20000", HugePng()},
        {"a BMP claiming 20000 x 20000", HugeBmp()},
    };
    for (const Case& c : cases) {
        // Every case goes through both ways in, from memory and from a file, because both have to
        // apply the limit.
        EXPECT_FALSE(Picture::FromData(c.bytes).has_value()) << c.what;
        const QString path = dir.filePath(QStringLiteral("photo.jpg"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.bytes);
        file.close();
        EXPECT_FALSE(Picture::Load(path).has_value()) << c.what;
    }
}

TEST(Picture, OnlyARegularFileIsOpenedSoAFifoNamedLikeAPhotoDoesNotHang) {
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("fifo.jpg"));
    // The owner may read the pipe, so a refusal comes from its being no regular file and not from
    // missing rights.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_FALSE(Picture::Load(fifo).has_value()); // with no writer, opening it would wait for ever
    EXPECT_FALSE(Picture::Load(dir.path()).has_value());
    // The report's own way of loading has to make the same check before it opens anything.
    auto report = ReportTest::LoadMiniSheet();
    EXPECT_FALSE(report->LoadPicture(fifo).has_value());
}

TEST(Picture, LargePhotoIsScaledOnLoad) {
    // One byte per pixel keeps the source at 27 MB; a 32-bit image of this size would take 108 MB.
    QImage large(6000, 4500, QImage::Format_Grayscale8);
    large.fill(128);
    const auto picture = Picture::FromData(Encode(large, "JPEG"));
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->Width(), Picture::MaxSide);
    // 4500 / 6000 is 3/4, so the height follows the width that was cut to MaxSide; two pixels are
    // left for rounding.
    EXPECT_NEAR(picture->Height(), Picture::MaxSide * 3 / 4, 2);
}

TEST(Picture, BlankIsWhiteAndBounded) {
    const Picture blank = Picture::Blank(189, 189);
    EXPECT_EQ(blank.Width(), 189);
    EXPECT_EQ(blank.Image().pixel(100, 100), qRgb(255, 255, 255));
    // A side of zero and an area that is too large both give the null picture, so callers have to
    // test IsNull.
    EXPECT_TRUE(Picture::Blank(0, 10).IsNull());
    EXPECT_TRUE(Picture::Blank(20000, 20000).IsNull());
}

TEST(Picture, ReportLoadsAnUnchangedFileOnceAndAChangedOneAnew) {
    auto report = ReportTest::LoadMiniSheet();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bualani.bmp"));
    // A failed ASSERT leaves only this lambda, not the test. The file is closed when the lambda
    // ends, so the bytes are on disk before the next LoadPicture.
    auto write = [&](const QImage& image) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(Encode(image, "BMP"));
    };
    write(Small());
    const auto first = report->LoadPicture(path);
    const auto again = report->LoadPicture(path);
    ASSERT_TRUE(first && again);
    // Equal keys mean that both pictures share one decoded image; decoding the file a second time
    // would give a new key.
    EXPECT_EQ(first->Image().cacheKey(), again->Image().cacheKey());

    // The new image has other sides and so another file length, which lets the change show even if
    // both writes get the same timestamp.
    write(Small().scaled(32, 24));
    const auto changed = report->LoadPicture(path);
    ASSERT_TRUE(changed.has_value());
    EXPECT_EQ(changed->Width(), 32);
    EXPECT_NE(changed->Image().cacheKey(), first->Image().cacheKey());

    // A picture loaded earlier must not stand in for a file that is gone.
    QFile::remove(path);
    EXPECT_FALSE(report->LoadPicture(path).has_value());
}

TEST(Picture, AWholeJpegKeepsItsBytesAndIsDecodedOnlyWhenItsPixelsAreWanted) {
    QImage photo(40, 30, QImage::Format_RGB32);
    photo.fill(Qt::darkCyan);
    const QByteArray jpeg = Encode(photo, "JPEG");
    const auto kept = Picture::FromData(jpeg);
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->Jpeg(), jpeg);
    EXPECT_EQ(kept->Width(), 40);
    EXPECT_EQ(kept->Height(), 30);
    // The copy is taken before any pixels are asked for, so the equal keys below show that a later
    // decode is shared and not done once per copy.
    const Picture copy = *kept;
    EXPECT_EQ(copy.Image().size(), QSize(40, 30)); // decoded once, for every copy
    EXPECT_EQ(kept->Image().cacheKey(), copy.Image().cacheKey());
    // JPEG is lossy, so the colour may be off by a few steps.
    EXPECT_NEAR(qBlue(kept->Image().pixel(20, 15)), qBlue(QColor(Qt::darkCyan).rgb()), 8);

    // What a PDF could not take as it stands is decoded at once, as any other picture.
    const QByteArray grey = Encode(photo.convertToFormat(QImage::Format_Grayscale8), "JPEG");
    struct Case {
        const char* what;
        QByteArray bytes;
        bool kept;
    };
    const Case cases[] = {
        {"a grey JPEG", grey, true},
        {"a JPEG with bytes after its end", jpeg + QByteArray(3, '\0'), true},
        {"a truncated JPEG", jpeg.left(jpeg.size() - 40), false},
        {"a JPEG claiming 20000 x 20000", HugeJpeg(), false},
        {"a PNG", Encode(photo, "PNG"), false},
    };
    for (const Case& c : cases) {
        const auto picture = Picture::FromData(c.bytes);
        // False covers both a refused input and a picture that was decoded and holds no JPEG
        // bytes.
        EXPECT_EQ(picture.has_value() && !picture->Jpeg().isEmpty(), c.kept) << c.what;
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("1001.jpg"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(jpeg);
    file.close();
    const auto loaded = Picture::Load(path);
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->Jpeg(), jpeg);
}
