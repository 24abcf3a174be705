// The workbook's records as odd but valid writers lay them out, and as damage leaves them:
// texts split over CONTINUE records, formula results, number encodings, date formats.
#include "platform/excel/Workbook.h"
#include "platform/excel/WorkbookImage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using Excel::dbDate;
using Excel::dbDouble;
using Excel::dbText;
using Excel::WorkbookImage;

QByteArray Le16(unsigned v) {
    const char b[2] = {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)};
    return QByteArray(b, 2);
}
QByteArray Le32(std::uint32_t v) {
    return Le16(v & 0xFFFF) + Le16(v >> 16);
}
QByteArray Double(double v) {
    QByteArray b(8, '\0');
    std::memcpy(b.data(), &v, 8);
    return b;
}
QByteArray Record(unsigned type, const QByteArray& body) {
    return Le16(type) + Le16(static_cast<unsigned>(body.size())) + body;
}
QByteArray Cell(unsigned row, unsigned column, unsigned xf = 15) {
    return Le16(row) + Le16(column) + Le16(xf);
}
QByteArray Compressed(const QString& text) {
    return text.toLatin1();
}
QByteArray Wide(const QString& text) {
    return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}
// A text in the BIFF8 form: count, options, characters.
QByteArray Unicode(const QString& text, bool wide) {
    return Le16(static_cast<unsigned>(text.size())) + QByteArray(1, wide ? 1 : 0) +
           (wide ? Wide(text) : Compressed(text));
}

enum : unsigned {
    Formula = 0x0006,
    Eof = 0x000A,
    DateMode = 0x0022,
    FilePass = 0x002F,
    Continue = 0x003C,
    CodePage = 0x0042,
    BoundSheet = 0x0085,
    MulRk = 0x00BD,
    Xf = 0x00E0,
    Sst = 0x00FC,
    LabelSst = 0x00FD,
    Dimension = 0x0200,
    Number = 0x0203,
    Label = 0x0204,
    BoolErr = 0x0205,
    String = 0x0207,
    Rk = 0x027E,
    Format = 0x041E,
    Bof = 0x0809,
};

// A workbook stream of one worksheet "Liste": the globals (with extra records before the sheet
// list, and XF 15 "General", XF 16 a date, XF 17 a time, XF 18 date and time), then the sheet's
// records.
struct Book {
    bool biff8 = true;
    QByteArray globals;
    QByteArray sheet;
    int sheetNames = 1; // sheet list entries, all of them for the one sheet

    QByteArray Stream() const {
        const unsigned version = biff8 ? 0x0600 : 0x0500;
        QByteArray head = Record(Bof, Le16(version) + Le16(0x0005) + QByteArray(biff8 ? 12 : 4, '\0'));
        head += globals;
        auto format = [&](unsigned index, const QString& text) {
            return Record(Format, Le16(index) + (biff8 ? Unicode(text, false)
                                                       : QByteArray(1, static_cast<char>(text.size())) +
                                                             text.toLatin1()));
        };
        head += format(164, QStringLiteral("DD.MM.YYYY"));
        head += format(165, QStringLiteral("[h]:mm"));
        head += format(166, QStringLiteral("\"Saat\" hh:mm \"gün\" d.m.yy"));
        for (unsigned i = 0; i < 19; ++i) {
            const unsigned fmt = i == 16 ? 164 : i == 17 ? 165 : i == 18 ? 166 : 0;
            head += Record(Xf, Le16(0) + Le16(fmt) + QByteArray(biff8 ? 16 : 12, '\0'));
        }
        const QByteArray name =
            biff8 ? QByteArray(1, 5) + QByteArray(1, 0) + "Liste" : QByteArray(1, 5) + QByteArray("Liste");
        const QByteArray body = Record(Bof, Le16(version) + Le16(0x0010) + QByteArray(biff8 ? 12 : 4, '\0')) +
                                sheet + Record(Eof, {});
        const int boundSize = 4 + 6 + name.size();
        const int eofSize = 4;
        const std::uint32_t offset =
            static_cast<std::uint32_t>(head.size() + sheetNames * boundSize + eofSize);
        for (int i = 0; i < sheetNames; ++i) {
            head += Record(BoundSheet, Le32(offset) + Le16(0) + name);
        }
        head += Record(Eof, {});
        return head + body;
    }
};

struct Read {
    int type;
    Variant value;
};

// Row row of the workbook's first sheet, as many cells as asked.
std::vector<Read> RowOf(const std::shared_ptr<const WorkbookImage>& image, std::uint32_t row, int cells) {
    std::vector<Read> out;
    WorkbookImage::RowReader reader = image->Row(0, row);
    for (int k = 0; k < cells; ++k) {
        Read r{dbText, {}};
        reader.Next(r.type, r.value);
        out.push_back(r);
    }
    return out;
}

