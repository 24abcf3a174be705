/*
 * Turns a stored value into text or a number according to its kind, and compares numeric values
 * through the number conversion.
 */
#include "platform/basic/Variant.h"

#include "platform/basic/Numbers.h"

#include <limits>

// 32767 is kept as an Integer, 32768 as a Double.
Variant::Variant(int value) {
    if (value >= std::numeric_limits<std::int16_t>::min() &&
        value <= std::numeric_limits<std::int16_t>::max()) {
        m_kind = Kind::Integer;
        m_integer = static_cast<std::int16_t>(value);
    } else {
        m_kind = Kind::Double;
        m_double = value;
    }
}

QString Variant::toText() const {
    switch (m_kind) {
    case Kind::Empty:
        return QString();
    case Kind::Text:
        return m_text;
    case Kind::Integer:
        return IntegerToText(m_integer);
    case Kind::Double:
        return NumberToPlainText(m_double);
    }
    return QString();
}

double Variant::toDouble() const {
    switch (m_kind) {
    case Kind::Empty:
        return 0.0;
    case Kind::Text:
        return LeadingNumber(m_text);
    case Kind::Integer:
        return m_integer;
    case Kind::Double:
        return m_double;
    }
    return 0.0;
}

bool Variant::operator==(const Variant& other) const {
    // Integer 5 equals Double 5.0 here, while the text "5" differs from both by its kind.
    if (isNumber() && other.isNumber()) {
        return toDouble() == other.toDouble();
    }
    if (m_kind != other.m_kind) {
        return false;
    }
    // Numbers have returned above, so only two Empty or two Text values get here.
    return m_kind == Kind::Empty || m_text == other.m_text;
}
