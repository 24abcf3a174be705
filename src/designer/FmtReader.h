#pragma once

#include <QByteArrayView>
#include <QString>

// The sheet-map reader. A sheet map (".fmt") is ANSI text: a header line, then one line per
// region up to the first empty line; a line ends with CR LF or a CR alone, every field ends
// with "=". These functions fill Module1::State().SheetMap; none of them fails or reports.

// Reads the sheet map at path. Anything that is not a regular file (a folder, a device, a
// pipe) is taken as a file that cannot be opened, as is a missing one: the map is cleared and
// the header values become 0 and empty text. Only what can still be stored is read: the header
// and at most 500 region lines, of at most MaxFmtReadBytes in all, so a huge file costs no more
// than a small one.
void ReadFmtFile(const QString& path);

// The same read from bytes that a file would hold.
void ReadFmtBytes(QByteArrayView bytes);

// The clearing that an emptied sheet-map path box asks for: the rows, columns and kinds of
// regions 0 to 500. Everything else of the map, the counts included, stays as it was.
void ClearFmtRegions();

// No sheet map comes anywhere near this size: its lines of any length are read whole. A file
// whose used lines run past it is read up to this many bytes as though it ended there, so that
// a file that is no sheet map (one endless line, a disk image) is not read to its end and the
// map never holds more than this.
inline constexpr qsizetype MaxFmtReadBytes = 16 * 1024 * 1024;
