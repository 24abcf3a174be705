#include "platform/excel/WorkbookDump.h"

#include "platform/excel/WorkbookStream.h"

#include <freexl.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <unistd.h>

namespace excel {

namespace {

// Buffers the stream so that the pipe or file sees few, large writes, and counts what it has
// written against the bound the program accepts. A failure sticks; the caller checks once at
// the end.
class StreamWriter {
public:
    StreamWriter(int fd, char* buffer, std::size_t capacity)
        : m_fd(fd), m_buffer(buffer), m_capacity(capacity) {}

    void Put(const void* data, std::size_t size) {
        if (size == 0) {
            return; // FreeXL may hand over a null pointer for an empty text
        }
        if (size > m_capacity - m_used) {
            Flush();
            if (size > m_capacity) {
                WriteAll(static_cast<const char*>(data), size);
                return;
            }
        }
        std::memcpy(m_buffer + m_used, data, size);
        m_used += size;
    }
    void U32(std::uint32_t value) { Put(&value, sizeof value); }
    void Bytes(const char* text, std::uint32_t length) {
        U32(length);
        Put(text, length);
    }

    // One tag byte and its fixed-size values, with one check for room: this runs per cell.
    template <typename... Values> void Entry(std::uint8_t tag, Values... values) {
        constexpr std::size_t size = 1 + (sizeof(Values) + ... + 0);
        if (m_capacity - m_used < size) {
            Flush();
        }
        char* at = m_buffer + m_used;
        *at++ = static_cast<char>(tag);
        ((std::memcpy(at, &values, sizeof values), at += sizeof values), ...);
        m_used += size;
    }

    // Writes what is buffered; true when everything so far reached the file.
    bool Finish() {
        Flush();
        return !m_failed;
    }

private:
    void Flush() {
        WriteAll(m_buffer, m_used);
        m_used = 0;
    }
    void WriteAll(const char* data, std::size_t size) {
        if (m_failed) {
            return;
        }
        m_total += size;
        if (m_total > stream::kMaxStreamBytes) {
            m_failed = true;
            return;
        }
        while (size > 0) {
            const ssize_t n = ::write(m_fd, data, size);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n <= 0) {
                m_failed = true;
                return;
            }
            data += n;
            size -= static_cast<std::size_t>(n);
        }
    }

    int m_fd;
    char* m_buffer;
    std::size_t m_capacity;
    std::size_t m_used = 0;
    std::size_t m_total = 0;
    bool m_failed = false;
};

// FreeXL hands a shared-string cell over as a pointer into its table of shared strings, the
// same pointer for every cell of the same text. Rosters repeat texts a lot (schools, classes,
// first names), so each text is sent once and then referred to by number; a direct-mapped table
// by pointer is enough, a collision only sends a text once more.
struct SharedSlot {
    const char* text = nullptr;
    std::uint32_t index = 0;
};

constexpr int kSharedSlotBits = 12;

struct Scratch {
    char buffer[1 << 20];
    SharedSlot shared[1 << kSharedSlotBits];
};

std::uint32_t Length(const char* text) {
    return text ? static_cast<std::uint32_t>(std::strlen(text)) : 0;
}

class SheetWriter {
public:
    SheetWriter(StreamWriter& out, Scratch& scratch) : m_out(out), m_scratch(scratch) {}

