// Reading the largest roster one worksheet holds (65,535 pupils by 31 columns): FreeXL's own
// open and cell reads, the reference of a maintained reader, against opening and reading every
// cell through our layer, in one run, alternating round by round.
// Prints figures; never fails a build.
//
//     bench_excel [ROWS]        (the workbook is written by xlwt into a temporary folder)
#include "platform/excel/Workbook.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <freexl.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// One reader's figures for one round. The counts stay 0 when the workbook cannot be opened, while
// seconds is still set, so a failed read shows up as zero cells. ReadWithLayer stores a character
// count in textBytes, so the two text totals differ wherever a letter takes more than one byte.
struct Result {
    double seconds = 0;
    unsigned long long cells = 0;
    unsigned long long textBytes = 0;
};

Result ReadWithFreeXL(const QString& path) {
    Result result;
    QElapsedTimer timer;
    timer.start();
    const void* handle = nullptr;
    // A worksheet has to be selected before its dimensions and cells can be asked for; index 0 is
    // the first sheet, the one ReadWithLayer takes through TableDefs()[0].
    if (freexl_open(QFile::encodeName(path).constData(), &handle) == FREEXL_OK &&
        freexl_select_active_worksheet(handle, 0) == FREEXL_OK) {
        unsigned int rows = 0;
        unsigned short columns = 0;
        freexl_worksheet_dimensions(handle, &rows, &columns);
        for (unsigned int r = 0; r < rows; ++r) {
            for (unsigned short c = 0; c < columns; ++c) {
                FreeXL_CellValue cell;
                if (freexl_get_cell_value(handle, r, c, &cell) != FREEXL_OK) {
                    continue;
                }
                ++result.cells;
                // Text may sit in the cell itself or in the workbook's shared string table; FreeXL
                // hands out both through text_value.
                if (cell.type == FREEXL_CELL_TEXT || cell.type == FREEXL_CELL_SST_TEXT) {
                    result.textBytes += std::strlen(cell.value.text_value);
                }
            }
        }
    }
    // Tested apart from the success path, so a handle is also released when selecting the sheet
    // failed. Closing counts in the time.
    if (handle) {
        freexl_close(handle);
    }
    result.seconds = timer.nsecsElapsed() / 1e9;
    return result;
}

Result ReadWithLayer(const QString& path) {
    Result result;
    QElapsedTimer timer;
    timer.start();
    // The database lives only inside this if, so it is closed before the clock is read, just as
    // the FreeXL run includes its close.
    if (auto db = Excel::OpenDatabase(path, true)) {
        if (auto rs = db->OpenRecordset(db->TableDefs()[0]->Name())) {
            const Excel::FieldCollection& fields = rs->Fields();
            // The layer turns the first sheet row into field names, while FreeXL counts it as
            // cells. Adding it makes the totals comparable: 31 + 65,535 x 31 = 2,031,616, the same
            // as 65,536 x 31.
            result.cells += static_cast<unsigned long long>(fields.Count()); // the heading row
            for (; !rs->Eof(); rs->MoveNext()) {
                for (int k = 0; k < fields.Count(); ++k) {
                    const Variant& value = fields[k]->Value();
                    ++result.cells;
                    if (value.isText()) {
                        result.textBytes += static_cast<unsigned long long>(value.toText().size());
                    }
                }
            }
        }
    }
    result.seconds = timer.nsecsElapsed() / 1e9;
    return result;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QString rows = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("65535");

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("roster.xls"));
    QElapsedTimer timer;
    timer.start();
    // Blocks until the script ends; a negative result means that it could not start or crashed,
    // and is handled like a failing exit code.
    const int written = QProcess::execute(
        QStringLiteral("/usr/bin/python3"),
        {QStringLiteral(SORVINTA_SOURCE_DIR "/bench/excel/make_big_workbook.py"), path, rows});
    if (written != 0 || !QFile::exists(path)) {
        std::printf("excel: could not write the workbook with /usr/bin/python3 and xlwt; nothing measured\n");
        return 0;
    }
    std::printf("excel: workbook of %s rows x 31 columns written in %.1f s (%lld bytes)\n", qPrintable(rows),
                timer.nsecsElapsed() / 1e9, static_cast<long long>(QFile(path).size()));

    constexpr int Rounds = 5;
    double bestRaw = 1e9;
    double bestLayer = 1e9;
    for (int round = 1; round <= Rounds; ++round) {
        const Result raw = ReadWithFreeXL(path);
        const Result layer = ReadWithLayer(path);
        // The fastest round is kept, since other load on the machine can only add time. The 1e9
        // start value gives way to the first round's time.
        bestRaw = std::min(bestRaw, raw.seconds);
        bestLayer = std::min(bestLayer, layer.seconds);
        std::printf(
            "excel: round %d: FreeXL open + cell reads %.3f s (%llu cells, %llu text bytes), through the "
            "layer %.3f s (%llu cells, %llu text characters)\n",
            round, raw.seconds, raw.cells, raw.textBytes, layer.seconds, layer.cells, layer.textBytes);
    }
    // A layer time of 0.60 s against 0.50 s gives 1.20, just within the goal.
    std::printf("excel: best FreeXL %.3f s, best layer %.3f s, layer / FreeXL = %.2f (goal: at most 1.20)\n",
                bestRaw, bestLayer, bestLayer / bestRaw);
    return 0;
}
