// The roster import against the workbook reader alone: a 65,535-pupil, 31-column roster with
// every column mapped, right alignment on 5 columns and a barcode, read once by the reader
// walking every cell and once imported into a print table. Each measurement runs in a process
// of its own, so that its peak memory is its own; two roster sizes show whether the import's
// memory beyond the reader's grows with the rows. Prints figures; never fails.
//
//   import_bench [rows ...]          (default: 8191 65535)
//
// The workbooks are written once into <temp>/sorvinta-import-bench/ by make_bench_roster.py
// (Debian's python3-xlwt) and reused by later runs.

#include "rosterprint/PrintTable.h"
#include "rosterprint/RosterImport.h"

#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/excel/Workbook.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdio>
#include <sys/resource.h>

namespace {

// What one measuring process reports. -1 marks a figure that was not obtained, and RunChild hands
// back an untouched Figures when its child fails. In the child peakKb stays -1, because
// PrintFigures takes the peak itself.
struct Figures {
    double openSeconds = -1;
    double workSeconds = -1;
    long peakKb = -1;
    long long rows = -1;
};

// Linux gives ru_maxrss in kilobytes, as the highest value over the life of the process. It does
// not fall when memory is freed, so two measurements in one process would blur into each other.
long PeakKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The line the parent parses: four values with single spaces between them, in the order RunChild
// reads them. Changing the order or number here means changing it there, and other output from a
// measuring child would spoil the split.
void PrintFigures(const Figures& f) {
    std::printf("%.6f %.6f %ld %lld\n", f.openSeconds, f.workSeconds, PeakKb(), f.rows);
}

// The caller owns the workbook through the reference and declares it before the recordset, so the
// recordset is destroyed first. openSeconds covers opening both the file and its first sheet, and
// is set even when the result is null.
std::unique_ptr<Excel::Recordset> OpenRoster(const QString& path, std::unique_ptr<Excel::Database>& workbook,
                                             Figures& f) {
    QElapsedTimer timer;
    timer.start();
    workbook = Excel::OpenDatabase(path, true);
    auto roster = workbook ? workbook->OpenRecordset(workbook->TableDefs()[0]->Name()) : nullptr;
    f.openSeconds = timer.nsecsElapsed() / 1e9;
    return roster;
}

// The reader alone: every cell of every row up to the first all-empty one, as the import reads
// them.
int MeasureRead(const QString& path) {
    Figures f;
    std::unique_ptr<Excel::Database> workbook;
    auto roster = OpenRoster(path, workbook, f);
    if (!roster) {
        return 1;
    }
    QElapsedTimer timer;
    timer.start();
    long long rows = 0;
    long long filled = 0;
    for (roster->MoveFirst(); !roster->Eof(); roster->MoveNext()) {
        long long inRow = 0;
        for (int k = 0; k < roster->Fields().Count(); ++k) {
            inRow += roster->Fields()[k]->Value().isEmpty() ? 0 : 1;
        }
        // A row without one filled cell ends the walk: with rows 1 to 3 filled, row 4 empty and
        // row 5 filled, the count is 3.
        if (inRow == 0) {
            break;
        }
        filled += inRow;
        ++rows;
    }
    f.workSeconds = timer.nsecsElapsed() / 1e9;
    f.rows = filled > 0 ? rows : 0;
    PrintFigures(f);
    return 0;
}

int MeasureImport(const QString& path) {
    Figures f;
    std::unique_ptr<Excel::Database> workbook;
    auto roster = OpenRoster(path, workbook, f);
    // Declared before the database so that it is destroyed after it: the folder is removed once
    // the database in it has been closed.
    QTemporaryDir dir;
    auto db = Dao::CreateDatabase(dir.filePath(QStringLiteral("sorvinta.mdb")));
    std::unique_ptr<Dao::Recordset> printTable;
    // Exit code 1 makes RunChild return its -1 figures.
    if (!roster || !db || !RebuildPrintTable(db.get(), printTable)) {
        return 1;
    }

    // Every roster column mapped to the field of its heading; five of them right-aligned to
    // coded regions, two with zeros and three with blanks; the barcode of the identity number.
    Module1::ResetState();
    Module1::PrintJobState& state = Module1::State();
    ColumnMapping mapping;
    for (int k = 0; k < ColumnMapping::MappedColumns; ++k) {
        // Roster column k goes to entry k of the master field list, so this relies on the
        // workbook's columns standing in that list's order.
        mapping.TargetField[static_cast<std::size_t>(k)] = Module1::MasterFieldList()[k];
    }
    const struct {
        int column;
        const char* width;
        const char* characters;
    } aligned[] = {{0, "11", "0123456789"},
                   {1, "6", "0123456789"},
                   {2, "12", "ABCÇDEFGĞHIİ"},
                   {5, "3", "ABCD"},
                   {10, "4", "ABCDE"}};
    // Incremented before use, so the codings take rows 1 to 5 and slot 0 is left alone.
    int row = 0;
    for (const auto& a : aligned) {
        ++row;
        mapping.RightAlign[static_cast<std::size_t>(a.column)] = true;
        // Columns count from 0 in the mapping but from 1 in the field table, and the third cell
        // links the field to its region in the sheet map. The fourth entry, column 5 with width 3,
        // sets RightAlign[5], FieldTable[4][0] = 6, FieldTable[4][2] = 4 and FmtLength[4] = "3".
        state.FieldTable[static_cast<std::size_t>(row)][0] = Variant(a.column + 1);
        state.FieldTable[static_cast<std::size_t>(row)][2] = Variant(row);
        state.SheetMap.FmtLength[static_cast<std::size_t>(row)] = QString::fromUtf8(a.width);
        state.SheetMap.FmtCharacters[static_cast<std::size_t>(row)] = QString::fromUtf8(a.characters);
    }
    mapping.BarcodeTargetField = QStringLiteral("Barkod");
    mapping.BarcodeRosterColumn = QStringLiteral("TC");

    QElapsedTimer timer;
    // Only the import is timed; creating the database and setting up the mapping come before it,
    // though their memory does count in the peak.
    timer.start();
    ImportRosterRows(roster.get(), db.get(), printTable.get(), mapping, state);
    f.workSeconds = timer.nsecsElapsed() / 1e9;
    f.rows = printTable->RecordCount();
    PrintFigures(f);
    return 0;
}

// Returns the path of the roster with this many rows, writing it on first use, or an empty string
// when the script fails.
QString Workbook(int rows) {
    const QString folder = QDir::temp().filePath(QStringLiteral("sorvinta-import-bench"));
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(QStringLiteral("roster-%1.xls").arg(rows));
    if (QFileInfo::exists(path)) {
        return path;
    }
    std::printf("writing %s ...\n", qPrintable(path));
    // Flushed so that the message is seen before the script's long run, even when the output is
    // buffered.
    std::fflush(stdout);
    // The script writes under a temporary name and the file is renamed only after success. An
    // interrupted run thus leaves no half-written workbook under the final name, which the
    // existence check above would accept in later runs.
    const QString partial = path + QStringLiteral(".part");
    const int rc =
        QProcess::execute(QStringLiteral("/usr/bin/python3"),
                          {QStringLiteral(SORVINTA_ROSTER_SCRIPT), partial, QString::number(rows)});
    if (rc != 0 || !QFile::rename(partial, path)) {
        QFile::remove(partial);
        return QString();
    }
    return path;
}

Figures RunChild(const QString& mode, const QString& path) {
    QProcess child;
    // Starts this same program again; main sees --measure and runs one measurement instead of the
    // comparison.
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--measure"), mode, path});
    Figures f;
    // -1 waits without a time limit, as a large import may take longer than the default wait.
    if (!child.waitForFinished(-1) || child.exitCode() != 0) {
        return f;
    }
    const QStringList parts = QString::fromLatin1(child.readAllStandardOutput()).split(u' ');
    // A line such as "0.410 0.380 52000 8191" gives four parts; with another number of parts the
    // figures stay at -1.
    if (parts.size() == 4) {
        f.openSeconds = parts[0].toDouble();
        f.workSeconds = parts[1].toDouble();
        f.peakKb = parts[2].toLong();
        f.rows = parts[3].trimmed().toLongLong();
    }
    return f;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Four arguments are the program, --measure, the mode and the workbook. A mode other than
    // "read" runs the import.
    if (args.size() == 4 && args[1] == QStringLiteral("--measure")) {
        return args[2] == QStringLiteral("read") ? MeasureRead(args[3]) : MeasureImport(args[3]);
    }

    QList<int> sizes;
    for (int i = 1; i < args.size(); ++i) {
        sizes << args[i].toInt();
    }
    if (sizes.isEmpty()) {
        sizes = {8191, 65535};
    }

    std::printf("roster import, 31 columns all mapped, 5 right-aligned, barcode; seconds, peak KB\n");
    std::printf("%8s | %8s %8s %8s | %8s %8s %8s | %6s %6s | %10s %10s %10s\n", "rows", "open", "read",
                "total", "open", "import", "total", "ratio", "ratio*", "read KB", "import KB", "extra KB");
    for (int rows : sizes) {
        const QString path = Workbook(rows);
        if (path.isEmpty()) {
            std::printf("%8d | no workbook (is python3-xlwt installed?)\n", rows);
            continue;
        }
        const Figures read = RunChild(QStringLiteral("read"), path);
        const Figures imported = RunChild(QStringLiteral("import"), path);
        // A failed child adds up to -2 here, which makes the failure visible in the table.
        const double readTotal = read.openSeconds + read.workSeconds;
        const double importTotal = imported.openSeconds + imported.workSeconds;
        // With open 0.5 s, read 0.5 s and import 1.0 s, ratio is 1.5 / 1.0 = 1.50 and ratio* is
        // 1.0 / 0.5 = 2.00. The shared opening time pulls the first one towards 1.
        std::printf("%8d | %8.3f %8.3f %8.3f | %8.3f %8.3f %8.3f | %6.2f %6.2f | %10ld %10ld %10ld\n", rows,
                    read.openSeconds, read.workSeconds, readTotal, imported.openSeconds, imported.workSeconds,
                    importTotal, importTotal / readTotal, imported.workSeconds / read.workSeconds,
                    read.peakKb, imported.peakKb, imported.peakKb - read.peakKb);
        // Both sides should stop at the same row; if they do not, the times above cover different
        // work, so the counts are shown.
        if (read.rows != imported.rows) {
            std::printf("%8s   rows read %lld, rows imported %lld\n", "", read.rows, imported.rows);
        }
    }
    std::printf("ratio: import total over reader total (both open the workbook); ratio*: the import "
                "itself over the reader's walk of the same cells\n");
    return 0;
}
