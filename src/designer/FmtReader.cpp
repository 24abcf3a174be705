#include "designer/FmtReader.h"

#include "platform/basic/AnsiCodePage.h"
#include "platform/basic/Numbers.h"
#include "platform/basic/RegularFile.h"
#include "platform/basic/TextCase.h"
#include "shell/Module1.h"

#include <QFile>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <span>

namespace {

using Module1::SheetMap;

// Gathers the lines that a read uses from bytes arriving in pieces, and says when it wants no
// more: after the first empty region line, after the last region that can be stored, or once
// the used lines outgrow any sheet map. Splitting bytes is safe before decoding: CR, LF and "="
// are never part of a longer character in UTF-8 or in Windows-1254.
class LineCollector {
public:
    // Takes the next bytes of the file; false once nothing more is wanted.
    bool Feed(QByteArrayView bytes) {
        const char* data = bytes.data();
        const qsizetype size = bytes.size();
        qsizetype i = 0;
        while (i < size && !m_done) {
            if (m_afterCr) {
                m_afterCr = false;
                if (data[i] == '\n') {
                    ++i;
                    continue;
                }
            }
            // Look no further than one byte past the budget, so a line without end never
            // grows beyond it.
            const qsizetype room = MaxFmtReadBytes + 1 - m_used.size();
            const qsizetype span = std::min(size - i, room);
            const auto* cr = static_cast<const char*>(std::memchr(data + i, '\r', static_cast<size_t>(span)));
            if (cr != nullptr) {
                m_used.append(data + i, cr - (data + i));
                i = cr - data + 1;
                EndLine();
                m_afterCr = true;
            } else {
                m_used.append(data + i, span);
                i += span;
                if (m_used.size() > MaxFmtReadBytes) {
                    CutLine();
                }
            }
        }
        return !m_done;
    }

    // The used lines, each ended by CR but for an unfinished last one, to be decoded as one
    // text.
    QByteArray Finish() { return std::move(m_used); }

private:
    qsizetype LineLength() const { return m_used.size() - m_lineStart; }

    void EndLine() {
        if (m_linesEnded > 0 && LineLength() == 0) {
            m_done = true; // the first empty region line ends the map
            return;
        }
        m_used.append('\r');
        m_lineStart = m_used.size();
        ++m_linesEnded;
        m_done = m_linesEnded > SheetMap::MaxRegions; // the header and 500 regions: nothing more fits
    }

    // Keeps the used bytes up to the budget, without splitting a UTF-8 character, and reads on
    // no further.
    void CutLine() {
        qsizetype keep = MaxFmtReadBytes - m_lineStart;
        for (int back = 0;
             back < 3 && keep > 0 && (static_cast<unsigned char>(m_used[m_lineStart + keep]) & 0xC0) == 0x80;
             ++back) {
            --keep;
        }
        m_used.truncate(m_lineStart + keep);
        m_done = true;
    }

