#pragma once

#include "platform/report/Report.h"

#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace ReportTest {

// The hand-written template tests/data/report/mini-sheet.json.
std::unique_ptr<Report> LoadMiniSheet();

// Binds rows of (Ad, Numara, Adres).
void Bind(Report& report, const QList<QStringList>& rows);

// A 300-dpi image of the whole A4 page, white before painting.
QImage RenderAt300(Report& report, int pageIndex);

// Twips to pixels at 300 dpi.
constexpr double Px(double twips) {
    return twips * 300.0 / 1440.0;
}
QRect PxRect(double left, double top, double width, double height);

// The smallest rectangle holding every pixel of region darker than mid-grey; empty when none.
QRect DarkBounds(const QImage& image, const QRect& region);
bool IsDark(const QImage& image, int x, int y);

// Runs a program; its standard output, or nothing when it cannot be started or exits with an
// error.
std::optional<QString> Run(const QString& program, const QStringList& arguments);
bool HaveProgram(const QString& program);

// A Code 128 code set B text for a Code 128 font: start, data, check character, stop.
QString Code128B(const QString& data);

} // namespace ReportTest
