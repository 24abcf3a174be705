#pragma once

#include <QString>
#include <cstdint>
#include <utility>

// A value that holds nothing, a text, a 16-bit integer or a double, and keeps the kind of what
// was last stored in it. Nothing reads as 0 in arithmetic and as empty text.
class Variant {
public:
    enum class Kind { Empty, Text, Integer, Double };

    Variant() = default;
    Variant(const QString& text) : m_kind(Kind::Text), m_text(text) {}
    Variant(QString&& text) : m_kind(Kind::Text), m_text(std::move(text)) {}
    Variant(const char16_t* text) : Variant(QString::fromUtf16(text)) {}
    Variant(const char* utf8) : Variant(QString::fromUtf8(utf8)) {}
    Variant(std::int16_t value) : m_kind(Kind::Integer), m_integer(value) {}
    // A whole number that fits 16 bits is kept as an integer, a larger one as a double.
    Variant(int value);
    Variant(double value) : m_kind(Kind::Double), m_double(value) {}

    Kind kind() const { return m_kind; }
    bool isEmpty() const { return m_kind == Kind::Empty; }
    bool isText() const { return m_kind == Kind::Text; }
    bool isNumber() const { return m_kind == Kind::Integer || m_kind == Kind::Double; }

    // Text: the text itself; numbers in plain decimal form with "." as the decimal point.
    QString toText() const;
    // The text held, without a copy (whose shared count every copy of a QString changes); empty
    // for the other kinds, whose text toText() makes.
    const QString& heldText() const { return m_text; }
    // Numbers as they are; a text by its leading number (0 when it starts with none).
    double toDouble() const;

    void clear() { *this = Variant(); }

    // Same kind and same content; numbers of either kind compare by value.
    bool operator==(const Variant& other) const;

private:
    Kind m_kind = Kind::Empty;
    QString m_text;
    std::int16_t m_integer = 0;
    double m_double = 0.0;
};
