#include "platform/excel/CompoundFile.h"

#include "platform/excel/LittleEndian.h"

#include <cstring>

namespace Excel {

namespace {

using LittleEndian::U16;
using LittleEndian::U32;
using LittleEndian::U64;

constexpr unsigned char Signature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
constexpr std::size_t HeaderSize = 512;
constexpr std::size_t EntrySize = 128;
constexpr std::uint32_t EndOfChain = 0xFFFFFFFE;
constexpr std::uint32_t NoStream = 0xFFFFFFFF;
constexpr std::uint32_t HeaderDifatEntries = 109;

enum EntryType { StreamEntry = 2, RootEntry = 5 };

} // namespace

std::optional<CompoundFile> CompoundFile::Open(const QByteArray& bytes) {
    if (static_cast<std::size_t>(bytes.size()) < HeaderSize ||
        std::memcmp(bytes.constData(), Signature, sizeof Signature) != 0) {
        return std::nullopt;
    }
    CompoundFile file(bytes);
    if (!file.ReadTables()) {
        return std::nullopt;
    }
    return file;
}

const char* CompoundFile::Sector(std::uint32_t sector, std::uint64_t want) const {
    if (sector >= m_sectorCount) {
        return nullptr;
    }
    const std::uint64_t at = (static_cast<std::uint64_t>(sector) + 1) * m_sectorSize;
    const auto size = static_cast<std::uint64_t>(m_bytes.size());
    return at <= size && want <= size - at ? m_bytes.constData() + at : nullptr;
}

bool CompoundFile::ReadTables() {
    const char* header = m_bytes.constData();
    const std::uint16_t sectorShift = U16(header + 30);
    const std::uint16_t miniShift = U16(header + 32);
    if (U16(header + 28) != 0xFFFE || (sectorShift != 9 && sectorShift != 12) || miniShift > sectorShift) {
        return false;
    }
    m_sectorSize = 1u << sectorShift;
    m_miniSectorSize = 1u << miniShift;
    m_miniCutoff = U32(header + 56);
    const std::size_t size = static_cast<std::size_t>(m_bytes.size());
    if (size <= m_sectorSize) {
        return false;
    }
    // A short last sector is kept: a stream may end inside it.
    m_sectorCount = static_cast<std::uint32_t>(
        std::min<std::size_t>((size - m_sectorSize + m_sectorSize - 1) / m_sectorSize, NoStream - 8));
    const std::uint32_t perSector = m_sectorSize / 4;

    // The sectors of the sector table: 109 in the header, the rest in a chain of table sectors.
    // No document can have more table sectors than sectors, which bounds every loop below.
    const std::uint32_t fatSectors = U32(header + 44);
    if (fatSectors > m_sectorCount) {
        return false;
    }
    std::vector<std::uint32_t> fatSectorList;
    fatSectorList.reserve(fatSectors);
    for (std::uint32_t i = 0; i < HeaderDifatEntries && fatSectorList.size() < fatSectors; ++i) {
        fatSectorList.push_back(U32(header + 76 + 4 * i));
    }
    std::uint32_t difat = U32(header + 68);
    for (std::uint32_t hops = 0; fatSectorList.size() < fatSectors; ++hops) {
        const char* sector = Sector(difat, m_sectorSize);
        if (!sector || hops > m_sectorCount) {
            return false;
        }
        for (std::uint32_t i = 0; i + 1 < perSector && fatSectorList.size() < fatSectors; ++i) {
            fatSectorList.push_back(U32(sector + 4 * i));
        }
        difat = U32(sector + 4 * (perSector - 1));
    }
    m_fat.reserve(static_cast<std::size_t>(fatSectors) * perSector);
    for (std::uint32_t fatSector : fatSectorList) {
        const char* sector = Sector(fatSector, m_sectorSize);
        if (!sector) {
            return false;
        }
        for (std::uint32_t i = 0; i < perSector; ++i) {
            m_fat.push_back(U32(sector + 4 * i));
        }
    }

    // The directory: one chain of 128-byte entries, the root first.
    std::optional<QByteArray> directory = RegularStream(U32(header + 48), std::uint64_t{NoStream});
    if (!directory || directory->size() < static_cast<qsizetype>(EntrySize)) {
        return false;
    }
    for (qsizetype at = 0; at + static_cast<qsizetype>(EntrySize) <= directory->size(); at += EntrySize) {
        const char* raw = directory->constData() + at;
        Entry entry;
        const std::uint16_t nameBytes = std::min<std::uint16_t>(U16(raw + 64), 64);
        const int chars = nameBytes >= 2 ? nameBytes / 2 - 1 : 0; // the length counts the final 0
        entry.name.resize(chars);
        std::memcpy(entry.name.data(), raw, static_cast<std::size_t>(chars) * 2);
        entry.type = static_cast<unsigned char>(raw[66]);
        entry.left = U32(raw + 68);
        entry.right = U32(raw + 72);
        entry.child = U32(raw + 76);
        entry.start = U32(raw + 116);
        entry.size = U64(raw + 120);
        if (U16(header + 26) == 3) {
            entry.size &= 0xFFFFFFFFu; // version 3 documents leave the high half undefined
        }
        m_entries.push_back(std::move(entry));
    }
    if (m_entries.front().type != RootEntry) {
        return false;
    }

    // The mini sector table; a document without small streams has none.
    const std::uint32_t miniFatStart = U32(header + 60);
    const std::uint32_t miniFatSectors = U32(header + 64);
    if (miniFatSectors > 0 && miniFatStart < EndOfChain) {
        if (miniFatSectors > m_sectorCount) {
            return false;
        }
        std::optional<QByteArray> table =
            RegularStream(miniFatStart, static_cast<std::uint64_t>(miniFatSectors) * m_sectorSize);
        if (!table) {
            return false;
        }
        m_miniFat.resize(static_cast<std::size_t>(table->size()) / 4);
        std::memcpy(m_miniFat.data(), table->constData(), m_miniFat.size() * 4);
    }
    return true;
}

template <typename Unit>
std::optional<QByteArray> CompoundFile::Chain(const std::vector<std::uint32_t>& table, std::uint32_t start,
                                              std::uint64_t size, std::size_t unitSize, Unit unit) const {
    // A stream can be no longer than the file that holds it; a larger size is a lie.
    const bool open = size == NoStream; // the directory: as long as its chain
    if (!open && size > static_cast<std::uint64_t>(m_bytes.size())) {
        return std::nullopt;
    }
    QByteArray out;
    if (!open) {
        out.reserve(static_cast<qsizetype>(size));
    }
    std::uint32_t link = start;
    for (std::size_t hops = 0; open || static_cast<std::uint64_t>(out.size()) < size; ++hops) {
        if (link == EndOfChain && open) {
            break;
        }
        // Every link taken twice would be a loop; no chain has more links than the table.
        if (link >= table.size() || hops >= table.size()) {
            return std::nullopt;
        }
        const std::size_t want =
            open ? unitSize : static_cast<std::size_t>(std::min<std::uint64_t>(unitSize, size - out.size()));
        const char* data = unit(link, want);
        if (!data) {
            return std::nullopt;
        }
        out.append(data, static_cast<qsizetype>(want));
        link = table[link];
    }
    return out;
}

std::optional<QByteArray> CompoundFile::RegularStream(std::uint32_t start, std::uint64_t size) const {
    // Writers lay most streams out in consecutive sectors: such a stream is its bytes in the
    // file, with nothing to gather.
    if (size != NoStream && size > 0 && start < m_fat.size()) {
        const std::uint64_t sectors = (size + m_sectorSize - 1) / m_sectorSize;
        const char* first = Sector(start, size);
        std::uint32_t link = start;
        std::uint64_t n = 1;
        for (; n < sectors && link < m_fat.size() && m_fat[link] == link + 1; ++n) {
            ++link;
        }
        if (first && n == sectors) {
            return QByteArray::fromRawData(first, static_cast<qsizetype>(size));
        }
    }
    return Chain(m_fat, start, size, m_sectorSize,
                 [this](std::uint32_t sector, std::size_t want) { return Sector(sector, want); });
}

const CompoundFile::Entry* CompoundFile::Find(QStringView name) const {
    // The root's children form a binary tree by left and right siblings; walked with a stack
    // and a bound, so that a damaged tree cannot loop.
    std::vector<std::uint32_t> pending{m_entries.front().child};
    for (std::size_t visited = 0; !pending.empty() && visited <= m_entries.size(); ++visited) {
        const std::uint32_t at = pending.back();
        pending.pop_back();
        if (at >= m_entries.size()) {
            continue;
        }
        const Entry& entry = m_entries[at];
        if (entry.type == StreamEntry && QStringView(entry.name).compare(name, Qt::CaseInsensitive) == 0) {
            return &entry;
        }
        pending.push_back(entry.left);
        pending.push_back(entry.right);
    }
    return nullptr;
}

std::optional<QByteArray> CompoundFile::Stream(std::initializer_list<QStringView> names) const {
    for (QStringView name : names) {
        const Entry* entry = Find(name);
        if (!entry) {
            continue;
        }
        if (entry->size >= m_miniCutoff) {
            return RegularStream(entry->start, entry->size);
        }
        // Small streams live in the mini stream, itself a regular stream of the root.
        const Entry& root = m_entries.front();
        std::optional<QByteArray> mini = RegularStream(root.start, root.size);
        if (!mini) {
            return std::nullopt;
        }
        const QByteArray& miniBytes = *mini;
        return Chain(m_miniFat, entry->start, entry->size, m_miniSectorSize,
                     [this, &miniBytes](std::uint32_t sector, std::size_t want) -> const char* {
                         const std::size_t at = static_cast<std::size_t>(sector) * m_miniSectorSize;
                         if (at + want > static_cast<std::size_t>(miniBytes.size())) {
                             return nullptr;
                         }
                         return miniBytes.constData() + at;
                     });
    }
    return std::nullopt;
}

} // namespace Excel
