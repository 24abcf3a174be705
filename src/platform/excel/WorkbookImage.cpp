#include "platform/excel/WorkbookImage.h"

#include "platform/excel/CompoundFile.h"
#include "platform/excel/LittleEndian.h"
#include "platform/excel/Workbook.h"

#include <QStringDecoder>
#include <QStringView>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <unordered_map>

namespace Excel {

namespace {

using LittleEndian::F64;
using LittleEndian::U16;
using LittleEndian::U32;

// Record types read; every other record is stepped over.
enum RecordType : std::uint16_t {
    Formula = 0x0006,
    Eof = 0x000A,
    DateMode = 0x0022,
    FilePass = 0x002F,
    Continue = 0x003C,
    CodePage = 0x0042,
    BoundSheet = 0x0085,
    MulRk = 0x00BD,
    RString = 0x00D6,
    ExtendedFormat = 0x00E0,
    Sst = 0x00FC,
    LabelSst = 0x00FD,
    Dimension = 0x0200,
    Number = 0x0203,
    Label = 0x0204,
    BoolErr = 0x0205,
    Blank = 0x0201,
    MulBlank = 0x00BE,
    String = 0x0207,
    Rk = 0x027E,
    Bof = 0x0809,
    Format = 0x041E,
};

constexpr std::uint16_t Biff8 = 0x0600;
constexpr std::uint16_t Biff5 = 0x0500;
constexpr std::uint16_t Globals = 0x0005;
constexpr std::uint16_t Worksheet = 0x0010;

// A worksheet of either version holds at most 65,536 rows by 256 columns. A sheet that claims
// more is damaged; its size is only believed up to that many cells, and the whole workbook up to
// twice that, so that walking every cell of every sheet stays quick.
constexpr std::uint64_t MaxSheetCells = std::uint64_t{65536} * 256;
constexpr std::uint64_t MaxWorkbookCells = 2 * MaxSheetCells;
constexpr std::uint32_t MaxRows = std::uint32_t{1} << 20;
// Sheets are numbered in 16 bits.
constexpr std::size_t MaxSheets = 0xFFFF;

enum DateKind : std::uint8_t { NoDate, DateOnly, TimeOnly, DateAndTime };

// Serial day numbers that make a date: 0 up to the last day of 9999.
constexpr double LastSerial = 2958465.0;

// An RK number: a 30-bit integer or the high 30 bits of a double, either perhaps divided by 100.
double RkValue(std::uint32_t rk) {
    double value;
    if (rk & 2) {
        value = static_cast<double>(static_cast<std::int32_t>(rk) >> 2);
    } else {
        const std::uint64_t bits = static_cast<std::uint64_t>(rk & 0xFFFFFFFCu) << 32;
        std::memcpy(&value, &bits, sizeof value);
    }
    return (rk & 1) ? value / 100 : value;
}

// Whether a number format shows a date, a time or both. Quoted text, escaped characters,
// padding and bracketed colours or locales play no part; [h], [mm] and [ss] are elapsed times.
DateKind DateKindOfFormat(const QString& format) {
    bool date = false;
    bool time = false;
    bool months = false;
    const qsizetype n = format.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = format[i].toLower().unicode();
        switch (c) {
        case u'"':
            while (++i < n && format[i] != u'"') {
            }
            break;
        case u'\\':
        case u'_':
        case u'*':
            ++i;
            break;
        case u'[': {
            const qsizetype close = format.indexOf(u']', i);
            const QString inside = format.mid(i + 1, close < 0 ? -1 : close - i - 1).toLower();
            if (!inside.isEmpty() && inside.count(inside[0]) == inside.size() &&
                (inside[0] == u'h' || inside[0] == u'm' || inside[0] == u's')) {
                time = true;
            }
            i = close < 0 ? n : close;
            break;
        }
        case u';':
            i = n; // only the first section, the one for positive numbers, counts
            break;
        case u'y':
        case u'd':
            date = true;
            break;
        case u'h':
        case u's':
            time = true;
            break;
        case u'm':
            months = true; // minutes in a format with hours or seconds
            break;
        default:
            break;
        }
    }
    date = date || (months && !time);
    return date && time ? DateAndTime : date ? DateOnly : time ? TimeOnly : NoDate;
}

DateKind BuiltInDateKind(std::uint16_t format) {
    if (format >= 14 && format <= 17) {
        return DateOnly;
    }
    if ((format >= 18 && format <= 21) || (format >= 45 && format <= 47)) {
        return TimeOnly;
    }
    return format == 22 ? DateAndTime : NoDate;
}

// Year, month and day of a count of days since 1970-01-01.
void CivilDate(long long days, long long& year, unsigned& month, unsigned& day) {
    days += 719468;
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const unsigned dayOfEra = static_cast<unsigned>(days - era * 146097);
    const unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const unsigned mp = (5 * dayOfYear + 2) / 153;
    day = dayOfYear - (153 * mp + 2) / 5 + 1;
    month = mp < 10 ? mp + 3 : mp - 9;
    year = static_cast<long long>(yearOfEra) + era * 400 + (month <= 2 ? 1 : 0);
}

QString DateText(double serial, std::uint8_t kind, bool date1904) {
    double whole = std::floor(serial);
    long long seconds = std::llround((serial - whole) * 86400.0);
    if (seconds >= 86400) {
        whole += 1;
        seconds = 0;
    }
    const long long days = static_cast<long long>(whole);
    // A time of day is part of the value even where the format shows the day alone.
    if (kind == DateOnly && seconds != 0) {
        kind = DateAndTime;
    }
    // Days since 1970-01-01. The 1900 system counts a 29 February 1900 that never was, as the
    // first spreadsheets did: serial 60; days before it are one off from those after it.
    const long long epoch = date1904 ? -24107 : days < 61 ? -25568 : -25569;
    long long year = 0;
    unsigned month = 0;
    unsigned day = 0;
    CivilDate(days + epoch, year, month, day);
    if (!date1904 && days == 60) {
        year = 1900, month = 2, day = 29;
    }
    char text[32];
    const int h = static_cast<int>(seconds / 3600);
    const int m = static_cast<int>(seconds / 60 % 60);
    const int s = static_cast<int>(seconds % 60);
    int length = 0;
    switch (kind) {
    case TimeOnly:
        length = std::snprintf(text, sizeof text, "%02d:%02d:%02d", h, m, s);
        break;
    case DateAndTime:
        length =
            std::snprintf(text, sizeof text, "%04lld-%02u-%02u %02d:%02d:%02d", year, month, day, h, m, s);
        break;
    default:
        length = std::snprintf(text, sizeof text, "%04lld-%02u-%02u", year, month, day);
        break;
    }
    return QString::fromLatin1(text, length);
}

// One record and the CONTINUE records right after it, read as one run of bytes. Characters of
// a text that runs over into a CONTINUE record start again with an option byte there, which
// says whether they go on in one byte or two per character.
class Pieces {
public:
    void Start(const char* data, std::size_t size) {
        m_pieces.clear();
        Add(data, size);
        m_piece = 0;
        m_at = 0;
    }
    void Add(const char* data, std::size_t size) { m_pieces.push_back({data, size}); }

