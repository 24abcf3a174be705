#include "rosterprint/PrintJob.h"

#include "rosterprint/PrintTable.h"
#include "rosterprint/RosterImport.h"

#include "platform/basic/Numbers.h"
#include "platform/basic/TextCase.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "shell/LayoutColumns.h"
#include "shell/Module1.h"

#include <QFileInfo>
#include <cstddef>
#include <optional>

namespace {

using Module1::TwipsPerCentimetre;
// Taken off a text window's stored edges (twips) before the report places its field.
constexpr double TextWindowLeftBias = 567;
constexpr double TextWindowTopBias = 710;
constexpr double DefaultFontSize = 10;

constexpr int LastFieldTableRow = Module1::PrintJobState::LastFieldTableRow;

using namespace LayoutColumns;

using FieldTableRow = std::array<Variant, Module1::PrintJobState::FieldTableColumns>;

FieldTableRow& Row(Module1::PrintJobState& state, int row) {
    return state.FieldTable[static_cast<std::size_t>(row)];
}

// A stored length in centimetres, in twips.
double Twips(const Variant& stored) {
    QString text = stored.toText(); // a copy: the parser rewrites its argument
    return Module1::ParseLocalNumber(text) * TwipsPerCentimetre;
}

std::unique_ptr<Dao::Recordset> OpenRowOf(Dao::Database* layoutDb, const QString& table,
                                          const QString& code) {
    auto recordset = layoutDb ? layoutDb->OpenRecordset(table) : nullptr;
    if (!recordset || !SeekCode(*recordset, code)) {
        return nullptr;
    }
    return recordset;
}

void ClearFieldTable(Module1::PrintJobState& state) {
    for (int row = 1; row <= LastFieldTableRow; ++row) {
        for (Variant& cell : Row(state, row)) {
            cell = Variant(0);
        }
    }
}

// The FieldNumber of the field a layout column names, 0 for a name that is none of the fields;
// nothing when the column names no field, which ends its family of rows.
std::optional<int> NamedFieldNumber(Dao::Recordset& sabit, int column) {
    const QString name = TrimBlanks(sabit.Fields(column).Value().toText());
    if (name.isEmpty()) {
        return std::nullopt;
    }
    return Module1::FieldNumber(name);
}

// A name that is none of the fields (a database changed by other means) has no FieldNumber: its
// text window keeps its row, empty, so that the windows after it keep theirs; a coding without a
// field ends the codings, as the sheet's formatting stops at the first row without one.
void FillFieldTable(Dao::Recordset& sabit, Module1::PrintJobState& state) {
    const int textWindowRows = qBound(0, static_cast<int>(state.TextWindowCount), TextWindows);
    // The rows after TextWindowCount belong to the codings. A layout saved with more text windows
    // than Step 1 handed over places no text window there: a coding that did not overwrite it
    // would leave a text window's edge where the sheet reads a region number.
    for (int k = 1; k <= textWindowRows; ++k) {
        const std::optional<int> number = NamedFieldNumber(sabit, WindowFieldColumn(k));
        if (!number) {
            break;
        }
        if (*number == 0) {
            continue;
        }
        FieldTableRow& row = Row(state, k);
        row[0] = Variant(*number);
        row[2] = Variant(Twips(sabit.Fields(WindowLeftColumn(k)).Value()) - TextWindowLeftBias);
        row[3] = Variant(Twips(sabit.Fields(WindowTopColumn(k)).Value()) - TextWindowTopBias);
    }
    for (int k = 1; k <= CodingRows && textWindowRows + k <= LastFieldTableRow; ++k) {
        const std::optional<int> number = NamedFieldNumber(sabit, CodingFieldColumn(k));
        if (!number || *number == 0) {
            break;
        }
        FieldTableRow& row = Row(state, textWindowRows + k);
        row[0] = Variant(*number);
        row[2] = Variant(LeadingNumber(sabit.Fields(CodingRegionColumn(k)).Value().toText()));
        row[3] = Variant(0);
    }
}

// False only when the file refuses the row; a value a column refuses is skipped.
bool SaveColumnMapping(Dao::Recordset& sabit, const PrintJobChoices& choices) {
    if (!sabit.Edit()) {
        return false;
    }
    sabit.Fields(QStringLiteral("Ust")).SetValue(Variant(choices.TopOffset));
    sabit.Fields(QStringLiteral("Sol")).SetValue(Variant(choices.LeftOffset));
    for (int k = 0; k < ColumnMapping::MappedColumns; ++k) {
        const QString& heading = choices.Headings[static_cast<std::size_t>(k)];
        const QString& field = choices.Mapping.TargetField[static_cast<std::size_t>(k)];
        const bool mapped = !heading.isEmpty() && !field.isEmpty();
        sabit.Fields(HeadingMapColumn(k + 1)).SetValue(Variant(mapped ? field : QStringLiteral(" ")));
    }
    if (!sabit.Update()) {
        sabit.CancelUpdate();
        return false;
    }
    return true;
}

// False only when the file refuses the row; without a row (or a table) there is nothing to save.
bool SavePhotoAndBarcodeChoices(Dao::Database* layoutDb, const QString& code, const ColumnMapping& mapping) {
    const auto sabit3 = OpenRowOf(layoutDb, PictureTable, code);
    if (!sabit3) {
        return true;
    }
    if (!sabit3->Edit()) {
        return false;
    }
    sabit3->Fields(QStringLiteral("ResimExc")).SetValue(Variant(mapping.PhotoRosterColumn));
    sabit3->Fields(QStringLiteral("ResimAln")).SetValue(Variant(mapping.PhotoTargetField));
    sabit3->Fields(QStringLiteral("BarkodExc")).SetValue(Variant(mapping.BarcodeRosterColumn));
    sabit3->Fields(QStringLiteral("BarkodAln")).SetValue(Variant(mapping.BarcodeTargetField));
    if (!sabit3->Update()) {
        sabit3->CancelUpdate();
        return false;
    }
    return true;
}

void LoadFlagsAndFontSizes(Dao::Database* layoutDb, const QString& code, Module1::PrintJobState& state) {
    for (int i = 1; i <= ClearedCodingFlags; ++i) {
        state.CodingShowsText[static_cast<std::size_t>(i)] = Variant("0");
    }
    const auto sabit2 = OpenRowOf(layoutDb, FlagTable, code);
    if (!sabit2) {
        return;
    }
    for (int i = 1; i <= TextWindows; ++i) {
        state.CodingShowsText[static_cast<std::size_t>(i)] = sabit2->Fields(FlagColumn(i)).Value();
        const double size = LeadingNumber(sabit2->Fields(FontColumn(i)).Value().toText());
        Row(state, i)[4] = Variant(size == 0 ? DefaultFontSize : size);
    }
}

void SetGroupFilter(const PrintJobChoices& choices, Module1::PrintJobState& state) {
    state.GroupField.clear();
    state.GroupValue.clear();
    if (choices.GroupingColumn < 0 || choices.GroupingColumn >= ColumnMapping::AlignableColumns) {
        return;
    }
    state.GroupField = choices.Mapping.TargetField[static_cast<std::size_t>(choices.GroupingColumn)];
    state.GroupValue = choices.GroupValue;
}

QString StoreFailureMessage(const Dao::Failure& failure) {
    return QStringLiteral("Öğrenci listesi kaydedilemedi: ") + Module1::DatabaseFailureText(failure);
}

} // namespace

