#pragma once

#include "platform/basic/Variant.h"
#include "platform/dao/Database.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <memory>

// The program-wide print-job state: what the windows hand to each other and to the sheet
// report. One instance for the whole run, reached through Module1::State(); nothing is saved.
namespace Module1 {

// The sheet-map file as the last read left it, indexed by region number 1..500 (0 is never
// filled by a read).
struct SheetMap {
    static constexpr int MaxRegions = 500;
    template <typename T> using PerRegion = std::array<T, MaxRegions + 1>;

    PerRegion<QString> FmtKind;
    PerRegion<std::int16_t> FmtRowFrom{};
    PerRegion<std::int16_t> FmtRowTo{};
    PerRegion<std::int16_t> FmtColFrom{};
    PerRegion<std::int16_t> FmtColTo{};
    PerRegion<QString> FmtCharacters;
    PerRegion<QString> FmtFlags;
    PerRegion<QString> FmtLength;
    QString FmtHeaderDirection;

    // Kept with the map for the Step 1 drawing.
    std::int16_t FmtRegionCount = 0;
    std::int16_t FmtTimingMarkCount = 0;
};

// What the printer setup dialog hands to the preview.
struct PrintSettings {
    QString PrinterDriverName;
    Variant PrinterDeviceName; // text
    Variant PrinterPort;       // text
    Variant PrintOrientation;  // 16-bit integer: 1 portrait, 2 landscape
    bool PrintCancelled = false;
    std::int16_t PrintFromPage = 0;
    std::int16_t PrintToPage = 0; // 32767: every page
    std::int16_t PrintCopies = 0;
};

struct PrintJobState {
    static constexpr int FieldTableRows = 41;   // rows 0..40; row 0 is never used
    static constexpr int FieldTableColumns = 6; // columns 0..5
    // The last row of FieldTable: text windows first, then the codings.
    static constexpr int LastFieldTableRow = FieldTableRows - 1;

    QString FormTypeCode;
    std::array<std::array<Variant, FieldTableColumns>, FieldTableRows> FieldTable;
    std::int16_t TextWindowCount = 0;
    std::array<Variant, 41> CodingShowsText;

    Variant TopOffsetText; // centimetres as typed, from the stored layout
    Variant LeftOffsetText;
    Variant TopOffsetTwips; // double, added to every coding and closure position
    Variant LeftOffsetTwips;

    // The PictureArea, in twips; set when PictureLeft or PictureTop is not 0.
    std::int16_t PictureLeft = 0;
    std::int16_t PictureTop = 0;
    std::int16_t PictureWidth = 0;
    std::int16_t PictureHeight = 0;
    QString PictureFolder;

    std::int16_t PictureFieldIndex = 0; // FieldNumber of the photo-key field, 0 for none

    // The GroupFilter: an empty GroupField shows every row.
    QString GroupField;
    QString GroupValue;

    Module1::PrintSettings PrintSettings;
    Module1::SheetMap SheetMap;
};

// The layout database, in the program's folder (which is the current folder).
inline const QString LayoutDatabaseName = QStringLiteral("sorvinta.mdb");

// Lengths are typed and stored in centimetres.
inline constexpr double TwipsPerCentimetre = 567;

// The one instance.
PrintJobState& State();

// Back to the start values (for tests; the program never calls it).
void ResetState();

// The print table as the last print job stored it: a connection that began reading the moment
// the job's rows were committed, so that it sees them and not those of a job that another copy
// of the program ran right after. The preview takes it when it opens; nullptr when no job has
// left one or it has been taken.
std::unique_ptr<Dao::Database>& PrintTableView();

// Why the layout database in the current folder cannot be used: what an open of it now meets.
Dao::Failure LayoutDatabaseFailure();

// The operator's words for why the file could not be read or written ("sorvinta.mdb isimli
// dosyaya yazılamıyor"), naming the file as the operator knows it.
QString DatabaseFailureText(const Dao::Failure& failure, const QString& file = LayoutDatabaseName);

// The 40 data fields in their fixed order; a field's FieldNumber is its position + 1.
const QStringList& MasterFieldList();

// The fields a coding can take: all of MasterFieldList but the last, "Barkod".
const QStringList& CodableFields();

// The 1-based position of a name in MasterFieldList, 0 when it is none of them.
int FieldNumber(const QString& name);

// Reads a length typed with a decimal comma: the first comma is the decimal point, full stops
// are dropped. The rewritten text is left in the argument; callers pass a copy.
double ParseLocalNumber(QString& text);

// Shows the folder browser, owned by no window, with the given title: the chosen folder's full
// path, or empty text when the user cancelled.
QString BrowseForFolder(const QString& title);

} // namespace Module1