    bool Get(void* out, std::size_t size) {
        auto* to = static_cast<char*>(out);
        while (size > 0) {
            if (!Room()) {
                return false;
            }
            const Piece& p = m_pieces[m_piece];
            const std::size_t take = std::min(size, p.size - m_at);
            std::memcpy(to, p.data + m_at, take);
            to += take;
            size -= take;
            m_at += take;
        }
        return true;
    }
    bool Skip(std::uint64_t size) {
        while (size > 0) {
            if (!Room()) {
                return false;
            }
            const std::size_t take =
                static_cast<std::size_t>(std::min<std::uint64_t>(size, m_pieces[m_piece].size - m_at));
            size -= take;
            m_at += take;
        }
        return true;
    }
    template <typename T> bool Value(T& value) { return Get(&value, sizeof value); }

    // count characters, one byte each (Latin-1) or two (UTF-16) to begin with.
    bool Characters(std::size_t count, bool wide, QString& out) {
        // count has 16 bits: what is made before the bytes run out stays small.
        out.resize(static_cast<qsizetype>(count));
        char16_t* to = reinterpret_cast<char16_t*>(out.data());
        std::size_t done = 0;
        while (done < count) {
            if (m_at == m_pieces[m_piece].size) {
                if (m_piece + 1 >= m_pieces.size()) {
                    return false;
                }
                ++m_piece;
                m_at = 0;
                std::uint8_t options = 0;
                if (!Value(options)) {
                    return false;
                }
                wide = (options & 1) != 0;
                continue;
            }
            const Piece& p = m_pieces[m_piece];
            const std::size_t left = p.size - m_at;
            const std::size_t take = std::min(count - done, wide ? left / 2 : left);
            if (take == 0) {
                return false; // half a character before the record ends
            }
            const char* from = p.data + m_at;
            if (wide) {
                std::memcpy(to + done, from, take * 2);
            } else {
                for (std::size_t i = 0; i < take; ++i) {
                    to[done + i] = static_cast<unsigned char>(from[i]);
                }
            }
            done += take;
            m_at += wide ? take * 2 : take;
        }
        return true;
    }

