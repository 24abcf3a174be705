// How fast the Step 1 window redraws a sheet map, and how long typing a path by hand takes
// when every keystroke reads and draws the text typed so far.

#include "designer/frmPencere.h"
#include "platform/forms/Program.h"
#include "shell/Module1.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);

    // A full map: 500 regions of 10 x 10 cells spread over the surface.
    Module1::SheetMap& map = Module1::State().SheetMap;
    map.FmtRegionCount = 500;
    map.FmtTimingMarkCount = 70;
    for (int n = 1; n <= 500; ++n) {
        const auto i = static_cast<std::size_t>(n);
        map.FmtRowFrom[i] = static_cast<std::int16_t>(1 + (n * 7) % 60);
        map.FmtRowTo[i] = static_cast<std::int16_t>(map.FmtRowFrom[i] + 9);
        map.FmtColFrom[i] = static_cast<std::int16_t>(1 + (n * 3) % 40);
        map.FmtColTo[i] = static_cast<std::int16_t>(map.FmtColFrom[i] + 9);
    }
    QImage surface(Forms::TwipsToPixels(5440), Forms::TwipsToPixels(7693), QImage::Format_RGB32);
    RegionBoxArray boxes;
    QElapsedTimer timer;
    constexpr int draws = 200;
    timer.start();
    for (int i = 0; i < draws; ++i) {
        surface.fill(Qt::white);
        DrawSheetPreview(surface, map, DrawingConstants{}, boxes);
    }
    std::printf("drawing 500 regions of 100 cells: %.2f ms per drawing\n",
                double(timer.nsecsElapsed()) / 1e6 / draws);

    // Typing a path of some 200 characters into the window's path box.
    QTemporaryDir dir;
    const QString folder = dir.filePath(QString(160, u'a'));
    QDir().mkpath(folder);
    const QString path = folder + QStringLiteral("/sheet.fmt");
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write("40=0=0=D=\r\n");
        for (int n = 1; n <= 500; ++n) {
            file.write(QByteArray::number(1 + n % 60) + "=" + QByteArray::number(10 + n % 60) +
                       "=1=10=0=D=0123456789=00=\r\n");
        }
        file.close();
    }
    Forms::SetProgramFolder(dir.path());
    frmPencere form;
    form.Show();
    timer.start();
    for (qsizetype length = 1; length <= path.size(); ++length) {
        form.Text3->setText(path.left(length));
    }
    const bool drawn = Module1::State().SheetMap.FmtRegionCount == 500;
    std::printf("typing a %lld-character path: %.2f ms for all its keystrokes%s\n",
                static_cast<long long>(path.size()), double(timer.nsecsElapsed()) / 1e6,
                drawn ? ", the last one drawing 500 regions" : " (the file was not read)");
    form.Discard();
    return 0;
}
