#pragma once

#include "platform/basic/Variant.h"
#include "platform/excel/ChildOutput.h"

#include <QString>

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

namespace excel {

class StreamCursor;

// A workbook as the reading child handed it over (WorkbookStream.h): checked from end to end
// as it arrives, then read row by row straight from the child's bytes, so that holding a sheet
// costs little more than those bytes.
class WorkbookImage {
public:
    struct Sheet {
        QString name;
        bool readable = false; // FreeXL could select the sheet and tell its size
        std::uint32_t rows = 0;
        std::uint32_t columns = 0;
        std::vector<std::uint32_t> rowStarts; // offset of each row's first entry; empty without columns
    };

    // Reads one row cell by cell, left to right.
    class RowReader {
    public:
        // The next cell's type (dbText, dbDouble or dbDate) and value; an empty cell, and every
        // cell past the row's last, is dbText with nothing.
        void Next(int& type, Variant& value);

    private:
        friend class WorkbookImage;
        RowReader(const WorkbookImage& image, const char* at, const char* end, std::uint32_t cells)
            : m_image(image), m_at(at), m_end(end), m_cellsLeft(cells) {}

        const WorkbookImage& m_image;
        const char* m_at;
        const char* m_end;
        std::uint32_t m_cellsLeft;
        std::uint32_t m_emptyLeft = 0;
    };

    // The workbook that a child running work(argument, fd) writes (ChildOutput::Run), or
    // nullptr when the child fails or what it writes is not a complete, well-formed stream.
    static std::shared_ptr<const WorkbookImage> Read(ChildOutput::Work work, const char* argument,
                                                     std::chrono::milliseconds timeLimit);

    // The workbook in bytes, or nullptr when they are not a complete, well-formed stream. Every
    // count and length is checked against the bytes there are; nothing is allocated for a count
    // before the bytes it counts have been seen.
    static std::shared_ptr<const WorkbookImage> Parse(ChildOutput bytes);

    const std::vector<Sheet>& Sheets() const { return m_sheets; }

    // Row row (0-based, the heading row is 0) of a readable sheet; a row outside the sheet reads
    // as all empty.
    RowReader Row(std::size_t sheet, std::uint32_t row) const;

private:
    enum class Progress { NeedMore, Done, Malformed };
    enum class Step { Ok, Short, Bad };
    enum class Stage { Header, Sheet, Rows, Trailer, Done };

    WorkbookImage() = default;
    // Checks and indexes the stream from where the last call stopped up to size bytes from
    // begin (the same begin every time, with a size that only grows).
    Progress Advance(const char* begin, std::size_t size);
    Step ReadHeader(StreamCursor& in);
    Step ReadSheetStart(StreamCursor& in);
    Step ReadRow(StreamCursor& in, std::uint32_t start);
    void NextSheetUnlessRowsFollow();

    ChildOutput m_bytes{QByteArray()};
    std::vector<Sheet> m_sheets;
    std::vector<QString> m_shared; // the shared texts by their number in the stream
    Stage m_stage = Stage::Header;
    std::size_t m_at = 0; // where the next unit starts
    std::size_t m_sheet = 0;
    std::uint32_t m_row = 0;
};

} // namespace excel
