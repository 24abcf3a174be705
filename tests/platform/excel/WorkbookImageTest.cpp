// What the program accepts from the reading child: a well-formed stream is read back cell by
// cell, anything else is refused before it can cost memory or read past the bytes.
#include "RealStream.h"

#include "platform/excel/ChildOutput.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/WorkbookImage.h"
#include "platform/excel/WorkbookStream.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

namespace stream = excel::stream;

// Builds a stream by hand, value after value without padding, in the machine's own byte order.
// Each call returns the object itself, so calls chain in the order of the stream, and nothing is
// checked, which lets the tests write malformed streams too.
class Bytes {
public:
    Bytes& U8(std::uint8_t v) { return Raw(&v, sizeof v); }
    Bytes& U32(std::uint32_t v) { return Raw(&v, sizeof v); }
    Bytes& I32(std::int32_t v) { return Raw(&v, sizeof v); }
    Bytes& F64(double v) { return Raw(&v, sizeof v); }
    // A 32-bit length, then the text without its terminating zero. The length counts bytes, not
    // characters: "Çağrı" in UTF-8 gives 8, not 5.
    Bytes& Str(const char* text) {
        U32(static_cast<std::uint32_t>(std::strlen(text)));
        return Raw(text, std::strlen(text));
    }
    Bytes& Append(const QByteArray& more) {
        m_bytes += more;
        return *this;
    }
    const QByteArray& bytes() const { return m_bytes; }

private:
    Bytes& Raw(const void* data, std::size_t size) {
        m_bytes.append(static_cast<const char*>(data), static_cast<qsizetype>(size));
        return *this;
    }
    QByteArray m_bytes;
};

// Three numbers of 4 bytes, then the names of all sheets ahead of any sheet's content. Each
// "Liste" takes 4 + 5 bytes, so one sheet makes a header of 21 bytes.
QByteArray Header(std::uint32_t sheets = 1) {
    Bytes b;
    b.U32(stream::kMagic).U32(stream::kVersion).U32(sheets);
    for (std::uint32_t s = 0; s < sheets; ++s) {
        b.Str("Liste");
    }
    return b.bytes();
}

// One sheet of rows x columns whose cells are given as entries.
QByteArray OneSheet(std::uint32_t rows, std::uint32_t columns, const QByteArray& cells) {
    // The 1 marks the sheet as readable, and the counts come after it; an unreadable sheet is a
    // lone 0. The counts are not compared with the cells, so a test can claim more or fewer than
    // it gives.
    return Bytes().Append(Header()).U8(1).U32(rows).U32(columns).Append(cells).U32(stream::kTrailer).bytes();
}

// Null when the stream is refused.
std::shared_ptr<const excel::WorkbookImage> Parse(const QByteArray& bytes) {
    return excel::WorkbookImage::Parse(excel::ChildOutput(bytes));
}

// Goes one row and one column past each sheet's end, where the reader has to stay within the bytes
// as well. It checks no values: a read out of bounds shows as a crash or under a memory checker.
void ReadEverything(const excel::WorkbookImage& image) {
    for (std::size_t s = 0; s < image.Sheets().size(); ++s) {
        const auto& sheet = image.Sheets()[s];
        for (std::uint32_t r = 0; r <= sheet.rows; ++r) {
            auto row = image.Row(s, r);
            int type = 0;
            Variant value;
            for (std::uint32_t c = 0; c <= sheet.columns; ++c) {
                row.Next(type, value);
                (void)value.toText();
            }
        }
    }
}

TEST(WorkbookImage, ReadsEveryKindOfEntryBack) {
    // clang-format off
    const QByteArray cells = Bytes()
        .U8(stream::SharedNew).U32(0).Str("Okul").U8(stream::Int).I32(-7).U8(stream::Null)
        .U8(stream::NullRun).U32(2)
        .U8(stream::SharedRef).U32(0).U8(stream::Double).F64(12345678901.0).U8(stream::Text).Str("Çağrı")
        .U8(stream::Date).Str("2008-03-14").U8(stream::Null)
        .bytes();
    // clang-format on
    auto image = Parse(OneSheet(2, 5, cells));
    // The cells have no mark between rows; the column count alone divides them. Row 0 is a text, a
    // number, a Null and a run of 2, which makes 5, so SharedRef starts row 1 and fetches "Okul"
    // again by its index 0.
    ASSERT_TRUE(image);
    ASSERT_EQ(image->Sheets().size(), 1u);
    EXPECT_EQ(image->Sheets()[0].name, u"Liste"_qs);

    struct Expected {
        int type;
        Variant value;
    };
    // An empty cell has the text type and an empty value, whether it came from a Null, from a run
    // or from past the end.
    const Expected empty = {excel::dbText, Variant()};
    // Each row read one cell past its end, and a row past the sheet's end.
    const Expected rows[3][6] = {
        {{excel::dbText, Variant(u"Okul")}, {excel::dbDouble, Variant(-7.0)}, empty, empty, empty, empty},
        {{excel::dbText, Variant(u"Okul")},
         {excel::dbDouble, Variant(12345678901.0)},
         {excel::dbText, Variant(u"Çağrı")},
         {excel::dbDate, Variant(u"2008-03-14")},
         empty,
         empty},
        {empty, empty, empty, empty, empty, empty},
    };
    for (std::uint32_t r = 0; r < 3; ++r) {
        auto row = image->Row(0, r);
        for (int c = 0; c < 6; ++c) {
            int type = -1;
            // Type and value start out wrong on purpose: Next has to overwrite both, for empty
            // cells too, or a caller reusing its variables would see the previous cell.
            Variant value(u"old");
            row.Next(type, value);
            EXPECT_EQ(type, rows[r][c].type) << r << "," << c;
            // The kind is compared on its own, so the test does not depend on how Variant's
            // equality treats values of different kinds.
            EXPECT_EQ(value.kind(), rows[r][c].value.kind()) << r << "," << c;
            EXPECT_EQ(value, rows[r][c].value) << r << "," << c;
        }
    }
}