    // A BIFF8 text: 16-bit count, options, the counts of its formatting runs and phonetic data
    // when the options say so, the characters, then those runs and data, which are skipped.
    bool UnicodeString(QString& out, bool shortCount = false) {
        std::uint16_t count = 0;
        if (!Count(count, shortCount)) {
            return false;
        }
        std::uint8_t options = 0;
        std::uint16_t runs = 0;
        std::uint32_t phonetic = 0;
        if (!Value(options) || ((options & 8) && !Value(runs)) || ((options & 4) && !Value(phonetic))) {
            return false;
        }
        return Characters(count, (options & 1) != 0, out) && Skip(std::uint64_t{runs} * 4) && Skip(phonetic);
    }

    // A text's count of characters, one byte wide or two.
    bool Count(std::uint16_t& count, bool shortCount) {
        if (!shortCount) {
            return Value(count);
        }
        std::uint8_t c = 0;
        if (!Value(c)) {
            return false;
        }
        count = c;
        return true;
    }

private:
    struct Piece {
        const char* data;
        std::size_t size;
    };
    // True when a byte is left, stepping into the next piece as needed.
    bool Room() {
        while (m_at == m_pieces[m_piece].size) {
            if (m_piece + 1 >= m_pieces.size()) {
                return false;
            }
            ++m_piece;
            m_at = 0;
        }
        return true;
    }

    std::vector<Piece> m_pieces;
    std::size_t m_piece = 0;
    std::size_t m_at = 0;
};

constexpr std::size_t NoPending = ~std::size_t{0};

struct Record {
    std::uint16_t type = 0;
    const char* data = nullptr;
    std::size_t size = 0;
};

struct SheetEntry {
    QString name;
    std::uint32_t offset;
};

} // namespace

// Reads the records of a workbook stream into an image.
class BiffReader {
public:
    BiffReader(const QByteArray& stream, WorkbookImage& image)
        : m_data(stream.constData()), m_size(static_cast<std::size_t>(stream.size())), m_image(image) {}

    bool Read() {
        std::vector<SheetEntry> sheets;
        if (!ReadGlobals(sheets) || sheets.empty()) {
            return false;
        }
        std::uint64_t budget = 2 * static_cast<std::uint64_t>(m_size);
        std::uint64_t cellsLeft = MaxWorkbookCells;
        for (SheetEntry& entry : sheets) {
            WorkbookImage::Sheet& sheet = m_image.m_sheets.emplace_back();
            sheet.name = std::move(entry.name);
            ReadSheet(entry.offset, sheet, budget, cellsLeft);
        }
        return true;
    }

private:
    // The record at `at`; false when the bytes end inside it.
    bool RecordAt(std::size_t at, Record& record) const {
        if (at > m_size || m_size - at < 4) {
            return false;
        }
        record.type = U16(m_data + at);
        record.size = U16(m_data + at + 2);
        if (m_size - at - 4 < record.size) {
            return false;
        }
        record.data = m_data + at + 4;
        return true;
    }
    // The record at `at` with its CONTINUE records gathered into m_pieces, starting skip bytes
    // into it; the place after the last of them.
    std::size_t Gather(std::size_t at, const Record& record, std::size_t skip) {
        m_pieces.Start(record.data + skip, record.size - skip);
        std::size_t next = at + 4 + record.size;
        Record more;
        while (RecordAt(next, more) && more.type == Continue) {
            m_pieces.Add(more.data, more.size);
            next += 4 + more.size;
        }
        return next;
    }

