#pragma once

#include <QByteArray>
#include <QString>

// Text files of the operator's "ANSI code page": bytes that are valid UTF-8 are read as UTF-8,
// anything else as Windows-1254, the Turkish code page.
QString DecodeAnsi(const QByteArray& bytes);

// Windows-1254 decoding of every byte, whatever the bytes are.
QString DecodeWindows1254(const QByteArray& bytes);

// The Windows-1254 code (0..255) of a character, or -1 when the code page has none for it.
int Windows1254Code(QChar c);

// The character of a Windows-1254 code (0..255).
QChar Windows1254Char(int code);
