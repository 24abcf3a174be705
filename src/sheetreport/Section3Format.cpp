#include "sheetreport/Section3Format.h"

#include "platform/basic/AnsiCodePage.h"
#include "platform/basic/Numbers.h"
#include "platform/basic/TextCase.h"
#include "platform/report/Picture.h"
#include "platform/report/Report.h"
#include "sheetreport/CevapKagit2Template.h"
#include "sheetreport/SheetCells.h"
#include "shell/BarcodeCodes.h"
#include "shell/Module1.h"

#include <QDir>
#include <algorithm>
#include <optional>

namespace {

using SheetCells::GridPitch;
using SheetCells::LastFieldTableRow;
using SheetCells::WholeNumber;

// Twips. A mark's circle sits 500 left of and 75 above its cell position, a written character
// 450 (550 on a turned sheet) left of it.
constexpr double MarkLeftBias = 500;
constexpr double MarkTopBias = 75;
constexpr double UprightCharLeftBias = 450;
constexpr double TurnedCharLeftBias = 550;
// A box starting this far right would run off the printable width of the sheet.
constexpr double RightLimit = 11158;
// A turned sheet puts every coding at the opposite place of the page.
constexpr double MirrorWidth = 10760;
constexpr double MirrorHeight = 14566;
constexpr double BoxWidth = 240;
constexpr double ClosureLeftBias = 590;
constexpr double ClosureTopBias = 300;

// The template's pools: marks Text166..Text390, written-character boxes Text50..Text119.
constexpr int FirstMark = 166;
constexpr int MarkPoolSize = 225;
constexpr int FirstBox = 50;
constexpr int BoxPoolSize = 70;
// The reset never looks past this position of the section.
constexpr int ResetScanEnd = 380;

constexpr int FirstLessonClosureField = 19; // "Ders1k"
constexpr int LastLessonClosureField = 22;  // "Ders4k"
constexpr int FirstClosureField = 34;       // "Kapama 1"
constexpr int LastClosureField = 39;        // "Kapama 6"
// "Ders1k" closes the region of "Kapama 1", and so on.
constexpr int LessonToClosureField = FirstClosureField - FirstLessonClosureField;

// The barcode text's start character, in front of the photo key when the photo field holds one.
constexpr int BarcodeStartCode = Barcode::StartCode;

const QString ClosureBitmap = QStringLiteral("bualani.bmp");

enum class Marking { Standard, Lesson };

// Where one position of a coding puts its mark and its box.
struct Place {
    double markLeft;
    double markTop;
    double boxLeft;
    double boxTop;
};

struct Region {
    QString kind;
    double column; // FmtColFrom
    double row;    // FmtRowFrom
    double length; // FmtLength: character positions
    QString characters;
    bool reversed; // the option of reading a "Y" region bottom-up
};

// What one call works with: the state as it stands now and the two pool counters.
struct Sheet {
    Report& report;
    ReportSection& detail;
    const Module1::PrintJobState& state;
    bool upright;
    double charLeftBias;
    double left; // LeftOffsetTwips
    double top;  // TopOffsetTwips
    int marksTaken = 0;
    int boxesTaken = 0;
};

int FieldAt(const Module1::PrintJobState& state, int row) {
    if (row < 1 || row > LastFieldTableRow) {
        return 0;
    }
    return WholeNumber(state.FieldTable[row][0]);
}

// The region of a coding row, when it names one of the current sheet map.
std::optional<int> RegionAt(const Module1::PrintJobState& state, int row) {
    const int k = WholeNumber(state.FieldTable[row][2]);
    const int regions = std::min<int>(state.SheetMap.FmtRegionCount, Module1::SheetMap::MaxRegions);
    if (k < 1 || k > regions) {
        return std::nullopt;
    }
    return k;
}

QString FieldValue(const Report& report, const ReportSection& detail, int field) {
    const ReportObject* object = detail.Object(QStringLiteral("Field%1").arg(field));
    return object ? report.Value(*object) : QString();
}

ReportObject* PoolObject(const ReportSection& detail, int first, int size, int index) {
    if (index >= size) {
        return nullptr; // past the pool: nothing outside it may stand in for a mark or a box
    }
    return detail.Object(QStringLiteral("Text%1").arg(first + index));
}

// Hides every mark and every written-character box of the pools and reads the photo key on the
// way. The report object lives across print jobs, so a box that an earlier layout filled and
// showed would otherwise print its old character on every sheet of a layout that takes fewer
// boxes; the walk shows again each box that this sheet takes.
QString ResetSheet(const Sheet& sheet) {
    const QString photoField = QStringLiteral("Field%1").arg(sheet.state.PictureFieldIndex);
    QString photoKey;
    const int last = std::min(sheet.detail.ObjectCount(), ResetScanEnd);
    for (int position = 1; position <= last; ++position) {
        ReportObject* object = sheet.detail.Object(position);
        const QString& name = object->Name();
        if (name.startsWith(u"Text")) {
            const double number = LeadingNumber(QStringView(name).mid(4));
            if (number >= FirstMark || (number >= FirstBox && number < FirstBox + BoxPoolSize)) {
                object->SetSuppress(true);
            }
        }
        if (name == photoField) {
            photoKey = sheet.report.Value(*object);
        }
    }
    // A barcode text: drop its start character and its check and stop characters.
    if (photoKey.size() >= 3 && Windows1254Code(photoKey[0]) == BarcodeStartCode) {
        photoKey = photoKey.mid(1, photoKey.size() - 3);
    }
    return photoKey;
}

void HideClosures(const Sheet& sheet) {
    for (int field = FirstClosureField; field <= LastClosureField; ++field) {
        if (ReportObject* picture = sheet.detail.Object(CevapKagit2Template::ClosurePictureName(field))) {
            picture->SetSuppress(true);
        }
    }
}

void ShowClosure(Sheet& sheet, int closureField, double x, double y) {
    ReportObject* picture = sheet.detail.Object(CevapKagit2Template::ClosurePictureName(closureField));
    if (picture == nullptr) {
        return;
    }
    // The report hands back the very picture it loaded before while the file is unchanged, so a
    // PDF of many closed sheets stores the bitmap once. A bitmap that cannot be loaded leaves the
    // picture the object holds.
    if (const std::optional<Picture> bitmap = sheet.report.LoadPicture(ClosureBitmap)) {
        picture->SetPicture(*bitmap);
    }
    picture->SetSuppress(false);
    if (sheet.upright) {
        picture->SetLeft(RoundHalfEven(x));
        picture->SetTop(RoundHalfEven(y));
    } else {
        picture->SetLeft(RoundHalfEven(MirrorWidth - x));
        picture->SetTop(RoundHalfEven(MirrorHeight - y));
    }
}

void ClosureStep(Sheet& sheet, int field, int row, const QString& value) {
    const Module1::SheetMap& map = sheet.state.SheetMap;
    if (field >= FirstClosureField && field <= LastClosureField && value == u"1") {
        if (const std::optional<int> k = RegionAt(sheet.state, row)) {
            ShowClosure(sheet, field, sheet.left + GridPitch * map.FmtColFrom[*k] - ClosureLeftBias,
                        sheet.top + GridPitch * map.FmtRowFrom[*k] + ClosureTopBias);
        }
        return;
    }
    if (field >= FirstLessonClosureField && field <= LastLessonClosureField && value == u"0") {
        const int closureField = field + LessonToClosureField;
        for (int other = sheet.state.TextWindowCount + 1; other <= LastFieldTableRow; ++other) {
            const int otherField = FieldAt(sheet.state, other);
            if (otherField == 0) {
                return;
            }
            if (otherField == closureField) {
                if (const std::optional<int> k = RegionAt(sheet.state, other)) {
                    ShowClosure(sheet, closureField,
                                sheet.left + GridPitch * map.FmtColFrom[*k] - sheet.charLeftBias,
                                sheet.top + GridPitch * map.FmtRowFrom[*k]);
                }
                return;
            }
        }
    }
}

// The place of position j whose character is bubble p of the region (p is 0 for a character
// without a bubble: only the box of a "D" region can be placed then). Nothing for a region of
// another kind, which has no place on the page.
//
// The terms are kept short so that each formula reads on one line; all lengths are in twips.
// A turned sheet measures every place back from the far corner (W - x, H - y), so its formulas
// mostly count the columns and rows from the region's other end (N - j, Lc - p).
std::optional<Place> PlaceOf(const Sheet& sheet, const Region& r, Marking marking, int j, int p) {
    const double L = sheet.left;           // the sheet's left offset: where grid column 0 stands
    const double T0 = sheet.top;           // the sheet's top offset: where grid row 0 stands
    const double B = sheet.charLeftBias;   // how far left of its cell a written character's box starts
    const double C = r.column;             // the region's first grid column
    const double R = r.row;                // the region's first grid row
    const double N = r.length;             // the region's number of character positions
    const double Lc = r.characters.size(); // the number of characters (bubbles) a position offers
    const double W = MirrorWidth;          // the page's width, mirrored across on a turned sheet
    const double H = MirrorHeight;         // the page's height, mirrored across on a turned sheet
    const double g = GridPitch;            // the grid's pitch: one column or row
    const double mb = MarkLeftBias;        // how far left of its cell a mark's circle starts
    const double tb = MarkTopBias;         // how far above its cell a mark's circle (and box) starts
    const bool lesson = marking == Marking::Lesson;

    if (r.kind == u"D") {
        if (sheet.upright) {
            return Place{L + g * (C + j) - mb, T0 + g * (R + p + 1) - tb, L + g * (C + j) - B,
                         std::max(0.0, T0 + g * (R + 1) - tb)};
        }
        if (lesson) {
            return Place{W - (L + g * (C + N - j) - mb), H - (T0 + g * (R + Lc - p + 1) - tb),
                         W - (L + g * (C + N - j) - B), H - std::max(0.0, T0 + g * (R + 1) - tb)};
        }
        return Place{W - (L + g * (C + N - j) - mb), H - (T0 + g * (R + Lc - p - 1) - tb),
                     W - (L + g * (C + N - j) - B), std::max(0.0, H - (T0 + g * (R + Lc - 1) - tb))};
    }
    if (r.kind == u"Y") {
        if (sheet.upright) {
            const double markRow = !lesson && r.reversed ? R + N - j + 1 : R + j + 1;
            return Place{L + g * (C + p) - mb, T0 + g * markRow - tb, L + g * (C + p) - B,
                         std::max(0.0, T0 + g * (R + j + 1) - tb)};
        }
        if (lesson) {
            return Place{W - (L + g * (C + p) - mb), H - (T0 + g * (R + j + 1) - tb),
                         W - (L + g * (C + p) - B), H - std::max(0.0, T0 + g * (R + j + 1) - tb)};
        }
        return Place{W - (L + g * (C + Lc - p) - mb), H - (T0 + g * (R + N - j - 1) - tb),
                     W - (L + g * (C + Lc - p) - B), std::max(0.0, H - (T0 + g * (R + N - j + 1) - tb))};
    }
    return std::nullopt;
}

void MarkCoding(Sheet& sheet, int codingNumber, int k, Marking marking, const QString& value) {
    const Module1::SheetMap& map = sheet.state.SheetMap;
    const QString& flags = map.FmtFlags[k];
    const Region region{map.FmtKind[k],
                        double(map.FmtColFrom[k]),
                        double(map.FmtRowFrom[k]),
                        LeadingNumber(map.FmtLength[k]),
                        map.FmtCharacters[k],
                        flags.size() >= 2 && flags[1] == u'1'};
    const bool showsText = sheet.state.CodingShowsText[codingNumber].toText() == u"1";
    const bool rightLimited = marking == Marking::Standard && region.kind == u"D" && sheet.upright;

    for (int j = 1; j <= region.length; ++j) {
        if (j > value.size() && sheet.boxesTaken >= BoxPoolSize) {
            break; // nothing left that a further position could take
        }
        ReportObject* box = PoolObject(sheet.detail, FirstBox, BoxPoolSize, sheet.boxesTaken++);
        const QString ch = UCase(value.mid(j - 1, 1));
        if (box) {
            box->SetText(ch);
        }
        int p = 0;
        if (!ch.isEmpty() && ch != u" ") {
            p = int(region.characters.indexOf(ch)) + 1;
        }
        ReportObject* mark = nullptr;
        if (p > 0) {
            mark = PoolObject(sheet.detail, FirstMark, MarkPoolSize, sheet.marksTaken++);
        }

        bool boxPlaced = false;
        if (const std::optional<Place> place = PlaceOf(sheet, region, marking, j, p)) {
            if (rightLimited && place->boxLeft >= RightLimit) {
                // Off the sheet: the mark stays hidden though taken, the box hidden.
                if (box) {
                    box->SetTop(place->boxTop);
                }
            } else {
                if (mark) {
                    mark->SetSuppress(false);
                    mark->SetLeft(place->markLeft);
                    mark->SetTop(place->markTop);
                }
                // A "D" region's box stands over its column whatever the character; a "Y"
                // region's box stands beside the bubble, so without one it has no place.
                if (box && (p > 0 || region.kind == u"D")) {
                    box->SetLeft(place->boxLeft);
                    box->SetTop(place->boxTop);
                    boxPlaced = true;
                }
            }
        }
        if (box) {
            if (boxPlaced && showsText) {
                box->SetSuppress(false);
                box->SetWidth(BoxWidth);
            } else {
                box->SetSuppress(true);
            }
        }
    }
}

// A key naming a file outside the photo folder loads nothing.
std::optional<QString> PhotoPath(const QString& folder, const QString& key) {
    if (key.isEmpty() || key.contains(u'/') || key.contains(u'\\') || key.contains(u"..")) {
        return std::nullopt;
    }
    const QChar separator = QDir::separator();
    const bool ends = folder.endsWith(separator) || folder.endsWith(u'/');
    return folder + (ends ? QString() : QString(separator)) + key + QStringLiteral(".jpg");
}

void PhotographStep(const Sheet& sheet, const QString& photoKey) {
    ReportObject* frame = sheet.detail.Object(QStringLiteral("Picture8"));
    if (frame == nullptr) {
        return;
    }
    if (sheet.state.PictureFieldIndex == 0) {
        frame->SetSuppress(true);
        return;
    }
    // Loaded past the report's picture store: photos differ from sheet to sheet and would only
    // push the closure bitmap out of it. A photo that cannot be had leaves the frame empty, never
    // with the pupil before's photograph.
    std::optional<Picture> photo;
    if (const std::optional<QString> path = PhotoPath(sheet.state.PictureFolder, photoKey)) {
        photo = Picture::Load(*path);
    }
    frame->SetPicture(photo.value_or(Picture()));
}

} // namespace

