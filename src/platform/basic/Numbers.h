#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>

// The number a text begins with. Blanks, tabs and line feeds are skipped wherever they stand;
// then an optional sign, digits with at most one "." as decimal point and an optional exponent
// (E or D in either case, optional sign, digits); or "&H" with hexadecimal digits, "&O" with
// octal digits, for a whole number. Reading stops at the first character that cannot continue
// the number; a text that starts with none gives 0. Never fails.
double LeadingNumber(QStringView text);

// Rounds to the nearest whole number, a half to the even neighbour (2.5 -> 2, 3.5 -> 4).
double RoundHalfEven(double value);

// Stores value, rounded half to even, into a 16-bit target. A value outside -32768..32767
// (or not a number) is not stored: the target keeps what it held and the result is false.
bool StoreInt16(std::int16_t& target, double value);

// A number in plain decimal form: no exponent, no thousands separators, "." as the decimal
// point, no trailing zeros ("12345", "12345678901", "2.5", "-0.75").
QString NumberToPlainText(double value);
// A whole number in decimal, "-" in front when negative.
QString IntegerToText(long long value);