    // A text of eight bits per character in the workbook's code page (BIFF5).
    QString CodePageText(const char* text, std::size_t size) {
        if (!m_decoder) {
            m_decoder.emplace(CodePageName().constData(), QStringDecoder::Flag::Stateless);
            if (!m_decoder->isValid()) {
                m_decoder.emplace("windows-1252", QStringDecoder::Flag::Stateless);
            }
        }
        return m_decoder->decode(QByteArrayView(text, static_cast<qsizetype>(size)));
    }
    QByteArray CodePageName() const {
        switch (m_codePage) {
        case 0:
        case 32769:
            return "windows-1252";
        case 367:
            return "US-ASCII";
        case 10000:
        case 32768:
            return "macintosh";
        case 932:
            return "Shift_JIS";
        case 936:
            return "GBK";
        case 949:
            return "windows-949";
        case 950:
            return "Big5";
        default:
            return (m_codePage >= 874 && m_codePage < 1000 ? "windows-"
                    : m_codePage < 1000                    ? "IBM"
                                                           : "windows-") +
                   QByteArray::number(m_codePage);
        }
    }
    // A BIFF5 text whose count of bytes is one or two bytes wide, from the gathered pieces.
    bool ByteString(QString& out, bool shortCount) {
        std::uint16_t count = 0;
        if (!m_pieces.Count(count, shortCount)) {
            return false;
        }
        QByteArray bytes(count, Qt::Uninitialized);
        if (!m_pieces.Get(bytes.data(), count)) {
            return false;
        }
        out = CodePageText(bytes.constData(), count);
        return true;
    }
    bool Text(QString& out, bool shortCount) {
        return m_biff8 ? m_pieces.UnicodeString(out, shortCount) : ByteString(out, shortCount);
    }

    bool ReadGlobals(std::vector<SheetEntry>& sheets) {
        Record record;
        if (!RecordAt(0, record) || record.type != Bof || record.size < 4 ||
            U16(record.data + 2) != Globals) {
            return false;
        }
        const std::uint16_t version = U16(record.data);
        if (version != Biff8 && version != Biff5) {
            return false;
        }
        m_biff8 = version == Biff8;
        std::unordered_map<std::uint16_t, DateKind> formats;
        std::vector<std::uint16_t> xfFormats;
        for (std::size_t at = 4 + record.size;;) {
            if (!RecordAt(at, record)) {
                return false; // the globals end without their EOF
            }
            std::size_t next = at + 4 + record.size;
            switch (record.type) {
            case Eof: {
                m_xfDates.reserve(xfFormats.size());
                for (std::uint16_t format : xfFormats) {
                    const auto found = formats.find(format);
                    m_xfDates.push_back(found != formats.end() ? found->second : BuiltInDateKind(format));
                }
                return true;
            }
            case FilePass:
                return false; // encrypted or obfuscated: nothing can be read without the password
            case CodePage:
                if (record.size >= 2) {
                    m_codePage = U16(record.data);
                    m_decoder.reset();
                    // Texts of two bytes per character have no place in a BIFF5 workbook.
                    if (!m_biff8 && m_codePage == 1200) {
                        return false;
                    }
                }
                break;
            case DateMode:
                if (record.size >= 2) {
                    m_image.m_date1904 = U16(record.data) == 1;
                }
                break;
            case Format:
                if (record.size >= 3) {
                    m_pieces.Start(record.data + 2, record.size - 2);
                    QString format;
                    if (Text(format, !m_biff8)) {
                        formats[U16(record.data)] = DateKindOfFormat(format);
                    }
                }
                break;
            case ExtendedFormat:
                if (record.size >= 4) {
                    xfFormats.push_back(U16(record.data + 2));
                }
                break;
            case BoundSheet:
                if (record.size >= 7) {
                    const std::uint32_t offset = U32(record.data);
                    const std::uint8_t type = static_cast<std::uint8_t>(record.data[5]);
                    m_pieces.Start(record.data + 6, record.size - 6);
                    QString name;
                    if (type == 0 && sheets.size() < MaxSheets && Text(name, true)) {
                        sheets.push_back({std::move(name), offset});
                    }
                }
                break;
            case Sst:
                if (m_biff8 && record.size >= 8) {
                    next = Gather(at, record, 8);
                    ReadSharedStrings(U32(record.data + 4));
                }
                break;
            default:
                break;
            }
            at = next;
        }
    }