TEST(WorkbookImage, RefusesMalformedStreams) {
    // One Null entry, exactly enough for a sheet of 1 x 1.
    const QByteArray oneCell = Bytes().U8(stream::Null).bytes();
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    // Some cases pass one check to reach another. kMaxSheets itself is allowed, but only 4 bytes
    // follow to hold the names. Without columns a sheet needs no cell bytes, so only kMaxRows can
    // limit its rows. In the 2 x 2 sheet the run of 3 and the Null add up to the right 4 cells,
    // yet the run crosses the end of a row. The length 1u << 31 would turn negative in a signed
    // 32-bit number.
    const Case cases[] = {
        {"nothing", QByteArray()},
        {"another magic",
         Bytes().U32(0x12345678).U32(stream::kVersion).U32(1).Str("A").U8(0).U32(stream::kTrailer).bytes()},
        {"another version",
         Bytes().U32(stream::kMagic).U32(2).U32(1).Str("A").U8(0).U32(stream::kTrailer).bytes()},
        {"no sheet", Bytes().U32(stream::kMagic).U32(stream::kVersion).U32(0).U32(stream::kTrailer).bytes()},
        {"more sheets than the bytes can name", Bytes()
                                                    .U32(stream::kMagic)
                                                    .U32(stream::kVersion)
                                                    .U32(stream::kMaxSheets)
                                                    .U32(stream::kTrailer)
                                                    .bytes()},
        {"more sheets than allowed",
         Bytes().U32(stream::kMagic).U32(stream::kVersion).U32(stream::kMaxSheets + 1).bytes()},
        {"a name longer than the bytes",
         Bytes().U32(stream::kMagic).U32(stream::kVersion).U32(1).U32(1000).bytes()},
        {"readable neither 0 nor 1", Bytes().Append(Header()).U8(2).U32(stream::kTrailer).bytes()},
        {"a sheet missing", Bytes().Append(Header(2)).U8(0).U32(stream::kTrailer).bytes()},
        {"more rows than bytes", OneSheet(1000, 1, oneCell)},
        {"more rows than a sheet has, without columns", OneSheet(stream::kMaxRows + 1, 0, QByteArray())},
        {"more columns than allowed", OneSheet(1, stream::kMaxColumns + 1, oneCell)},
        {"a row short of cells", OneSheet(1, 2, oneCell)},
        {"a row with a cell too many", OneSheet(1, 1, oneCell + oneCell)},
        {"an empty run of none", OneSheet(1, 1, Bytes().U8(stream::NullRun).U32(0).bytes())},
        {"an empty run past the row",
         OneSheet(2, 2, Bytes().U8(stream::NullRun).U32(3).U8(stream::Null).bytes())},
        {"an unknown entry", OneSheet(1, 1, Bytes().U8(8).bytes())},
        {"a text longer than the bytes", OneSheet(1, 1, Bytes().U8(stream::Text).U32(1u << 31).bytes())},
        {"a shared text not sent yet", OneSheet(1, 1, Bytes().U8(stream::SharedRef).U32(0).bytes())},
        {"a shared text out of turn", OneSheet(1, 1, Bytes().U8(stream::SharedNew).U32(1).Str("x").bytes())},
        {"a number cut short",
         Bytes().Append(Header()).U8(1).U32(1).U32(1).U8(stream::Double).U32(0).bytes()},
        {"no trailer", Bytes().Append(Header()).U8(0).bytes()},
        {"bytes after the trailer", Bytes().Append(OneSheet(1, 1, oneCell)).U8(0).bytes()},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(Parse(c.bytes)) << c.what;
    }
    // The cases differ from sound streams only where they say.
    EXPECT_TRUE(Parse(OneSheet(1, 1, oneCell)));
    // The row limit itself is still accepted; one more is refused above.
    EXPECT_TRUE(Parse(OneSheet(stream::kMaxRows, 0, QByteArray())));
    // An unreadable sheet, which has no counts, followed by a readable one of 0 x 0.
    EXPECT_TRUE(Parse(Bytes().Append(Header(2)).U8(0).U8(1).U32(0).U32(0).U32(stream::kTrailer).bytes()));
}

TEST(WorkbookImage, NoCutOrChangedByteOfARealStreamIsReadPastItsEnd) {
    const QByteArray whole = RealStream("roster.xls");
    // RealStream is empty when the child fails; without this stop both loops below would run zero
    // times and the test would pass.
    ASSERT_TRUE(Parse(whole));

    // Stops short of the full size, so every stream tried here lacks at least the last byte of its
    // trailer.
    for (qsizetype cut = 0; cut < whole.size(); ++cut) {
        EXPECT_FALSE(Parse(whole.left(cut))) << "cut at " << cut;
    }
    for (qsizetype at = 0; at < whole.size(); ++at) {
        // Small values, and two large ones: as the top byte of a 32-bit length, 7F gives a huge
        // positive number and FF sets the sign bit as well.
        for (char to : {'\x00', '\x01', '\x7F', '\xFF'}) {
            // A fresh copy each time, so at most one byte differs from the real stream.
            QByteArray changed = whole;
            changed[at] = to;
            // Either outcome is fine: a changed byte inside a text or a number can leave the
            // stream well-formed, and some bytes already had the new value. What is accepted must
            // then be readable to its end.
            if (auto image = Parse(changed)) {
                ReadEverything(*image);
            }
        }
    }
}

} // namespace
