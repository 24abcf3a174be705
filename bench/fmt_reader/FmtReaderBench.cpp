// Time to read sheet maps from disk: one of about 1 MB (500 regions with long character
// lists) and one of 10,000 short region lines, of which only the first 500 can be stored.
#include "designer/FmtReader.h"

#include "shell/Module1.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

namespace {

QByteArray RegionLines(int count, int charactersPerRegion) {
    QByteArray bytes = "40=0=0=D=\r\n";
    const QByteArray characters(charactersPerRegion, 'A');
    for (int n = 1; n <= count; ++n) {
        bytes += QByteArray::number(n % 60) + "=14=03=12=0=D=" + characters + "=00=0=0=\r\n";
    }
    return bytes;
}

void Measure(const char* name, const QByteArray& bytes, const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
        std::printf("%s: cannot write %s\n", name, qPrintable(path));
        return;
    }
    file.close();

    constexpr int rounds = 50;
    ReadFmtFile(path); // warm the page cache
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < rounds; ++i) {
        ReadFmtFile(path);
    }
    const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6 / rounds;
    std::printf("%-34s %9lld bytes  %4d regions stored  %8.3f ms per read\n", name,
                static_cast<long long>(bytes.size()), int(Module1::State().SheetMap.FmtRegionCount), ms);
}

} // namespace

int main() {
    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::printf("no temporary folder\n");
        return 0;
    }
    const QString path = dir.filePath(QStringLiteral("bench.fmt"));
    Measure("1 MB sheet map (500 long regions)", RegionLines(500, 2050), path);
    Measure("10,000 region lines", RegionLines(10000, 10), path);
    return 0;
}
