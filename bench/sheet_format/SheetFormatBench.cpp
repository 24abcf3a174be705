// Speed of the per-sheet formatting of the answer sheet: sheets formatted per second for a full
// layout (identity number, names, lessons, closures, a photograph), and 300-dpi pages per second
// with the formatting included. Prints figures; never fails.
//
//   bench_sheet_format [SHEETS [nophoto]]   nophoto: the same layout without a photo field
#include "platform/report/MemoryRowSource.h"
#include "platform/report/Report.h"
#include "sheetreport/CevapKagit2Report.h"
#include "shell/Module1.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// Each character stands for one possible mark, so a letter region offers 29 choices per position
// and a digit region 10.
const QString Letters = QString::fromUtf8("ABCÇDEFGĞHIİJKLMNOÖPRSŞTUÜVYZ");
const QString Digits = QStringLiteral("0123456789");

// Appends one region to the shared sheet map and returns its number, which SetUpLayout stores to
// tie a field to its region. The count is raised before it is used, so the first region after an
// empty map is number 1 and slot 0 is not written.
int AddRegion(const QString& kind, int row, int column, const QString& characters, int length) {
    Module1::SheetMap& map = Module1::State().SheetMap;
    const int k = ++map.FmtRegionCount;
    map.FmtKind[k] = kind;
    map.FmtRowFrom[k] = static_cast<std::int16_t>(row);
    map.FmtColFrom[k] = static_cast<std::int16_t>(column);
    map.FmtCharacters[k] = characters;
    map.FmtFlags[k] = QStringLiteral("00");
    map.FmtLength[k] = QString::number(length);
    return k;
}

// TC (11 digits), Numara (5), Ad and Soyad (12 letters each), Ders1 (a "Y" region), Ders1k and
// Kapama 1: 47 marks and 47 boxes per sheet, one closure on every other sheet.
void SetUpLayout(const QString& photoFolder) {
    // The reset has to come before the AddRegion calls below, which append to whatever the shared
    // state already holds.
    Module1::ResetState();
    Module1::PrintJobState& state = Module1::State();
    state.SheetMap.FmtHeaderDirection = QStringLiteral("D");
    const struct {
        int field;
        int region;
    } codings[] = {
        {1, AddRegion("D", 2, 2, Digits, 11)},
        {2, AddRegion("D", 2, 14, Digits, 5)},
        {3, AddRegion("D", 14, 2, Letters, 12)},
        {4, AddRegion("D", 14, 15, Letters, 12)},
        {13, AddRegion("Y", 45, 2, QStringLiteral("ABCDE"), 6)},
        {19, AddRegion("D", 45, 10, Digits, 1)},
        {34, AddRegion("D", 45, 20, Digits, 1)},
    };
    // Rows of the field table are filled from 1 in the order of the list: field 13 is fifth, so it
    // lands in row 5 with the number its AddRegion call returned.
    int row = 0;
    for (const auto& coding : codings) {
        ++row;
        state.FieldTable[row][0] = coding.field;
        state.FieldTable[row][2] = coding.region;
        state.CodingShowsText[row] = QStringLiteral("1");
    }
    state.PictureFieldIndex = 2; // the pupil's number names the photograph
    state.PictureFolder = photoFolder;
}

// Builds one text row per sheet, with values that depend only on the sheet's index, so runs with
// the same count format the same data.
QList<QStringList> Rows(const Report& report, int count) {
    QList<QStringList> rows;
    // The column comes from the template's own object, so the rows follow its field order. Section
    // D must hold an object for each field number used here.
    const auto column = [&report](int field) {
        return report.Section(QStringLiteral("D"))
            ->Object(QStringLiteral("Field%1").arg(field))
            ->FieldIndex();
    };
    for (int i = 0; i < count; ++i) {
        QStringList row(report.FieldCount(), QStringLiteral(" "));
        row[column(1)] = QStringLiteral("%1").arg(10000000000LL + i * 7919LL);
        // Repeats every 100 sheets to match the photographs made in main: sheet 107 gets 00007,
        // the name of 00007.jpg.
        row[column(2)] = QStringLiteral("%1").arg(i % 100, 5, 10, QChar(u'0'));
        row[column(3)] = QString::fromUtf8(i % 2 ? "AYŞEGÜL" : "MEHMET ALİ");
        row[column(4)] = QString::fromUtf8(i % 3 ? "YILDIRIM" : "ÖZTÜRK");
        row[column(13)] = QStringLiteral("ABCDEA");
        row[column(19)] = i % 2 ? QStringLiteral("0") : QStringLiteral("1");
        row[column(34)] = i % 2 ? QStringLiteral("1") : QStringLiteral(" ");
        rows.append(row);
    }
    return rows;
}

} // namespace

int main(int argc, char** argv) {
    // Must be set before the application object is built, since Qt picks its platform plugin
    // there. A value given by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    const int sheets = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 20000;

    // The program's folder with the closure bitmap, and 100 photographs.
    QTemporaryDir folder;
    QFile::copy(QStringLiteral(SORVINTA_BENCH_SOURCE_DIR "/resources/bualani.bmp"),
                folder.filePath(QStringLiteral("bualani.bmp")));
    // Relative file names resolve against the temporary folder from here on.
    QDir::setCurrent(folder.path());
    QDir(folder.path()).mkdir(QStringLiteral("photos"));
    for (int i = 0; i < 100; ++i) {
        QImage photo(300, 400, QImage::Format_RGB32);
        photo.fill(QColor::fromHsv(i * 3, 200, 200));
        photo.save(folder.filePath(QStringLiteral("photos/%1.jpg").arg(i, 5, 10, QChar(u'0'))), "JPG");
    }

    std::unique_ptr<Report> report = CevapKagit2Report::Create();
    if (!report) {
        std::printf("the template did not load\n");
        return 0;
    }
    SetUpLayout(folder.filePath(QStringLiteral("photos")));
    // Has to follow SetUpLayout, which sets the picture field itself and would undo this.
    if (argc > 2 && QString::fromLatin1(argv[2]) == QStringLiteral("nophoto")) {
        Module1::State().PictureFieldIndex = 0;
    }
    // The rows are built before the timer starts, so their cost stays out of the figures.
    report->SetDataSource(std::make_shared<MemoryRowSource>(Rows(*report, sheets)));

    QElapsedTimer timer;
    timer.start();
    for (int record = 0; record < sheets; ++record) {
        report->FormatRecord(record);
    }
    const double formatSeconds = timer.elapsed() / 1000.0;
    std::printf("formatting: %d sheets in %.2f s, %.0f sheets/s\n", sheets, formatSeconds,
                sheets / formatSeconds);

    const int pages = std::min(sheets, 50);
    // A4 at 300 dpi: 210 mm / 25.4 x 300 is about 2480 pixels, and 297 mm gives 3508.
    QImage image(2480, 3508, QImage::Format_RGB32);
    timer.restart();
    for (int page = 0; page < pages; ++page) {
        // One image serves all pages, so the previous page must be wiped; the painter ends with
        // each pass, before the next fill.
        image.fill(Qt::white);
        QPainter painter(&image);
        report->RenderPage(page, painter, QRectF(0, 0, image.width(), image.height()));
    }
    const double renderSeconds = timer.elapsed() / 1000.0;
    std::printf("formatted 300-dpi pages: %d in %.2f s, %.1f pages/s\n", pages, renderSeconds,
                pages / renderSeconds);
    return 0;
}
