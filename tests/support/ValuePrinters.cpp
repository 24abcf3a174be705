/*
 * Quotes every value except an empty Variant, whose bare marker no text can imitate.
 */
#include "ValuePrinters.h"

void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

void PrintTo(const Variant& value, std::ostream* out) {
    *out << (value.isEmpty() ? "<nothing>" : '"' + value.toText().toStdString() + '"');
}