void ExpectCell(const Read& read, int type, const Variant& value, const char* what) {
    EXPECT_EQ(read.type, type) << what;
    EXPECT_EQ(read.value.kind(), value.kind()) << what;
    EXPECT_EQ(read.value, value) << what << ": " << read.value.toText().toStdString();
}

TEST(WorkbookRecords, SharedStringsRunOverContinueRecordsInEitherWidth) {
    const QString turkish = QStringLiteral("Çağrı Şükrü Işıl İğde Öğün ").repeated(400).left(9000);
    const QString latin = QStringLiteral("Müdür Ömer Çömez ").repeated(300).left(5000);
    const QString rich = QStringLiteral("Kalın yazı");
    const QString phonetic = QStringLiteral("Ölçü");

    // String 0: UTF-16, split in the middle of its characters; the piece in the CONTINUE record
    // goes on in one byte per character (all of it fits Latin-1).
    const QString split = QStringLiteral("Ağaç ") + QStringLiteral("abc").repeated(10);
    QByteArray first = Le16(static_cast<unsigned>(split.size())) + QByteArray(1, 1) + Wide(split.left(5));
    QByteArray second = QByteArray(1, 0) + Compressed(split.mid(5));
    // String 1: rich text with two runs; string 2: phonetic data of 6 bytes; the runs and the
    // phonetic data themselves cross into the next CONTINUE record.
    second += Le16(static_cast<unsigned>(rich.size())) + QByteArray(1, 1 | 8) + Le16(2) + Wide(rich) +
              QByteArray(4, 'r');
    QByteArray third = QByteArray(4, 'r');
    third += Le16(static_cast<unsigned>(phonetic.size())) + QByteArray(1, 4) + Le32(6) +
             Compressed(phonetic) + QByteArray(2, 'p');
    QByteArray fourth = QByteArray(4, 'p');
    // String 3: 9,000 Turkish characters over three records, string 4: 5,000 Latin-1 ones
    // starting right at the start of a record.
    const QByteArray turkishBytes = Wide(turkish);
    fourth += Le16(static_cast<unsigned>(turkish.size())) + QByteArray(1, 1) + turkishBytes.left(8000);
    QByteArray fifth = QByteArray(1, 1) + turkishBytes.mid(8000, 8000);
    QByteArray sixth = QByteArray(1, 1) + turkishBytes.mid(16000);
    sixth += Le16(static_cast<unsigned>(latin.size())) + QByteArray(1, 0);
    QByteArray seventh = QByteArray(1, 0) + Compressed(latin);

    Book book;
    book.globals = Record(Sst, Le32(5) + Le32(5) + first) + Record(Continue, second) +
                   Record(Continue, third) + Record(Continue, fourth) + Record(Continue, fifth) +
                   Record(Continue, sixth) + Record(Continue, seventh);
    for (unsigned i = 0; i < 5; ++i) {
        book.sheet += Record(LabelSst, Cell(0, i) + Le32(i));
    }
    book.sheet += Record(LabelSst, Cell(0, 5) + Le32(5)); // no such string: an empty cell
    auto image = WorkbookImage::FromStream(book.Stream());
    ASSERT_TRUE(image);
    const auto row = RowOf(image, 0, 6);
    ExpectCell(row[0], dbText, Variant(split), "split string");
    ExpectCell(row[1], dbText, Variant(rich), "rich text");
    ExpectCell(row[2], dbText, Variant(phonetic), "phonetic data");
    ExpectCell(row[3], dbText, Variant(turkish), "9,000 Turkish characters");
    ExpectCell(row[4], dbText, Variant(latin), "5,000 Latin-1 characters");
    ExpectCell(row[5], dbText, Variant(), "a string the table lacks");
}