std::optional<std::array<QString, ColumnMapping::MappedColumns>> StoredColumnFields(Dao::Recordset* sabit,
                                                                                    const QString& code) {
    if (!sabit || !SeekCode(*sabit, code)) {
        return std::nullopt;
    }
    std::array<QString, ColumnMapping::MappedColumns> fields;
    for (int k = 0; k < ColumnMapping::MappedColumns; ++k) {
        fields[static_cast<std::size_t>(k)] = sabit->Fields(HeadingMapColumn(k + 1)).Value().toText();
    }
    return fields;
}

std::optional<StoredPhotoAndBarcodeChoices> StoredPhotoAndBarcode(Dao::Database* layoutDb,
                                                                  const QString& code) {
    const auto sabit3 = OpenRowOf(layoutDb, PictureTable, code);
    if (!sabit3) {
        return std::nullopt;
    }
    const auto stored = [&sabit3](const char* column) {
        return sabit3->Fields(QString::fromLatin1(column)).Value();
    };
    return StoredPhotoAndBarcodeChoices{stored("ResimExc"), stored("ResimAln"), stored("BarkodExc"),
                                        stored("BarkodAln")};
}

QString MissingRosterMessage(const QString& path) {
    if (path.isEmpty()) {
        return QStringLiteral("Öğrenci listesi seçilmedi");
    }
    if (!QFileInfo(path).isFile()) {
        return path + QStringLiteral(" isimli dosya bulunamadı");
    }
    return path + QStringLiteral(" isimli dosya okunamadı");
}

