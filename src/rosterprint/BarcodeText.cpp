#include "rosterprint/BarcodeText.h"

#include "platform/basic/AnsiCodePage.h"
#include "shell/BarcodeCodes.h"

#include <QLocale>

namespace {

constexpr int StartB = 104;
using Barcode::StartCode;
using Barcode::StopCode;
constexpr int CheckModulus = 103;
// The code a character gets when it is written into a single-byte code page that lacks it.
constexpr int UnmappedCode = '?';

QString BarcodeData(const Variant& cell) {
    if (!cell.isNumber()) {
        return cell.toText();
    }
    QString text = cell.toText();
    // Most numbers are whole (identity and pupil numbers): no point, so no locale to ask.
    if (!text.contains(u'.')) {
        return text;
    }
    const QString separator = QLocale().decimalPoint();
    if (separator != QStringLiteral(".")) {
        text.replace(u'.', separator);
    }
    return text;
}

// The character of a Code 128 symbol value 0..102 in the font mapping: 32 up for 0..94, 100 up
// for 95 and above (as the start and stop characters).
QChar SymbolCharacter(int value) {
    return Windows1254Char(value <= 94 ? value + 32 : value + 100);
}

} // namespace

QString BuildBarcodeText(const Variant& cell) {
    const QString data = BarcodeData(cell);

    // Reduced as it goes, so that no length of text can overflow; control characters carry
    // negative weights, hence the non-negative remainder at the end.
    long long sum = StartB;
    long long position = 1;
    for (const QChar c : data) {
        int code = Windows1254Code(c);
        if (code < 0) {
            code = UnmappedCode;
        }
        sum = (sum + position * (code - 32)) % CheckModulus;
        ++position;
    }
    const int check = static_cast<int>((sum % CheckModulus + CheckModulus) % CheckModulus);

    QString text;
    text.reserve(data.size() + 3);
    text += Windows1254Char(StartCode);
    text += data;
    text += SymbolCharacter(check);
    text += Windows1254Char(StopCode);
    return text;
}
