#pragma once

#include <QImage>
#include <QPointF>
#include <QString>

// What the sheet report's tests share: a print job's state built up case by case, and the
// printed sheet's geometry read back by pixel.

// The print-job state of a print job with nothing in its layout yet: everything at its start
// value, an upright sheet, offsets 0 and every FieldTable cell of rows 1 to 40 the number 0.
void StartEmptyPrintJob();

// Adds a region to the sheet map as the reader leaves it; its region number.
int AddSheetRegion(const QString& kind, int rowFrom, int colFrom, const QString& characters,
                   const QString& length, const QString& flags = QStringLiteral("00"));

// The centre of the printed bubble of grid column c, row r, in pixels of pixelsPerTwip: at
// (240 c - 384, 240 r + 120) twips from the paper's corner.
QPointF BubbleCentre(int column, int row, double pixelsPerTwip);

bool Dark(const QImage& page, int x, int y);
// The share of dark pixels within radius pixels of centre.
double DarkShare(const QImage& page, const QPointF& centre, double radius);
