#include "platform/excel/WorkbookImage.h"

#include "platform/excel/Workbook.h"
#include "platform/excel/WorkbookStream.h"

#include <algorithm>
#include <cstring>

namespace excel {

namespace {

// Takes values off the front of the bytes, never past their end.
class Cursor {
public:
    Cursor(const char* at, const char* end) : m_at(at), m_end(end) {}

    const char* at() const { return m_at; }
    std::size_t left() const { return static_cast<std::size_t>(m_end - m_at); }

    template <typename T> bool Get(T& value) {
        if (left() < sizeof value) {
            return false;
        }
        std::memcpy(&value, m_at, sizeof value);
        m_at += sizeof value;
        return true;
    }
    bool Bytes(const char*& text, std::uint32_t& length) {
        if (!Get(length) || left() < length) {
            return false;
        }
        text = m_at;
        m_at += length;
        return true;
    }

private:
    const char* m_at;
    const char* m_end;
};

// One cell entry as it stands in the stream; only the members of its tag are set.
struct Entry {
    std::uint8_t tag;
    std::uint32_t cells;
    std::uint32_t index;
    std::uint32_t length;
    union {
        std::int32_t integer;
        double number;
        const char* text;
    };
};

inline bool ReadEntry(Cursor& in, Entry& entry) {
    if (!in.Get(entry.tag)) {
        return false;
    }
    entry.cells = 1;
    switch (entry.tag) {
    case stream::Null:
        return true;
    case stream::NullRun:
        return in.Get(entry.cells) && entry.cells > 0;
    case stream::Int:
        return in.Get(entry.integer);
    case stream::Double:
        return in.Get(entry.number);
    case stream::Text:
    case stream::Date:
        return in.Bytes(entry.text, entry.length);
    case stream::SharedNew:
        return in.Get(entry.index) && in.Bytes(entry.text, entry.length);
    case stream::SharedRef:
        return in.Get(entry.index);
    default:
        return false;
    }
}

QString Utf8(const char* text, std::uint32_t length) {
    return QString::fromUtf8(text, static_cast<qsizetype>(length));
}

} // namespace

std::shared_ptr<const WorkbookImage> WorkbookImage::Parse(ChildOutput bytes) {
    std::shared_ptr<WorkbookImage> image(new WorkbookImage(std::move(bytes)));
    if (!image->Index()) {
        return nullptr;
    }
    return image;
}

bool WorkbookImage::Index() {
    const char* begin = m_bytes.data();
    Cursor in(begin, begin + m_bytes.size());
    std::uint32_t magic = 0;
    std::uint32_t version = 0;
    std::uint32_t sheetCount = 0;
    if (!in.Get(magic) || magic != stream::kMagic || !in.Get(version) || version != stream::kVersion ||
        !in.Get(sheetCount) || sheetCount == 0 || sheetCount > stream::kMaxSheets ||
        sheetCount > in.left() / sizeof(std::uint32_t)) {
        return false;
    }
    m_sheets.resize(sheetCount);
    for (Sheet& sheet : m_sheets) {
        const char* name = nullptr;
        std::uint32_t length = 0;
        if (!in.Bytes(name, length)) {
            return false;
        }
        sheet.name = Utf8(name, length);
    }

    for (Sheet& sheet : m_sheets) {
        std::uint8_t readable = 0;
        if (!in.Get(readable) || readable > 1) {
            return false;
        }
        sheet.readable = readable == 1;
        if (!sheet.readable) {
            continue;
        }
        if (!in.Get(sheet.rows) || !in.Get(sheet.columns) || sheet.rows > stream::kMaxRows ||
            sheet.columns > stream::kMaxColumns) {
            return false;
        }
        if (sheet.columns == 0) {
            continue;
        }
        // Every row takes at least one byte, so this bounds the index by what was sent.
        if (sheet.rows > in.left()) {
            return false;
        }
        sheet.rowStarts.reserve(sheet.rows);
        for (std::uint32_t r = 0; r < sheet.rows; ++r) {
            sheet.rowStarts.push_back(static_cast<std::uint32_t>(in.at() - begin));
            for (std::uint32_t covered = 0; covered < sheet.columns;) {
                Entry entry;
                if (!ReadEntry(in, entry) || entry.cells > sheet.columns - covered) {
                    return false;
                }
                covered += entry.cells;
                if (entry.tag == stream::SharedNew) {
                    if (entry.index != m_shared.size()) {
                        return false;
                    }
                    m_shared.push_back(Utf8(entry.text, entry.length));
                } else if (entry.tag == stream::SharedRef && entry.index >= m_shared.size()) {
                    return false;
                }
            }
        }
    }
    std::uint32_t trailer = 0;
    return in.Get(trailer) && trailer == stream::kTrailer && in.left() == 0;
}

WorkbookImage::RowReader WorkbookImage::Row(std::size_t sheet, std::uint32_t row) const {
    const char* end = m_bytes.data() + m_bytes.size();
    if (sheet >= m_sheets.size() || row >= m_sheets[sheet].rowStarts.size()) {
        return RowReader(*this, end, end, 0);
    }
    const Sheet& s = m_sheets[sheet];
    return RowReader(*this, m_bytes.data() + s.rowStarts[row], end, s.columns);
}

void WorkbookImage::RowReader::Next(int& type, Variant& value) {
    type = dbText;
    if (m_emptyLeft > 0) {
        --m_emptyLeft;
        value.clear();
        return;
    }
    Cursor in(m_at, m_end);
    Entry entry;
    if (m_cellsLeft == 0 || !ReadEntry(in, entry)) {
        value.clear();
        return;
    }
    m_at = in.at();
    --m_cellsLeft;
    switch (entry.tag) {
    case stream::NullRun:
        // The run was checked to stay within the row when the stream arrived.
        m_emptyLeft = std::min(entry.cells - 1, m_cellsLeft);
        m_cellsLeft -= m_emptyLeft;
        value.clear();
        return;
    case stream::Int:
        type = dbDouble;
        value = Variant(static_cast<double>(entry.integer));
        return;
    case stream::Double:
        type = dbDouble;
        value = Variant(entry.number);
        return;
    case stream::Text:
        value = Variant(Utf8(entry.text, entry.length));
        return;
    case stream::Date:
        type = dbDate;
        value = Variant(Utf8(entry.text, entry.length));
        return;
    case stream::SharedNew:
    case stream::SharedRef:
        value = Variant(m_image.m_shared[entry.index]);
        return;
    default:
        value.clear();
        return;
    }
}

} // namespace excel
