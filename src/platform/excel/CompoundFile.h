#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <vector>

namespace Excel {

// The compound document (OLE2 structured storage) that every BIFF5 and BIFF8 workbook sits in:
// a file of fixed-size sectors, a table of sector chains, and a directory of named streams.
// Only reading one stream of the root storage is needed.
class CompoundFile {
public:
    // The compound document in bytes; nullopt when they are not one (no signature, a header
    // or a sector table that the bytes do not bear out). The bytes are not copied.
    static std::optional<CompoundFile> Open(const QByteArray& bytes);

    // The bytes of the first stream of the root storage whose name equals one of names (tried
    // in order, letter case ignored as the format does for ASCII); nullopt when there is none
    // or its sector chain is broken, loops or ends before the stream's size. The bytes may be
    // those of the file itself: they stay valid as long as the file's bytes do.
    std::optional<QByteArray> Stream(std::initializer_list<QStringView> names) const;

private:
    struct Entry {
        QString name;
        int type = 0;
        std::uint32_t left = 0;
        std::uint32_t right = 0;
        std::uint32_t child = 0;
        std::uint32_t start = 0;
        std::uint64_t size = 0;
    };

    explicit CompoundFile(const QByteArray& bytes) : m_bytes(bytes) {}
    bool ReadTables();
    // The start of the sector of that number, or nullptr when the bytes end before want bytes
    // from there (the last sector may be short).
    const char* Sector(std::uint32_t sector, std::uint64_t want) const;
    // Follows the chain from start through table, each link a unit of unitSize bytes taken by
    // unit(), until size bytes are gathered.
    template <typename Unit>
    std::optional<QByteArray> Chain(const std::vector<std::uint32_t>& table, std::uint32_t start,
                                    std::uint64_t size, std::size_t unitSize, Unit unit) const;
    std::optional<QByteArray> RegularStream(std::uint32_t start, std::uint64_t size) const;
    const Entry* Find(QStringView name) const;

    QByteArray m_bytes;
    std::uint32_t m_sectorSize = 512;
    std::uint32_t m_miniSectorSize = 64;
    std::uint32_t m_miniCutoff = 4096;
    std::uint32_t m_sectorCount = 0; // sectors the bytes hold, the last one possibly short
    std::vector<std::uint32_t> m_fat;
    std::vector<std::uint32_t> m_miniFat;
    std::vector<Entry> m_entries;
};

} // namespace Excel
