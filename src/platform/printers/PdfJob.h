#pragma once

#include "platform/printers/Printers.h"

#include <QString>

namespace Printers {

// Writes pages firstPage..lastPage (0-based, inclusive) as an A4 PDF file, full page, in the
// given orientation (1 portrait, 2 landscape); with repeats above 1 the whole range is written
// that many times, one set after the other. Each page is painted and written before the next is
// painted. False when the file cannot be written.
bool WritePdfJob(const QString& path, const QString& title, int orientation, int firstPage, int lastPage,
                 int repeats, const PagePainter& paint);

} // namespace Printers
