#include "platform/basic/AnsiCodePage.h"

#include <QStringDecoder>
#include <array>

namespace {

// 0x80..0x9F; the five codes Windows leaves undefined map to the same C1 control point, as
// Windows' own conversion does.
constexpr std::array<char16_t, 32> Codes80To9F = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x008E, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x009E, 0x0178,
};

char16_t CodeToUnicode(unsigned char b) {
    if (b < 0x80) {
        return b;
    }
    if (b < 0xA0) {
        return Codes80To9F[b - 0x80];
    }
    switch (b) {
    case 0xD0:
        return 0x011E; // Ğ
    case 0xDD:
        return 0x0130; // İ
    case 0xDE:
        return 0x015E; // Ş
    case 0xF0:
        return 0x011F; // ğ
    case 0xFD:
        return 0x0131; // ı
    case 0xFE:
        return 0x015F; // ş
    default:
        return b; // the rest of A0..FF is Latin-1
    }
}

} // namespace

QString DecodeWindows1254(const QByteArray& bytes) {
    QString result(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        result[i] = QChar(CodeToUnicode(static_cast<unsigned char>(bytes[i])));
    }
    return result;
}

QString DecodeAnsi(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError()) {
        return text;
    }
    return DecodeWindows1254(bytes);
}

int Windows1254Code(QChar c) {
    const char16_t u = c.unicode();
    if (u < 0x80) {
        return u;
    }
    for (int code = 0x80; code <= 0xFF; ++code) {
        if (CodeToUnicode(static_cast<unsigned char>(code)) == u) {
            return code;
        }
    }
    return -1;
}

QChar Windows1254Char(int code) {
    if (code < 0 || code > 0xFF) {
        return QChar();
    }
    return QChar(CodeToUnicode(static_cast<unsigned char>(code)));
}