std::optional<QString> SheetMapRefusal(Dao::Recordset* sabit, const Module1::PrintJobState& state) {
    if (state.SheetMap.FmtRegionCount > 0 || !sabit || !SeekCode(*sabit, state.FormTypeCode)) {
        return std::nullopt;
    }
    bool coded = false;
    for (int k = 1; k <= CodingRows && !coded; ++k) {
        coded = Module1::FieldNumber(TrimBlanks(sabit->Fields(CodingFieldColumn(k)).Value().toText())) != 0;
    }
    if (!coded) {
        return std::nullopt;
    }
    return sabit->Fields(QStringLiteral("FMT")).Value().toText() + QStringLiteral(" isimli dosya bulunamadı");
}

std::optional<QString> PreparePrintJob(Dao::Database* layoutDb, Dao::Recordset* sabit,
                                       Excel::Recordset* roster, std::unique_ptr<Dao::Recordset>& printTable,
                                       const PrintJobChoices& choices, Module1::PrintJobState& state,
                                       Dao::Database* view) {
    printTable.reset();
    if (!layoutDb) {
        return StoreFailureMessage(Module1::LayoutDatabaseFailure());
    }
    if (!layoutDb->BeginTrans()) {
        return StoreFailureMessage(layoutDb->LastFailure());
    }
    const Module1::PrintJobState before = state;
    const auto fail = [&]() -> std::optional<QString> {
        const Dao::Failure failure = layoutDb->LastFailure();
        layoutDb->Rollback();
        printTable.reset();
        state = before;
        return StoreFailureMessage(failure);
    };

    if (!RebuildPrintTable(layoutDb, printTable)) {
        return fail();
    }

    ClearFieldTable(state);
    if (sabit && SeekCode(*sabit, state.FormTypeCode)) {
        FillFieldTable(*sabit, state);
        if (!SaveColumnMapping(*sabit, choices)) {
            return fail();
        }
    }

    state.PictureFieldIndex =
        static_cast<std::int16_t>(Module1::FieldNumber(TrimBlanks(choices.Mapping.PhotoTargetField)));
    if (!SavePhotoAndBarcodeChoices(layoutDb, state.FormTypeCode, choices.Mapping)) {
        return fail();
    }

    if (!ImportRosterRows(roster, layoutDb, printTable.get(), choices.Mapping, state)) {
        return fail();
    }
    if (!layoutDb->CommitTrans()) {
        return fail();
    }
    // Read at once, before another copy of the program can replace the rows.
    if (view && view->BeginSnapshot()) {
        view->TableDefCount();
    }

    state.TopOffsetTwips = Variant(Twips(Variant(choices.TopOffset)));
    state.LeftOffsetTwips = Variant(Twips(Variant(choices.LeftOffset)));

    LoadFlagsAndFontSizes(layoutDb, state.FormTypeCode, state);
    SetGroupFilter(choices, state);
    return std::nullopt;
}