void Section3_Format(Report& report) {
    ReportSection* detail = report.Section(QStringLiteral("D"));
    if (detail == nullptr) {
        return;
    }
    const Module1::PrintJobState& state = Module1::State();
    const bool upright = state.SheetMap.FmtHeaderDirection == u"D";
    Sheet sheet{report,
                *detail,
                state,
                upright,
                upright ? UprightCharLeftBias : TurnedCharLeftBias,
                state.LeftOffsetTwips.toDouble(),
                state.TopOffsetTwips.toDouble()};

    const QString photoKey = ResetSheet(sheet);
    HideClosures(sheet);

    for (int row = std::max(state.TextWindowCount + 1, 1); row <= LastFieldTableRow; ++row) {
        const int field = FieldAt(state, row);
        if (field == 0) {
            break;
        }
        const QString value = FieldValue(report, *detail, field);
        ClosureStep(sheet, field, row, value);
        if (field >= FirstClosureField) {
            continue;
        }
        const std::optional<int> k = RegionAt(state, row);
        if (!k) {
            continue;
        }
        const Marking marking = field >= FirstLessonClosureField && field <= LastLessonClosureField
                                    ? Marking::Lesson
                                    : Marking::Standard;
        MarkCoding(sheet, row - state.TextWindowCount, *k, marking, value);
    }

    PhotographStep(sheet, photoKey);
}
