// Any bytes as a sheet-map file: the read must end normally, within bounds, whatever they are.
#include "designer/FmtReader.h"

#include "shell/Module1.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ReadFmtBytes(QByteArrayView(data, static_cast<qsizetype>(size)));

    // The map is not reset between inputs, as in the program, where texts outlive a read.
    const Module1::SheetMap& map = Module1::State().SheetMap;
    if (map.FmtRegionCount < 0 || map.FmtRegionCount > Module1::SheetMap::MaxRegions) {
        __builtin_trap();
    }
    for (int n = map.FmtRegionCount + 1; n <= Module1::SheetMap::MaxRegions; ++n) {
        if (map.FmtKind[n] != u"0" || map.FmtRowFrom[n] != 0 || map.FmtColTo[n] != 0) {
            __builtin_trap();
        }
    }
    for (int n = 1; n <= map.FmtRegionCount; ++n) {
        if (map.FmtCharacters[n].size() > MaxFmtReadBytes || map.FmtFlags[n].size() > MaxFmtReadBytes) {
            __builtin_trap();
        }
    }
    return 0;
}
