#pragma once

#include <QFile>
#include <QString>

// Opens the file at path for reading, unbuffered, only when it is a regular file. The descriptor
// is opened without blocking, so that a FIFO without a writer or a device named like a data file
// does not hold up the window, and is then turned away by its type. False, with file left
// unopened, for anything else or a file that cannot be opened.
bool OpenRegularFile(const QString& path, QFile& file);
