// Feeds arbitrary bytes to the picture loader: it must fail or give a picture within the size
// limit, never crash, hang or read out of bounds.
#include "platform/report/Picture.h"

#include <QGuiApplication>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The image format plugins (JPEG among them) are found through the application.
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto picture =
        Picture::FromData(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    if (picture && (picture->Width() > Picture::MaxSide || picture->Height() > Picture::MaxSide)) {
        std::abort();
    }
    // A JPEG kept for PDFs is decoded only now, when its pixels are asked for.
    if (picture &&
        (picture->Image().width() > Picture::MaxSide || picture->Image().height() > Picture::MaxSide)) {
        std::abort();
    }
    return 0;
}