    void ReadSharedStrings(std::uint32_t count) {
        // Grown string by string, so that a count the bytes do not bear out costs nothing.
        for (std::uint32_t i = 0; i < count; ++i) {
            QString text;
            if (!m_pieces.UnicodeString(text)) {
                break;
            }
            m_image.m_texts.push_back(std::move(text));
        }
        m_sharedCount = static_cast<std::uint32_t>(m_image.m_texts.size());
    }

    // Cells come by the million: these stay inline, and take the cell's place by pointer.
    [[gnu::always_inline]] void AddNumber(WorkbookImage::Sheet& sheet, const char* place, std::uint16_t xf,
                                          double value) {
        WorkbookImage::Cell& cell = sheet.cells.emplace_back();
        cell.row = U16(place);
        cell.column = U16(place + 2);
        cell.number = value;
        const std::uint8_t date = xf < m_xfDates.size() ? m_xfDates[xf] : std::uint8_t{NoDate};
        if (date != NoDate && value >= 0 && value < LastSerial + 1) {
            cell.kind = WorkbookImage::Cell::Date;
            cell.dateKind = date;
        } else {
            cell.kind = WorkbookImage::Cell::Number;
            cell.dateKind = NoDate;
        }
    }
    [[gnu::always_inline]] void AddText(WorkbookImage::Sheet& sheet, const char* place, std::uint32_t text) {
        WorkbookImage::Cell& cell = sheet.cells.emplace_back();
        cell.row = U16(place);
        cell.column = U16(place + 2);
        cell.kind = WorkbookImage::Cell::Text;
        cell.dateKind = NoDate;
        cell.text = text;
    }
    std::uint32_t OwnText(QString&& text) {
        m_image.m_texts.push_back(std::move(text));
        return static_cast<std::uint32_t>(m_image.m_texts.size() - 1);
    }

    // How many cells the sheet's records place, at most: counted first, so that the cells are
    // kept in one block of the right size from the start.
    // Looks at no more than budget bytes, as the reading after it may.
    std::size_t CountCells(std::size_t at, std::uint64_t budget) const {
        std::size_t cells = 0;
        int depth = 1;
        const std::size_t start = at;
        for (Record record; depth > 0 && at - start <= budget && RecordAt(at, record);
             at += 4 + record.size) {
            switch (record.type) {
            case Bof:
                ++depth;
                break;
            case Eof:
                --depth;
                break;
            case MulRk:
                cells += record.size / 6;
                break;
            case Number:
            case Rk:
            case LabelSst:
            case Label:
            case RString:
            case BoolErr:
            case Formula:
                ++cells;
                break;
            default:
                break;
            }
        }
        return cells;
    }

