// Speed of opening the preview: the print table bound to the report and the first sheet shown,
// for a large print table against a small one, then the jump to the last sheet. Prints figures;
// never fails.
//
//   bench_preview [ROWS]   the large table's rows (default 100000); the small one has 10
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/FormRegistry.h"
#include "platform/forms/Program.h"
#include "platform/reportviewer/ReportViewer.h"
#include "rosterprint/PrintTable.h"
#include "sheetreport/PreCevap.h"
#include "sheetreport/SheetReportForms.h"
#include "shell/Module1.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <sys/resource.h>

namespace {

long PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

// A print table of rows pupils in a database of its own in folder, filled as the import does:
// every column a blank, a few of them set, in one transaction.
bool MakePrintTable(const QString& folder, int rows) {
    auto db = Dao::CreateDatabase(folder + QStringLiteral("/sorvinta.mdb"));
    if (!db) {
        return false;
    }
    CreatePrintTable(db.get(), QStringLiteral("AnaKod"));
    auto table = db->OpenRecordset(QStringLiteral("AnaKod"));
    if (!table || !db->BeginTrans()) {
        return false;
    }
    const int columns = table->FieldCount();
    for (int r = 0; r < rows; ++r) {
        table->AddNew();
        for (int c = 0; c < columns; ++c) {
            table->Fields(c).SetValue(QStringLiteral(" "));
        }
        table->Fields(QStringLiteral("TC")).SetValue(QString::number(10000000000LL + r));
        table->Fields(QStringLiteral("Numara")).SetValue(QString::number(r % 100000));
        table->Fields(QStringLiteral("Ad")).SetValue(QStringLiteral("AYŞEGÜL"));
        table->Fields(QStringLiteral("Soyad")).SetValue(QStringLiteral("ÇİFTÇİOĞLU"));
        table->Fields(QStringLiteral("Salon")).SetValue(QString::number(r % 40));
        table->Update();
    }
    return db->CommitTrans();
}

// A layout of three text windows and two codings.
void SetUpLayout() {
    Module1::ResetState();
    Module1::PrintJobState& state = Module1::State();
    state.SheetMap.FmtHeaderDirection = QStringLiteral("D");
    for (int row = 1; row <= 40; ++row) {
        for (Variant& cell : state.FieldTable[row]) {
            cell = 0;
        }
    }
    const int windows[][4] = {{3, 1000, 600, 12}, {4, 4000, 600, 12}, {1, 1000, 1000, 10}};
    for (const auto& w : windows) {
        const int row = ++state.TextWindowCount;
        state.FieldTable[row][0] = w[0];
        state.FieldTable[row][2] = w[1];
        state.FieldTable[row][3] = w[2];
        state.FieldTable[row][4] = w[3];
    }
    Module1::SheetMap& map = state.SheetMap;
    map.FmtRegionCount = 2;
    for (int k = 1; k <= 2; ++k) {
        map.FmtKind[k] = QStringLiteral("D");
        map.FmtRowFrom[k] = static_cast<std::int16_t>(10);
        map.FmtColFrom[k] = static_cast<std::int16_t>(k == 1 ? 2 : 20);
        map.FmtCharacters[k] = QStringLiteral("0123456789");
        map.FmtFlags[k] = QStringLiteral("00");
        map.FmtLength[k] = k == 1 ? QStringLiteral("11") : QStringLiteral("5");
        const int row = state.TextWindowCount + k;
        state.FieldTable[row][0] = k; // TC, Numara
        state.FieldTable[row][2] = k;
        state.CodingShowsText[k] = QStringLiteral("1");
    }
}

struct Timing {
    double openMs = 0;  // load: bind, lay out, view
    double firstMs = 0; // the first sheet drawn
    double lastMs = 0;  // to the last sheet and drawn
    int pages = 0;
};

Timing OpenPreview(const QString& folder, const QString& groupField) {
    Forms::SetProgramFolder(folder);
    Module1::State().GroupField = groupField;
    Module1::State().GroupValue = QStringLiteral("7");
    Timing t;
    QElapsedTimer timer;
    timer.start();
    auto* preview = qobject_cast<PreCevap*>(Forms::Show(QStringLiteral("PreCevap")));
    t.openMs = timer.nsecsElapsed() / 1e6;
    if (preview == nullptr) {
        return t;
    }
    timer.restart();
    preview->CRViewer1->PageImage();
    t.firstMs = timer.nsecsElapsed() / 1e6;
    t.pages = preview->CRViewer1->PageCount();
    timer.restart();
    preview->CRViewer1->ShowPage(t.pages);
    preview->CRViewer1->PageImage();
    t.lastMs = timer.nsecsElapsed() / 1e6;
    preview->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return t;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    const int large = argc > 1 ? std::max(1, atoi(argv[1])) : 100000;

    QTemporaryDir smallFolder;
    QTemporaryDir largeFolder;
    QElapsedTimer fill;
    fill.start();
    if (!MakePrintTable(smallFolder.path(), 10) || !MakePrintTable(largeFolder.path(), large)) {
        std::printf("could not make the print tables\n");
        return 0;
    }
    std::printf("print tables filled (10 and %d rows) in %.2f s\n", large, fill.nsecsElapsed() / 1e9);

    SetUpLayout();
    RegisterSheetReportForms();
    // The first opening also makes the report from its template; measured apart.
    const Timing warm = OpenPreview(smallFolder.path(), QString());
    std::printf("first opening ever (makes the report): %8.1f ms to open, %6.1f ms to draw the first sheet\n",
                warm.openMs, warm.firstMs);

    std::printf("%-28s %8s %10s %12s %12s\n", "print table", "sheets", "open (ms)", "first (ms)",
                "last (ms)");
    const struct {
        const char* name;
        QString folder;
        QString group;
    } runs[] = {
        {"10 rows", smallFolder.path(), QString()},
        {"large, all rows", largeFolder.path(), QString()},
        {"large, Salon = 7", largeFolder.path(), QStringLiteral("Salon")},
    };
    for (const auto& run : runs) {
        const Timing t = OpenPreview(run.folder, run.group);
        std::printf("%-28s %8d %10.1f %12.1f %12.1f\n", run.name, t.pages, t.openMs, t.firstMs, t.lastMs);
    }
    std::printf("peak memory: %ld MB\n", PeakMegabytes());
    Forms::SetProgramFolder(QString());
    return 0;
}
