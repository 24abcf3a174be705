// Feeds arbitrary bytes to the workbook reader. The reader opens a path, so every input is
// written to one temporary file of this process first.
#include "platform/excel/Workbook.h"

#include <QDir>
#include <QFile>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <unistd.h>

namespace {

const QString& InputPath() {
    // Built once per process; the process id keeps fuzzers running side by side from overwriting
    // each other's input.
    static const QString path =
        QDir::temp().filePath(QStringLiteral("excel_reader_fuzz_%1.xls").arg(static_cast<qint64>(getpid())));
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        // The inner scope closes the file, which flushes it, before the reader opens the same
        // path.
        QFile file(InputPath());
        // Truncating matters because the file is reused: a 10-byte input after a 500-byte one must
        // not keep the old tail.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            return 0;
        }
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    auto db = Excel::OpenDatabase(InputPath(), true);
    // Rejecting the bytes is a normal outcome, not a finding.
    if (!db) {
        return 0;
    }
    for (int t = 0; t < db->TableDefs().Count(); ++t) {
        auto rs = db->OpenRecordset(db->TableDefs()[t]->Name());
        if (!rs) {
            continue;
        }
        // Summing the lengths makes every cell's value and name be fetched and converted.
        std::size_t seen = 0;
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
            for (int k = 0; k < rs->Fields().Count(); ++k) {
                seen += static_cast<std::size_t>(rs->Fields()[k]->Value().toText().size());
                seen += static_cast<std::size_t>(rs->Fields()[k]->Name().size());
            }
        }
        (void)seen;
    }
    return 0;
}