TEST(WorkbookRecords, FormulaCellsReadAsTheirStoredResults) {
    for (bool biff8 : {true, false}) {
        SCOPED_TRACE(biff8 ? "BIFF8" : "BIFF5");
        auto formula = [](unsigned column, const QByteArray& result, unsigned xf = 15) {
            return Record(Formula,
                          Cell(1, column, xf) + result + Le16(0) + Le32(0) + Le16(3) + QByteArray(3, 1));
        };
        auto special = [](int kind, int value) {
            QByteArray r(8, '\0');
            r[0] = static_cast<char>(kind);
            r[2] = static_cast<char>(value);
            r[6] = r[7] = static_cast<char>(0xFF);
            return r;
        };
        const QString text = QStringLiteral("9-A-101 İŞ");
        const QByteArray stringBody =
            biff8 ? Unicode(text, true) : Le16(static_cast<unsigned>(text.size())) + text.toLocal8Bit();
        Book book;
        book.biff8 = biff8;
        book.globals = Record(CodePage, Le16(biff8 ? 1200 : 1252));
        const QString latinText = QStringLiteral("Ömer Çelik");
        const QByteArray latinBody =
            biff8 ? Unicode(latinText, false)
                  : Le16(static_cast<unsigned>(latinText.size())) + latinText.toLatin1();
        book.sheet = Record(Dimension, biff8 ? Le32(0) + Le32(2) + Le16(0) + Le16(9) + Le16(0)
                                             : Le16(0) + Le16(2) + Le16(0) + Le16(9) + Le16(0)) +
                     formula(0, Double(87.5)) +                       // a number
                     formula(1, special(0, 0)) +                      // a text, in the next STRING
                     Record(0x04BC, QByteArray(8, '\0')) +            // a shared formula in between
                     Record(String, biff8 ? stringBody : latinBody) + //
                     formula(2, special(1, 1)) +                      // true
                     formula(3, special(1, 0)) +                      // false
                     formula(4, special(2, 7)) +                      // #DIV/0!
                     formula(5, special(3, 0)) +                      // an empty text, or no result
                     formula(6, special(0, 0)) +                      // a text whose STRING never comes
                     formula(7, Double(39521.0), 16) +                // a date
                     Record(String, Unicode(QStringLiteral("yetim"), false)) + // belongs to no formula
                     formula(8, Double(0.75), 17);                             // a time
        auto image = WorkbookImage::FromStream(book.Stream());
        ASSERT_TRUE(image);
        ASSERT_EQ(image->Sheets().front().columns, 9u);
        const auto row = RowOf(image, 1, 9);
        ExpectCell(row[0], dbDouble, Variant(87.5), "number result");
        ExpectCell(row[1], dbText, Variant(biff8 ? text : latinText), "text result");
        ExpectCell(row[2], dbDouble, Variant(1.0), "true");
        ExpectCell(row[3], dbDouble, Variant(0.0), "false");
        ExpectCell(row[4], dbText, Variant(), "error");
        ExpectCell(row[5], dbText, Variant(), "empty result");
        ExpectCell(row[6], dbText, Variant(), "text without its STRING");
        ExpectCell(row[7], dbDate, Variant(u"2008-03-14"), "date result");
        ExpectCell(row[8], dbDate, Variant(u"18:00:00"), "time result");
    }
}

TEST(WorkbookRecords, NumbersDatesAndTextsOfEveryRecordKind) {
    Book book;
    book.sheet = Record(Number, Cell(0, 0) + Double(12345678901.0)) +
                 Record(Rk, Cell(0, 1) + Le32((123u << 2) | 2)) +                              // integer 123
                 Record(Rk, Cell(0, 2) + Le32((static_cast<std::uint32_t>(-1234) << 2) | 3)) + // -12.34
                 Record(Rk, Cell(0, 3) + Le32(0x3FF80000u)) + // 1.5 as a double
                 Record(MulRk, Le16(0) + Le16(4) + Le16(16) + Le32((39521u << 2) | 2) + Le16(18) +
                                   Le32((39521u << 2) | 2) + Le16(15) + Le32((7u << 2) | 2) + Le16(6)) +
                 Record(BoolErr, Cell(0, 7) + QByteArray(1, 1) + QByteArray(1, 0)) +    // true
                 Record(BoolErr, Cell(0, 8) + QByteArray(1, 0x2A) + QByteArray(1, 1)) + // #N/A
                 Record(Label, Cell(0, 9) + Unicode(QStringLiteral("Işık"), true)) +
                 Record(Label, Cell(0, 10) + Unicode(QString(), false)) +
                 Record(Number, Cell(0, 11, 16) + Double(39521.5)) + // a date format, and a time of day
                 Record(Number, Cell(0, 12, 16) + Double(-3)) +      // no date before the first day
                 Record(Number, Cell(0, 13) + Double(1)) + Record(Number, Cell(0, 13) + Double(2)); // twice
    auto image = WorkbookImage::FromStream(book.Stream());
    ASSERT_TRUE(image);
    const auto row = RowOf(image, 0, 15);
    ExpectCell(row[0], dbDouble, Variant(12345678901.0), "11 digits");
    ExpectCell(row[1], dbDouble, Variant(123.0), "RK integer");
    ExpectCell(row[2], dbDouble, Variant(-12.34), "RK integer / 100");
    ExpectCell(row[3], dbDouble, Variant(1.5), "RK double");
    ExpectCell(row[4], dbDate, Variant(u"2008-03-14"), "MULRK date");
    ExpectCell(row[5], dbDate, Variant(u"2008-03-14 00:00:00"), "MULRK date and time");
    ExpectCell(row[6], dbDouble, Variant(7.0), "MULRK number");
    ExpectCell(row[7], dbDouble, Variant(1.0), "true");
    ExpectCell(row[8], dbText, Variant(), "error value");
    ExpectCell(row[9], dbText, Variant(u"Işık"), "LABEL");
    ExpectCell(row[10], dbText, Variant(QString()), "empty LABEL");
    ExpectCell(row[11], dbDate, Variant(u"2008-03-14 12:00:00"), "date with a time");
    ExpectCell(row[12], dbDouble, Variant(-3.0), "negative date");
    ExpectCell(row[13], dbDouble, Variant(2.0), "the later of two cells in one place");
    ExpectCell(row[14], dbText, Variant(), "past the last cell");

    Book mac;
    mac.globals = Record(DateMode, Le16(1));
    mac.sheet = Record(Number, Cell(0, 0, 16) + Double(0));
    auto image1904 = WorkbookImage::FromStream(mac.Stream());
    ASSERT_TRUE(image1904);
    ExpectCell(RowOf(image1904, 0, 1)[0], dbDate, Variant(u"1904-01-01"), "1904 date system");
}