    void ReadSheet(std::uint32_t offset, WorkbookImage::Sheet& sheet, std::uint64_t& budget,
                   std::uint64_t& cellsLeft) {
        Record record;
        if (!RecordAt(offset, record) || record.type != Bof || record.size < 4 ||
            U16(record.data + 2) != Worksheet) {
            return;
        }
        sheet.cells.reserve(CountCells(offset + 4 + record.size, budget));
        std::uint32_t dimensionRows = 0;
        std::uint32_t dimensionColumns = 0;
        // A FORMULA whose text result follows in a STRING record: the index of its cell.
        std::size_t pendingText = NoPending;
        int depth = 1; // charts embedded in the sheet bring their own BOF and EOF
        std::size_t at = offset + 4 + record.size;
        for (;;) {
            if (!RecordAt(at, record)) {
                break; // a sheet cut short keeps the cells before the cut, as it always did
            }
            if (budget < 4 + record.size) {
                sheet.cells.clear();
                return;
            }
            budget -= 4 + record.size;
            std::size_t next = at + 4 + record.size;
            const char* d = record.data;
            const std::size_t size = record.size;
            if (record.type == Bof) {
                ++depth;
            } else if (record.type == Eof) {
                if (--depth == 0) {
                    break;
                }
            }
            if (depth != 1) {
                at = next;
                continue;
            }
            // Records that place a cell end the wait for a formula's text.
            switch (record.type) {
            case Number:
            case Rk:
            case MulRk:
            case Label:
            case LabelSst:
            case RString:
            case BoolErr:
            case Formula:
            case Blank:
            case MulBlank:
                pendingText = NoPending;
                break;
            default:
                break;
            }
            const std::uint16_t xf = size >= 6 ? U16(d + 4) : 0;
            switch (record.type) {
            case Dimension:
                if (m_biff8 && size >= 12) {
                    dimensionRows = U32(d + 4);
                    dimensionColumns = U16(d + 10);
                } else if (!m_biff8 && size >= 8) {
                    dimensionRows = U16(d + 2);
                    dimensionColumns = U16(d + 6);
                }
                break;
            case Number:
                if (size >= 14) {
                    AddNumber(sheet, d, xf, F64(d + 6));
                }
                break;
            case Rk:
                if (size >= 10) {
                    AddNumber(sheet, d, xf, RkValue(U32(d + 6)));
                }
                break;
            case MulRk: {
                char place[4];
                std::memcpy(place, d, 4);
                const std::uint16_t column = U16(d + 2);
                for (std::size_t i = 0; 4 + 6 * (i + 1) + 2 <= size && column + i <= 0xFFFF; ++i) {
                    const char* item = d + 4 + 6 * i;
                    const auto at = static_cast<std::uint16_t>(column + i);
                    std::memcpy(place + 2, &at, 2);
                    AddNumber(sheet, place, U16(item), RkValue(U32(item + 2)));
                }
                break;
            }
            case LabelSst:
                if (size >= 10 && U32(d + 6) < m_sharedCount) {
                    AddText(sheet, d, U32(d + 6));
                }
                break;
            case Label:
            case RString:
                if (size >= 8) {
                    next = Gather(at, record, 6);
                    QString text;
                    if (Text(text, false)) {
                        AddText(sheet, d, OwnText(std::move(text)));
                    }
                }
                break;
            case BoolErr:
                // An error value (#N/A, #DIV/0!...) has nothing to hand over: the cell is empty.
                if (size >= 8 && d[7] == 0) {
                    AddNumber(sheet, d, 0, d[6] != 0 ? 1.0 : 0.0);
                }
                break;
            case Formula:
                if (size >= 20) {
                    ReadFormulaResult(sheet, d, xf, pendingText);
                }
                break;
            case String:
                if (pendingText != NoPending) {
                    next = Gather(at, record, 0);
                    QString text;
                    if (Text(text, false)) {
                        sheet.cells[pendingText].kind = WorkbookImage::Cell::Text;
                        sheet.cells[pendingText].text = OwnText(std::move(text));
                    }
                    pendingText = NoPending;
                }
                break;
            default:
                break;
            }
            at = next;
        }
        Finish(sheet, dimensionRows, dimensionColumns, cellsLeft);
    }

    // The result the writer stored with the formula: a number in the eight bytes, or, marked by
    // 0xFFFF in their last two, a text (in the STRING record that follows), a true or false,
    // an error or an empty text.
    void ReadFormulaResult(WorkbookImage::Sheet& sheet, const char* place, std::uint16_t xf,
                           std::size_t& pendingText) {
        const char* result = place + 6;
        if (U16(result + 6) != 0xFFFF) {
            AddNumber(sheet, place, xf, F64(result));
            return;
        }
        switch (result[0]) {
        case 0:
            AddText(sheet, place, 0);
            sheet.cells.back().kind = WorkbookImage::Cell::Nothing; // until its STRING record comes
            pendingText = sheet.cells.size() - 1;
            return;
        case 1:
            AddNumber(sheet, place, 0, result[2] != 0 ? 1.0 : 0.0);
            return;
        default:
            return; // an error, an empty text or a result not stored: an empty cell
        }
    }

