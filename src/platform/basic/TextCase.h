#pragma once

#include <QString>

// Upper case as the operator's Turkish system makes it: "i" becomes "İ" and "ı" becomes "I",
// every other letter takes its usual capital.
QString UCase(const QString& text);

// Equal without regard to letter case, by the same rules as UCase. Every comparison of that
// kind in the program goes through here.
bool SameText(const QString& a, const QString& b);

// text without the blanks (spaces, not tabs) at its ends.
QString TrimBlanks(const QString& text);