    void Cell(const FreeXL_CellValue& cell) {
        // FreeXL numbers the kinds that carry a value from FREEXL_CELL_INT to FREEXL_CELL_TIME.
        if (cell.type < FREEXL_CELL_INT || cell.type > FREEXL_CELL_TIME) {
            ++m_nulls;
            return;
        }
        if (m_nulls > 0) {
            FlushNulls();
        }
        switch (cell.type) {
        case FREEXL_CELL_INT:
            m_out.Entry(stream::Int, static_cast<std::int32_t>(cell.value.int_value));
            return;
        case FREEXL_CELL_DOUBLE:
            m_out.Entry(stream::Double, cell.value.double_value);
            return;
        case FREEXL_CELL_SST_TEXT:
            Shared(cell.value.text_value);
            return;
        case FREEXL_CELL_TEXT:
            Text(stream::Text, cell.value.text_value);
            return;
        default: // FREEXL_CELL_DATE, FREEXL_CELL_DATETIME, FREEXL_CELL_TIME
            Text(stream::Date, cell.value.text_value);
            return;
        }
    }
    void Empty() { ++m_nulls; }
    void EndRow() {
        if (m_nulls > 0) {
            FlushNulls();
        }
    }

private:
    void FlushNulls() {
        if (m_nulls == 1) {
            m_out.Entry(stream::Null);
        } else {
            m_out.Entry(stream::NullRun, m_nulls);
        }
        m_nulls = 0;
    }
    void Text(std::uint8_t tag, const char* text) {
        const std::uint32_t length = Length(text);
        m_out.Entry(tag, length);
        m_out.Put(text, length);
    }
    void Shared(const char* text) {
        if (!text) {
            m_out.Entry(stream::Text, std::uint32_t{0});
            return;
        }
        // A multiplicative hash of the pointer picks the slot; pointers to strings are spread
        // well enough by it.
        const auto key = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(text));
        SharedSlot& slot = m_scratch.shared[(key * 0x9E3779B97F4A7C15ull) >> (64 - kSharedSlotBits)];
        if (slot.text == text) {
            m_out.Entry(stream::SharedRef, slot.index);
            return;
        }
        slot.text = text;
        slot.index = m_nextShared++;
        const std::uint32_t length = Length(text);
        m_out.Entry(stream::SharedNew, slot.index, length);
        m_out.Put(text, length);
    }

    StreamWriter& m_out;
    Scratch& m_scratch;
    std::uint32_t m_nulls = 0;
    std::uint32_t m_nextShared = 0;
};

} // namespace

bool DumpWorkbook(const char* path, int fd) {
    const void* handle = nullptr;
    if (freexl_open(path, &handle) != FREEXL_OK || !handle) {
        return false;
    }
    unsigned int password = 0;
    if (freexl_get_info(handle, FREEXL_BIFF_PASSWORD, &password) != FREEXL_OK ||
        password == FREEXL_BIFF_OBFUSCATED) {
        return false;
    }
    unsigned int sheetCount = 0;
    if (freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &sheetCount) != FREEXL_OK || sheetCount == 0 ||
        sheetCount > stream::kMaxSheets) {
        return false;
    }
    std::unique_ptr<Scratch> scratch(new (std::nothrow) Scratch);
    if (!scratch) {
        return false;
    }
    StreamWriter out(fd, scratch->buffer, sizeof scratch->buffer);
    out.U32(stream::kMagic);
    out.U32(stream::kVersion);
    out.U32(sheetCount);
    for (unsigned int s = 0; s < sheetCount; ++s) {
        const char* name = nullptr;
        if (freexl_get_worksheet_name(handle, static_cast<unsigned short>(s), &name) != FREEXL_OK) {
            return false;
        }
        out.Bytes(name, Length(name));
    }

    SheetWriter cells(out, *scratch);
    for (unsigned int s = 0; s < sheetCount; ++s) {
        unsigned int rows = 0;
        unsigned short columns = 0;
        if (freexl_select_active_worksheet(handle, static_cast<unsigned short>(s)) != FREEXL_OK ||
            freexl_worksheet_dimensions(handle, &rows, &columns) != FREEXL_OK || rows > stream::kMaxRows) {
            out.Entry(0);
            continue;
        }
        out.Entry(1);
        out.U32(rows);
        out.U32(columns);
        for (unsigned int r = 0; r < rows; ++r) {
            for (unsigned short c = 0; c < columns; ++c) {
                FreeXL_CellValue cell;
                if (freexl_get_cell_value(handle, r, c, &cell) == FREEXL_OK) {
                    cells.Cell(cell);
                } else {
                    cells.Empty();
                }
            }
            cells.EndRow();
        }
    }
    out.U32(stream::kTrailer);
    return out.Finish();
}

} // namespace excel