TEST(WorkbookRecords, RefusesEncryptedAndDamagedWorkbooks) {
    Book encrypted;
    encrypted.globals = Record(FilePass, Le16(1) + QByteArray(52, 'k'));
    encrypted.sheet = Record(Number, Cell(0, 0) + Double(1));
    EXPECT_FALSE(WorkbookImage::FromStream(encrypted.Stream()));

    Book sound;
    sound.sheet = Record(Number, Cell(0, 0) + Double(1));
    const QByteArray stream = sound.Stream();
    ASSERT_TRUE(WorkbookImage::FromStream(stream));
    EXPECT_FALSE(WorkbookImage::FromStream(QByteArray()));
    EXPECT_FALSE(WorkbookImage::FromStream(stream.left(20))) << "globals cut short";
    QByteArray badVersion = stream;
    badVersion[4] = 0x00;
    badVersion[5] = 0x02;
    EXPECT_FALSE(WorkbookImage::FromStream(badVersion)) << "neither BIFF5 nor BIFF8";

    // A sheet whose DIMENSION claims more than a worksheet holds is not read.
    Book huge;
    huge.sheet = Record(Dimension, Le32(0) + Le32(1u << 19) + Le16(0) + Le16(256) + Le16(0));
    auto image = WorkbookImage::FromStream(huge.Stream());
    ASSERT_TRUE(image);
    EXPECT_FALSE(image->Sheets().front().readable);

    // A text whose characters the records do not hold reads as no cell; nothing past the end.
    Book cut;
    cut.sheet = Record(Label, Cell(0, 0) + Le16(300) + QByteArray(1, 1) + QByteArray(20, 'a'));
    auto cutImage = WorkbookImage::FromStream(cut.Stream());
    ASSERT_TRUE(cutImage);
    ExpectCell(RowOf(cutImage, 0, 1)[0], dbText, Variant(), "cut text");
}

TEST(WorkbookRecords, RefusesASectorTableWhoseChainEndsInTheShortLastSector) {
    // 110 sector table sectors: 109 named in the header, the last in a chain sector, which is
    // the file's last sector and cut to 4 bytes. Nothing may be read past the file's end.
    QByteArray header(512, '\0');
    header.replace(0, 8, QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8));
    header.replace(26, 8, Le16(3) + Le16(0xFFFE) + Le16(9) + Le16(6));
    header.replace(44, 8, Le32(110) + Le32(0));
    header.replace(56, 16, Le32(4096) + Le32(0xFFFFFFFE) + Le32(0) + Le32(110));
    for (unsigned i = 0; i < 109; ++i) {
        header.replace(76 + 4 * static_cast<int>(i), 4, Le32(i));
    }
    const QByteArray bytes = header + QByteArray(110 * 512, '\xFF') + Le32(111);
    EXPECT_FALSE(WorkbookImage::FromFile(bytes));
}

TEST(WorkbookRecords, ReadsNoMoreThanTwiceTheStreamHowEverManySheetsShareOneSheetsRecords) {
    // A damaged sheet list naming one large sheet a thousand times: the first names read it, the
    // rest are not readable, so the time to open stays in proportion to the file.
    Book book;
    book.sheetNames = 1000;
    for (unsigned r = 0; r < 2000; ++r) {
        book.sheet += Record(Number, Cell(r, 0) + Double(r));
    }
    auto image = WorkbookImage::FromStream(book.Stream());
    ASSERT_TRUE(image);
    ASSERT_EQ(image->Sheets().size(), 1000u);
    EXPECT_TRUE(image->Sheets()[0].readable);
    EXPECT_EQ(image->Sheets()[0].rows, 2000u);
    EXPECT_FALSE(image->Sheets()[2].readable);
    EXPECT_FALSE(image->Sheets()[999].readable);
}

} // namespace
