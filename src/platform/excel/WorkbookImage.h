#pragma once

#include "platform/basic/Variant.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace Excel {

// A workbook's worksheets as read from its BIFF5 or BIFF8 records at the open, each cell
// already typed, so that walking a sheet row by row costs little more than handing the values
// over.
class WorkbookImage {
public:
    // One cell that holds something; empty cells are not kept.
    struct Cell {
        enum Kind : std::uint8_t { Nothing, Number, Date, Text };
        std::uint32_t row;
        std::uint16_t column;
        Kind kind;
        std::uint8_t dateKind; // for Date: a DateKind of WorkbookImage.cpp
        union {
            double number;      // Number, Date (the serial day number)
            std::uint32_t text; // Text: index into the workbook's texts
        };
    };

    struct Sheet {
        QString name;
        bool readable = false; // its records could be read from end to end
        std::uint32_t rows = 0;
        std::uint32_t columns = 0;
        std::vector<Cell> cells;              // by row, then column, one per place
        std::vector<std::uint32_t> rowStarts; // rows + 1 entries: where each row's cells begin
    };

    // Reads one row cell by cell, left to right.
    class RowReader {
    public:
        // The next cell's type (dbText, dbDouble or dbDate) and value; an empty cell, and every
        // cell past the row's last, is dbText with nothing.
        void Next(int& type, Variant& value);

    private:
        friend class WorkbookImage;
        RowReader(const WorkbookImage& image, const Cell* at, const Cell* end)
            : m_image(image), m_at(at), m_end(end) {}

        const WorkbookImage& m_image;
        const Cell* m_at;
        const Cell* m_end;
        std::uint32_t m_column = 0;
    };

    // The workbook in the bytes of a compound document file, or nullptr when they hold none
    // that can be read: no compound document, no workbook stream in it, no worksheet, an
    // encrypted or password-protected workbook, records that overrun their stream. Every
    // length and count is checked against the bytes there are.
    static std::shared_ptr<const WorkbookImage> FromFile(const QByteArray& bytes);
    // The same for the workbook stream itself (the records from the first BOF on).
    static std::shared_ptr<const WorkbookImage> FromStream(const QByteArray& stream);

    // The worksheets in tab order; never empty.
    const std::vector<Sheet>& Sheets() const { return m_sheets; }

    // Row row (0-based, the heading row is 0) of a sheet; a row outside the sheet, or of a sheet
    // that is not readable, reads as all empty.
    RowReader Row(std::size_t sheet, std::uint32_t row) const;

private:
    friend class BiffReader;
    WorkbookImage() = default;

    std::vector<Sheet> m_sheets;
    std::vector<QString> m_texts; // the shared strings first, then every other text
    bool m_date1904 = false;
};

} // namespace Excel
