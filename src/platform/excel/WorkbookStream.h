#pragma once

// The compact form in which the reading child hands a workbook over to the program. Both sides
// run the same binary on the same machine, so numbers are in the machine's own byte order.
//
//   "SXLW" version
//   sheet count (1..65535), then per sheet: name length, name (UTF-8)
//   per sheet, in the same order: readable (0 or 1); when 1: rows, columns, then the cells row by
//       row, the heading row first; the entries of a row cover exactly `columns` cells
//   "DONE"
//
// All counts and lengths are 32-bit unsigned. A cell entry is one tag byte and its payload:
//   Null                       one empty cell
//   NullRun    count           `count` empty cells (at least 1, within the row)
//   Int        int32           a whole number
//   Double     double          a number
//   Text       length, bytes   a text of its own
//   Date       length, bytes   a date, date-and-time or time as text
//   SharedNew  index, length, bytes
//                              a text that later cells may repeat; index is the number of shared
//                              texts defined before it, in the whole stream
//   SharedRef  index           a shared text defined earlier

#include <cstddef>
#include <cstdint>

namespace excel::stream {

constexpr std::uint32_t kMagic = 0x574C5853;   // "SXLW"
constexpr std::uint32_t kTrailer = 0x454E4F44; // "DONE"
constexpr std::uint32_t kVersion = 1;

// What the program accepts from the child at most. The largest roster a worksheet holds is
// about 15 MB in this form; a real workbook of a gigabyte would not fit a BIFF file either.
constexpr std::size_t kMaxStreamBytes = std::size_t{1} << 30;
constexpr std::uint32_t kMaxSheets = 0xFFFF;
// A BIFF8 worksheet has at most 65,536 rows and 256 columns; FreeXL reports columns in 16 bits.
// The row bound is generous so that no odd but real writer is refused; it keeps a record count
// within int and the row index small.
constexpr std::uint32_t kMaxRows = std::uint32_t{1} << 20;
constexpr std::uint32_t kMaxColumns = 0xFFFF;

enum Tag : std::uint8_t {
    Null = 0,
    NullRun = 1,
    Int = 2,
    Double = 3,
    Text = 4,
    Date = 5,
    SharedNew = 6,
    SharedRef = 7,
};

} // namespace excel::stream