    void Finish(WorkbookImage::Sheet& sheet, std::uint32_t dimensionRows, std::uint32_t dimensionColumns,
                std::uint64_t& cellsLeft) {
        std::vector<WorkbookImage::Cell>& cells = sheet.cells;
        std::erase_if(cells,
                      [](const WorkbookImage::Cell& c) { return c.kind == WorkbookImage::Cell::Nothing; });
        const auto before = [](const WorkbookImage::Cell& a, const WorkbookImage::Cell& b) {
            return a.row != b.row ? a.row < b.row : a.column < b.column;
        };
        if (!std::is_sorted(cells.begin(), cells.end(), before)) {
            std::stable_sort(cells.begin(), cells.end(), before);
        }
        // Of two cells in one place the later record stands.
        std::size_t kept = 0;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (kept > 0 && cells[kept - 1].row == cells[i].row &&
                cells[kept - 1].column == cells[i].column) {
                cells[kept - 1] = cells[i];
            } else {
                cells[kept++] = cells[i];
            }
        }
        cells.resize(kept);

        std::uint32_t rows = dimensionRows;
        std::uint32_t columns = dimensionColumns;
        for (const WorkbookImage::Cell& cell : cells) {
            columns = std::max<std::uint32_t>(columns, cell.column + 1u);
        }
        if (!cells.empty()) {
            rows = std::max(rows, cells.back().row + 1);
        }
        // A sheet without columns still has its rows to index.
        const std::uint64_t area = static_cast<std::uint64_t>(rows) * std::max<std::uint32_t>(columns, 1);
        if (rows > MaxRows || area > MaxSheetCells || area > cellsLeft) {
            cells.clear();
            return;
        }
        cellsLeft -= area;
        sheet.rows = rows;
        sheet.columns = columns;
        sheet.rowStarts.assign(static_cast<std::size_t>(rows) + 1, 0);
        std::size_t c = 0;
        for (std::uint32_t r = 0; r <= rows; ++r) {
            while (c < cells.size() && cells[c].row < r) {
                ++c;
            }
            sheet.rowStarts[r] = static_cast<std::uint32_t>(c);
        }
        sheet.readable = true;
    }

    const char* m_data;
    std::size_t m_size;
    WorkbookImage& m_image;
    bool m_biff8 = true;
    std::uint16_t m_codePage = 0;
    std::optional<QStringDecoder> m_decoder;
    std::vector<std::uint8_t> m_xfDates;
    std::uint32_t m_sharedCount = 0;
    Pieces m_pieces;
};

std::shared_ptr<const WorkbookImage> WorkbookImage::FromStream(const QByteArray& stream) {
    std::shared_ptr<WorkbookImage> image(new WorkbookImage());
    BiffReader reader(stream, *image);
    if (!reader.Read()) {
        return nullptr;
    }
    return image;
}

std::shared_ptr<const WorkbookImage> WorkbookImage::FromFile(const QByteArray& bytes) {
    const std::optional<CompoundFile> file = CompoundFile::Open(bytes);
    if (!file) {
        return nullptr;
    }
    // BIFF8 workbooks name their stream "Workbook", BIFF5 ones "Book".
    const std::optional<QByteArray> stream = file->Stream({u"Workbook", u"Book"});
    return stream ? FromStream(*stream) : nullptr;
}

WorkbookImage::RowReader WorkbookImage::Row(std::size_t sheet, std::uint32_t row) const {
    if (sheet >= m_sheets.size() || row >= m_sheets[sheet].rows) {
        return RowReader(*this, nullptr, nullptr);
    }
    const Sheet& s = m_sheets[sheet];
    const Cell* cells = s.cells.data();
    return RowReader(*this, cells + s.rowStarts[row], cells + s.rowStarts[row + 1]);
}

void WorkbookImage::RowReader::Next(int& type, Variant& value) {
    const std::uint32_t column = m_column++;
    if (m_at == m_end || m_at->column != column) {
        type = dbText;
        value.clear();
        return;
    }
    const Cell& cell = *m_at++;
    switch (cell.kind) {
    case Cell::Number:
        type = dbDouble;
        value = Variant(cell.number);
        return;
    case Cell::Date:
        type = dbDate;
        value = Variant(DateText(cell.number, cell.dateKind, m_image.m_date1904));
        return;
    default:
        type = dbText;
        value = Variant(m_image.m_texts[cell.text]);
        return;
    }
}

} // namespace Excel