    QByteArray m_used;
    qsizetype m_lineStart = 0;
    int m_linesEnded = 0;
    bool m_afterCr = false;
    bool m_done = false;
};

// Splits the line into its first fields, each the text before the next "=". A last piece with
// no "=" after it is no field: that entry and all after it keep what they held.
void SplitFields(QStringView line, std::span<QString> fields) {
    qsizetype from = 0;
    for (QString& field : fields) {
        const qsizetype end = line.indexOf(u'=', from);
        if (end < 0) {
            return;
        }
        field = line.sliced(from, end - from).toString();
        from = end + 1;
    }
}

// One character, so a letter outside the 16-bit range is never cut in half.
QString FirstCharacter(const QString& text) {
    if (text.isEmpty()) {
        return {};
    }
    const bool pair = text.size() > 1 && text[0].isHighSurrogate() && text[1].isLowSurrogate();
    return text.left(pair ? 2 : 1);
}

// The number of positions from first to last, each rounded as it is for storing. A count that
// is no finite number (a field of 1E999) cannot be written and leaves the entry alone.
void StoreCount(QString& target, double first, double last) {
    const double count = RoundHalfEven(last) - RoundHalfEven(first) + 1.0;
    if (std::isfinite(count)) {
        target = NumberToPlainText(count);
    }
}

void ClearRegions(SheetMap& map) {
    map.FmtRowFrom.fill(0);
    map.FmtRowTo.fill(0);
    map.FmtColFrom.fill(0);
    map.FmtColTo.fill(0);
    map.FmtKind.fill(QStringLiteral("0"));
}

void StoreRegion(SheetMap& map, int n, const std::array<QString, 8>& field) {
    QStringView rowFromText = field[0];
    if (rowFromText.startsWith(u'/')) {
        rowFromText = rowFromText.sliced(1);
    }
    const double rowFrom = LeadingNumber(rowFromText);
    const double rowTo = LeadingNumber(field[1]);
    const double colFrom = LeadingNumber(field[2]);
    const double colTo = LeadingNumber(field[3]);
    StoreInt16(map.FmtRowFrom[n], rowFrom);
    StoreInt16(map.FmtRowTo[n], rowTo);
    StoreInt16(map.FmtColFrom[n], colFrom);
    StoreInt16(map.FmtColTo[n], colTo);

    const QString kind = UCase(FirstCharacter(field[5]));
    map.FmtKind[n] = kind;
    if (kind == u"D") {
        StoreCount(map.FmtLength[n], colFrom, colTo);
    } else if (kind == u"Y") {
        StoreCount(map.FmtLength[n], rowFrom, rowTo);
    } else if (kind == u"K") {
        map.FmtLength[n] = QStringLiteral("1");
    }

    map.FmtCharacters[n] = field[6];
    map.FmtFlags[n] = field[7];
}

// Everything after the clearing: the header, then the region lines up to the first empty one.
// The text holds the lines to use, each ended by CR.
void StoreText(SheetMap& map, const QString& text) {
    auto lines = QStringView(text).tokenize(u'\r');
    auto line = lines.begin();

    std::array<QString, 4> header;
    if (line != lines.end()) {
        SplitFields(*line, header);
        ++line;
    }
    StoreInt16(map.FmtTimingMarkCount, LeadingNumber(header[0]));
    map.FmtHeaderDirection = header[3];

    // A missing field takes the text of the same field on the line before; the first region
    // line takes its rows and columns from the header.
    std::array<QString, 8> field{header[0], header[1], header[2], header[3]};
    for (; line != lines.end() && map.FmtRegionCount < SheetMap::MaxRegions; ++line) {
        if (line->isEmpty()) {
            break;
        }
        SplitFields(*line, field);
        ++map.FmtRegionCount;
        StoreRegion(map, map.FmtRegionCount, field);
    }
}

// Feeds the file at path into lines; false when it cannot be opened as a regular file.
bool CollectFile(const QString& path, LineCollector& lines) {
    QFile file;
    if (!OpenRegularFile(path, file)) {
        return false;
    }
    QByteArray chunk(64 * 1024, Qt::Uninitialized);
    for (;;) {
        const qint64 got = file.read(chunk.data(), chunk.size());
        if (got <= 0 || !lines.Feed(QByteArrayView(chunk.constData(), got))) {
            break;
        }
    }
    return true;
}

// Editors that save UTF-8 may put a byte-order mark in front of the first line; it is no part
// of the header's first field. Only a mark at the very start is one.
QByteArray WithoutByteOrderMark(QByteArray bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        bytes.remove(0, 3);
    }
    return bytes;
}

void StartRead(SheetMap& map) {
    ClearRegions(map);
    map.FmtRegionCount = 0;
}

} // namespace

void ReadFmtFile(const QString& path) {
    SheetMap& map = Module1::State().SheetMap;
    StartRead(map);
    LineCollector lines;
    // A file that cannot be opened reads like an empty one.
    CollectFile(path, lines);
    StoreText(map, DecodeAnsi(WithoutByteOrderMark(lines.Finish())));
}

void ReadFmtBytes(QByteArrayView bytes) {
    SheetMap& map = Module1::State().SheetMap;
    StartRead(map);
    LineCollector lines;
    lines.Feed(bytes);
    StoreText(map, DecodeAnsi(WithoutByteOrderMark(lines.Finish())));
}

void ClearFmtRegions() {
    ClearRegions(Module1::State().SheetMap);
}
