#include "platform/excel/WorkbookImage.h"

#include "platform/excel/Workbook.h"
#include "platform/excel/WorkbookStream.h"

#include <algorithm>
#include <cstring>

namespace excel {

// Takes values off the front of the bytes, never past their end.
class StreamCursor {
public:
    StreamCursor(const char* at, const char* end) : m_at(at), m_end(end) {}

    const char* at() const { return m_at; }
    std::size_t left() const { return static_cast<std::size_t>(m_end - m_at); }

    // True once a read failed because the bytes ended: more may still come.
    bool ranShort() const { return m_short; }

    template <typename T> bool Get(T& value) {
        if (left() < sizeof value) {
            m_short = true;
            return false;
        }
        std::memcpy(&value, m_at, sizeof value);
        m_at += sizeof value;
        return true;
    }
    bool Bytes(const char*& text, std::uint32_t& length) {
        if (!Get(length)) {
            return false;
        }
        if (left() < length) {
            m_short = true;
            return false;
        }
        text = m_at;
        m_at += length;
        return true;
    }

private:
    const char* m_at;
    const char* m_end;
    bool m_short = false;
};

namespace {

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

inline bool ReadEntry(StreamCursor& in, Entry& entry) {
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
    std::shared_ptr<WorkbookImage> image(new WorkbookImage());
    if (image->Advance(bytes.data(), bytes.size()) != Progress::Done) {
        return nullptr;
    }
    image->m_bytes = std::move(bytes);
    return image;
}

std::shared_ptr<const WorkbookImage> WorkbookImage::Read(ChildOutput::Work work, const char* argument,
                                                         std::chrono::milliseconds timeLimit) {
    // The stream is checked while the child is still writing it, so that little is left to do
    // once the child has ended; a stream that goes wrong ends the child at once.
    std::shared_ptr<WorkbookImage> image(new WorkbookImage());
    std::optional<ChildOutput> output = ChildOutput::Run(
        work, argument, timeLimit, stream::kMaxStreamBytes, [&](const char* data, std::size_t size) {
            return image->Advance(data, size) != Progress::Malformed;
        });
    if (!output || image->Advance(output->data(), output->size()) != Progress::Done) {
        return nullptr;
    }
    image->m_bytes = std::move(*output);
    return image;
}

// Each call goes on from where the last stopped, one whole unit at a time (the header, a sheet's
// dimensions, a row, the trailer); a unit that the bytes end in is tried again from its start
// on the next call, with what it added taken back.
WorkbookImage::Progress WorkbookImage::Advance(const char* begin, std::size_t size) {
    for (;;) {
        if (m_at > size) {
            return Progress::Malformed;
        }
        StreamCursor in(begin + m_at, begin + size);
        Step step = Step::Bad;
        switch (m_stage) {
        case Stage::Header:
            step = ReadHeader(in);
            break;
        case Stage::Sheet:
            step = ReadSheetStart(in);
            break;
        case Stage::Rows:
            step = ReadRow(in, static_cast<std::uint32_t>(m_at));
            break;
        case Stage::Trailer: {
            std::uint32_t trailer = 0;
            step = !in.Get(trailer) ? Step::Short : trailer == stream::kTrailer ? Step::Ok : Step::Bad;
            if (step == Step::Ok) {
                m_stage = Stage::Done;
            }
            break;
        }
        case Stage::Done:
            return m_at == size ? Progress::Done : Progress::Malformed;
        }
        if (step == Step::Bad || (step == Step::Short && !in.ranShort())) {
            return Progress::Malformed;
        }
        if (step == Step::Short) {
            return Progress::NeedMore;
        }
        m_at = static_cast<std::size_t>(in.at() - begin);
    }
}

WorkbookImage::Step WorkbookImage::ReadHeader(StreamCursor& in) {
    std::uint32_t magic = 0;
    std::uint32_t version = 0;
    std::uint32_t sheetCount = 0;
    if (!in.Get(magic) || !in.Get(version) || !in.Get(sheetCount)) {
        return Step::Short;
    }
    if (magic != stream::kMagic || version != stream::kVersion || sheetCount == 0 ||
        sheetCount > stream::kMaxSheets) {
        return Step::Bad;
    }
    // Grown name by name, so that a count the bytes do not bear out costs nothing.
    std::vector<Sheet> sheets;
    for (std::uint32_t s = 0; s < sheetCount; ++s) {
        const char* name = nullptr;
        std::uint32_t length = 0;
        if (!in.Bytes(name, length)) {
            return Step::Short;
        }
        sheets.emplace_back().name = Utf8(name, length);
    }
    m_sheets = std::move(sheets);
    m_sheet = 0;
    m_stage = Stage::Sheet;
    return Step::Ok;
}

WorkbookImage::Step WorkbookImage::ReadSheetStart(StreamCursor& in) {
    Sheet& sheet = m_sheets[m_sheet];
    std::uint8_t readable = 0;
    std::uint32_t rows = 0;
    std::uint32_t columns = 0;
    if (!in.Get(readable)) {
        return Step::Short;
    }
    if (readable > 1) {
        return Step::Bad;
    }
    if (readable == 1) {
        if (!in.Get(rows) || !in.Get(columns)) {
            return Step::Short;
        }
        if (rows > stream::kMaxRows || columns > stream::kMaxColumns) {
            return Step::Bad;
        }
    }
    sheet.readable = readable == 1;
    sheet.rows = rows;
    sheet.columns = columns;
    m_row = 0;
    NextSheetUnlessRowsFollow();
    return Step::Ok;
}

WorkbookImage::Step WorkbookImage::ReadRow(StreamCursor& in, std::uint32_t start) {
    Sheet& sheet = m_sheets[m_sheet];
    const std::size_t sharedBefore = m_shared.size();
    for (std::uint32_t covered = 0; covered < sheet.columns;) {
        Entry entry;
        bool sound = ReadEntry(in, entry) && entry.cells <= sheet.columns - covered;
        if (sound && entry.tag == stream::SharedNew) {
            sound = entry.index == m_shared.size();
            if (sound) {
                m_shared.push_back(Utf8(entry.text, entry.length));
            }
        } else if (sound && entry.tag == stream::SharedRef) {
            sound = entry.index < m_shared.size();
        }
        if (!sound) {
            m_shared.resize(sharedBefore);
            return in.ranShort() ? Step::Short : Step::Bad;
        }
        covered += entry.cells;
    }
    // Rows are indexed only once whole, so the index never outgrows the bytes that came.
    sheet.rowStarts.push_back(start);
    ++m_row;
    NextSheetUnlessRowsFollow();
    return Step::Ok;
}

void WorkbookImage::NextSheetUnlessRowsFollow() {
    const Sheet& sheet = m_sheets[m_sheet];
    // A sheet without columns has no cell to send: its rows are all empty.
    if (sheet.readable && sheet.columns > 0 && m_row < sheet.rows) {
        m_stage = Stage::Rows;
        return;
    }
    ++m_sheet;
    m_row = 0;
    m_stage = m_sheet < m_sheets.size() ? Stage::Sheet : Stage::Trailer;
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
    StreamCursor in(m_at, m_end);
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
