#include "platform/basic/Numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

namespace {

bool IsSkipped(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\n';
}

bool IsDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

int DigitValue(QChar c, int base) {
    int v = -1;
    if (c >= u'0' && c <= u'9') {
        v = c.unicode() - u'0';
    } else if (c >= u'a' && c <= u'f') {
        v = c.unicode() - u'a' + 10;
    } else if (c >= u'A' && c <= u'F') {
        v = c.unicode() - u'A' + 10;
    }
    return v >= 0 && v < base ? v : -1;
}

// Walks the text and hands out its characters with the skipped blanks left out.
class Reader {
public:
    explicit Reader(QStringView text) : m_text(text) { Skip(); }
    bool AtEnd() const { return m_pos >= m_text.size(); }
    QChar Peek() const { return AtEnd() ? QChar() : m_text[m_pos]; }
    void Next() {
        ++m_pos;
        Skip();
    }

private:
    void Skip() {
        while (m_pos < m_text.size() && IsSkipped(m_text[m_pos])) {
            ++m_pos;
        }
    }
    QStringView m_text;
    qsizetype m_pos = 0;
};

// Whether a number that is out of the range of a double ("123.45e-6" form, not zero) is too
// small rather than too large: the power of ten of its first significant digit tells, and that
// depends on where the digit stands as much as on the exponent ("0.000…1e5", "1000…0e-50").
bool Underflows(const std::string& number) {
    const std::size_t ePos = std::min(number.find('e'), number.size());
    long long exponent = 0;
    if (ePos < number.size()) {
        const char* begin = number.data() + ePos + 1;
        const char* const end = number.data() + number.size();
        const bool negative = *begin == '-';
        if (*begin == '+' || *begin == '-') {
            ++begin;
        }
        if (std::from_chars(begin, end, exponent).ec == std::errc::result_out_of_range) {
            exponent = std::numeric_limits<long long>::max() / 2; // beyond any digit count
        }
        if (negative) {
            exponent = -exponent;
        }
    }
    const std::string_view mantissa(number.data(), ePos);
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    const std::size_t first = mantissa.find_first_of("123456789");
    if (first == std::string_view::npos) {
        return true;
    }
    const auto digitPower =
        first < point ? static_cast<long long>(point - first - 1) : -static_cast<long long>(first - point);
    return digitPower + exponent < 0;
}

} // namespace

double LeadingNumber(QStringView text) {
    Reader r(text);
    bool negative = false;
    if (r.Peek() == u'+' || r.Peek() == u'-') {
        negative = r.Peek() == u'-';
        r.Next();
    }

    if (r.Peek() == u'&') {
        r.Next();
        int base = 0;
        if (r.Peek() == u'H' || r.Peek() == u'h') {
            base = 16;
        } else if (r.Peek() == u'O' || r.Peek() == u'o') {
            base = 8;
        } else {
            return 0.0;
        }
        r.Next();
        double value = 0.0;
        for (int d; !r.AtEnd() && (d = DigitValue(r.Peek(), base)) >= 0; r.Next()) {
            value = value * base + d;
        }
        return negative ? -value : value;
    }

    std::string number;
    bool seenPoint = false;
    bool seenDigit = false;
    for (; !r.AtEnd(); r.Next()) {
        const QChar c = r.Peek();
        if (IsDigit(c)) {
            number += static_cast<char>(c.unicode());
            seenDigit = true;
        } else if (c == u'.' && !seenPoint) {
            number += '.';
            seenPoint = true;
        } else {
            break;
        }
    }
    if (!seenDigit) {
        return 0.0;
    }

    const QChar e = r.Peek();
    if (e == u'E' || e == u'e' || e == u'D' || e == u'd') {
        std::string exponent = "e";
        r.Next();
        if (r.Peek() == u'+' || r.Peek() == u'-') {
            exponent += static_cast<char>(r.Peek().unicode());
            r.Next();
        }
        bool exponentDigit = false;
        for (; !r.AtEnd() && IsDigit(r.Peek()); r.Next()) {
            exponent += static_cast<char>(r.Peek().unicode());
            exponentDigit = true;
        }
        if (exponentDigit) {
            number += exponent;
        }
    }

    double value = 0.0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        // from_chars leaves the value alone out of range: an enormous number means infinity,
        // a tiny one zero.
        value = Underflows(number) ? 0.0 : std::numeric_limits<double>::infinity();
    }
    if (value == 0.0) {
        return 0.0; // never a negative zero
    }
    return negative ? -value : value;
}

double RoundHalfEven(double value) {
    // nearbyint follows the current rounding mode, which is round-to-nearest-even unless
    // someone changed it; do it by hand so the result never depends on that.
    const double floor = std::floor(value);
    const double diff = value - floor;
    if (diff < 0.5) {
        return floor;
    }
    if (diff > 0.5) {
        return floor + 1.0;
    }
    return std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
}

bool StoreInt16(std::int16_t& target, double value) {
    if (!std::isfinite(value)) {
        return false;
    }
    const double rounded = RoundHalfEven(value);
    if (rounded < std::numeric_limits<std::int16_t>::min() ||
        rounded > std::numeric_limits<std::int16_t>::max()) {
        return false;
    }
    target = static_cast<std::int16_t>(rounded);
    return true;
}

QString IntegerToText(long long value) {
    // Written as QString::number writes it, without the locale machinery behind it: a roster
    // converts most of its cells this way.
    char buffer[std::numeric_limits<long long>::digits10 + 3];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    QString text(result.ptr - buffer, Qt::Uninitialized);
    std::copy(buffer, result.ptr, text.begin());
    return text;
}

QString NumberToPlainText(double value) {
    if (!std::isfinite(value)) {
        return QString::number(value);
    }
    if (value == std::trunc(value) && std::fabs(value) < 1e18) {
        return IntegerToText(static_cast<long long>(value));
    }
    // Shortest text that reads back as the same double, then written out without an exponent.
    // Written out, the largest double has 309 digits and the smallest 324 places after the point.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}
