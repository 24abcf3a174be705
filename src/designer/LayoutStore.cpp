#include "designer/LayoutStore.h"

#include "designer/FormTypeLookup.h"
#include "platform/basic/Numbers.h"
#include "platform/basic/TextCase.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "shell/LayoutColumns.h"
#include "shell/Module1.h"

namespace {

using namespace LayoutColumns;
using Module1::TwipsPerCentimetre;

// Sets a 16-bit PictureArea length from centimetres as typed; a length beyond 16 bits of twips
// leaves the variable as it was.
void StoreLength(std::int16_t& target, QString text) { // a copy: the parser rewrites its argument
    StoreInt16(target, Module1::ParseLocalNumber(text) * TwipsPerCentimetre);
}

void ComputePictureArea(const LayoutValues::Picture& photo) {
    auto& state = Module1::State();
    StoreLength(state.PictureLeft, photo.Left);
    StoreLength(state.PictureTop, photo.Top);
    StoreLength(state.PictureWidth, photo.Width);
    StoreLength(state.PictureHeight, photo.Height);
    state.PictureFolder = photo.Folder;
}

// Replaces a held recordset only by one that opened: a failed open leaves the previous one.
void Reopen(std::unique_ptr<Dao::Recordset>& held, Dao::Database* database, const QString& table) {
    if (!database) {
        return;
    }
    if (auto opened = database->OpenRecordset(table)) {
        held = std::move(opened);
    }
}

std::unique_ptr<Dao::Recordset> Open(Dao::Database* database, const QString& table) {
    return database ? database->OpenRecordset(table) : nullptr;
}

// A Null column reads as empty text, as a column never written.
QString Stored(Dao::Recordset& table, int position) {
    return table.Fields(position).Value().toText();
}
QString Stored(Dao::Recordset& table, const char* name) {
    return table.Fields(QString::fromLatin1(name)).Value().toText();
}

void LoadLayoutRow(const LayoutConnection& tables, const QString& code, LayoutValues& values) {
    auto& state = Module1::State();
    Reopen(tables.Layouts, tables.Connection.get(), LayoutTable);
    state.TopOffsetText = Variant(QString());
    state.LeftOffsetText = Variant(QString());
    Dao::Recordset* sabit = tables.Layouts.get();
    if (!sabit || !SeekCode(*sabit, code)) {
        return;
    }
    for (int k = 1; k <= TextWindows; ++k) {
        LayoutValues::TextWindow& window = values.TextWindows[static_cast<std::size_t>(k - 1)];
        window.Field = Stored(*sabit, WindowFieldColumn(k));
        window.Left = Stored(*sabit, WindowLeftColumn(k));
        window.Top = Stored(*sabit, WindowTopColumn(k));
    }
    for (int k = 1; k <= CodingRows; ++k) {
        LayoutValues::Coding& coding = values.Codings[static_cast<std::size_t>(k - 1)];
        coding.Field = Stored(*sabit, CodingFieldColumn(k));
        coding.Region = Stored(*sabit, CodingRegionColumn(k));
        coding.Hidden = Stored(*sabit, CodingHiddenColumn(k));
    }
    state.TopOffsetText = Variant(Stored(*sabit, "Ust"));
    state.LeftOffsetText = Variant(Stored(*sabit, "Sol"));
    values.FmtPath = Stored(*sabit, "FMT");
}

bool LoadFlagsAndFontSizes(Dao::Database* connection, const QString& code, LayoutValues& values) {
    const auto sabit2 = Open(connection, FlagTable);
    if (!sabit2 || !SeekCode(*sabit2, code)) {
        return false;
    }
    for (int k = 1; k <= TextWindows; ++k) {
        if (k <= CodingRows) {
            // Only "1" ticks the box; a Null leaves it as unticked as any other flag.
            const Variant flag = sabit2->Fields(FlagColumn(k)).Value();
            values.Codings[static_cast<std::size_t>(k - 1)].ShowsText =
                !flag.isEmpty() && flag.toDouble() == 1;
        }
        const double size = sabit2->Fields(FontColumn(k)).Value().toDouble();
        values.TextWindows[static_cast<std::size_t>(k - 1)].FontSize =
            size == 0 ? QStringLiteral("10") : NumberToPlainText(size);
    }
    return true;
}

bool LoadPictureArea(Dao::Database* connection, const QString& code, LayoutValues& values) {
    auto& state = Module1::State();
    state.PictureLeft = 0;
    state.PictureTop = 0;
    state.PictureWidth = 0;
    state.PictureHeight = 0;
    state.PictureFolder.clear();
    const auto sabit3 = Open(connection, PictureTable);
    if (!sabit3 || !SeekCode(*sabit3, code)) {
        return false;
    }
    values.Photo.Folder = Stored(*sabit3, "ResimKlasor");
    values.Photo.Left = Stored(*sabit3, "ResimSol");
    values.Photo.Top = Stored(*sabit3, "ResimUst");
    values.Photo.Width = Stored(*sabit3, "ResimGen");
    values.Photo.Height = Stored(*sabit3, "ResimYuk");
    ComputePictureArea(values.Photo);
    return true;
}

void SetColumn(Dao::Recordset& table, int position, const QString& value) {
    table.Fields(position).SetValue(Variant(value));
}
void SetColumn(Dao::Recordset& table, const char* name, const QString& value) {
    table.Fields(QString::fromLatin1(name)).SetValue(Variant(value));
}

void WriteLayoutColumns(const LayoutValues& values, Dao::Recordset& sabit) {
    for (int k = 1; k <= TextWindows; ++k) {
        const LayoutValues::TextWindow& window = values.TextWindows[static_cast<std::size_t>(k - 1)];
        SetColumn(sabit, WindowFieldColumn(k), window.Field);
        SetColumn(sabit, WindowLeftColumn(k), window.Left);
        SetColumn(sabit, WindowTopColumn(k), window.Top);
    }
    for (int k = 1; k <= CodingRows; ++k) {
        const LayoutValues::Coding& coding = values.Codings[static_cast<std::size_t>(k - 1)];
        SetColumn(sabit, CodingFieldColumn(k), coding.Field);
        SetColumn(sabit, CodingRegionColumn(k), coding.Region);
        SetColumn(sabit, CodingHiddenColumn(k), coding.Hidden);
    }
    SetColumn(sabit, "FMT", values.FmtPath);
}

void WriteFlagAndFontColumns(const LayoutValues& values, Dao::Recordset& sabit2) {
    for (int k = 1; k <= TextWindows; ++k) {
        // The rows past the codings have no box, so no tick.
        const bool ticked = k <= CodingRows && values.Codings[static_cast<std::size_t>(k - 1)].ShowsText;
        SetColumn(sabit2, FlagColumn(k), ticked ? QStringLiteral("1") : QStringLiteral("0"));
        SetColumn(
            sabit2, FontColumn(k),
            NumberToPlainText(LeadingNumber(values.TextWindows[static_cast<std::size_t>(k - 1)].FontSize)));
    }
}

void WritePictureColumns(const LayoutValues& values, Dao::Recordset& sabit3) {
    SetColumn(sabit3, "ResimKlasor", values.Photo.Folder);
    SetColumn(sabit3, "ResimSol", values.Photo.Left);
    SetColumn(sabit3, "ResimUst", values.Photo.Top);
    SetColumn(sabit3, "ResimGen", values.Photo.Width);
    SetColumn(sabit3, "ResimYuk", values.Photo.Height);
}

enum class Registration { NotNeeded, Added, Failed };

// Adds the form type to Kod_001 when its name is not registered yet, through the window's
// form-type recordset. Failed when the look-up or the store fails; the row is then not added.
Registration AddFormTypeRow(Dao::Recordset* formTypes, const QString& name, const QString& code) {
    const auto registered = LookUpCodeByName(FormTypeTable, name);
    if (!registered) {
        return Registration::Failed;
    }
    if (!registered->isEmpty()) {
        return Registration::NotNeeded;
    }
    if (!formTypes || !formTypes->AddNew()) {
        return Registration::Failed;
    }
    if (!formTypes->Fields(CodeColumn).SetValue(Variant(code)) ||
        !formTypes->Fields(NameColumn).SetValue(Variant(UCase(name))) || !formTypes->Update()) {
        formTypes->CancelUpdate();
        return Registration::Failed;
    }
    return Registration::Added;
}

// Runs the writes of a save in one transaction of the window's connection, taken at once. A
// value a column refuses or a table that is not there skips its write, as ever; a write that the
// file refuses rolls every one of them back. The failure, when there is one.
std::optional<Dao::Failure> InOneTransaction(Dao::Database* db,
                                             const std::function<bool(Dao::Database&)>& writes) {
    if (!db || !db->IsOpen()) {
        return Module1::LayoutDatabaseFailure();
    }
    if (!db->BeginTrans()) {
        return db->LastFailure();
    }
    const bool written = writes(*db);
    const bool refused = db->LastFailure().kind != Dao::FailureKind::None;
    if (!written || refused || !db->CommitTrans()) {
        Dao::Failure failure = db->LastFailure();
        if (failure.kind == Dao::FailureKind::None) {
            failure = Dao::Failure{Dao::FailureKind::Other, QString()};
        }
        db->Rollback();
        return failure;
    }
    return std::nullopt;
}

LayoutSaveOutcome Outcome(const std::optional<Dao::Failure>& failure, Registration registration) {
    LayoutSaveOutcome outcome;
    if (failure) {
        outcome.Failure = QStringLiteral("Yerleşim kaydedilemedi: ") + Module1::DatabaseFailureText(*failure);
    } else {
        outcome.FormTypeAdded = registration == Registration::Added;
    }
    return outcome;
}

} // namespace

QString CodeForFormTypeName(Dao::Recordset* formTypes, const QString& name) {
    double lastCode = 0;
    if (formTypes && formTypes->RecordCount() > 0) {
        formTypes->SetIndex(CodeIndex);
        // A failed step ends the walk, so an unreadable table cannot keep it going.
        for (bool row = formTypes->MoveFirst(); row && !formTypes->Eof(); row = formTypes->MoveNext()) {
            const Variant rowName = formTypes->Fields(NameColumn).Value();
            const Variant rowCode = formTypes->Fields(CodeColumn).Value();
            if (!rowName.isEmpty() && SameText(rowName.toText(), name)) {
                if (!rowCode.toText().isEmpty()) {
                    return rowCode.toText();
                }
                break;
            }
            if (!rowCode.isEmpty()) {
                lastCode = LeadingNumber(rowCode.toText());
            }
        }
    }
    return NumberToPlainText(lastCode + 1).rightJustified(3, u'0');
}

bool UpsertByCode(Dao::Recordset* table, const QString& code,
                  const std::function<void(Dao::Recordset&)>& writeColumns) {
    if (!table) {
        return false;
    }
    if (table->RecordCount() < 0) {
        return false;
    }
    const bool started = SeekCode(*table, code) ? table->Edit() : table->AddNew();
    if (!started) {
        return false;
    }
    if (!table->Fields(0).SetValue(Variant(code))) {
        table->CancelUpdate();
        return false;
    }
    writeColumns(*table);
    if (!table->Update()) {
        table->CancelUpdate();
        return false;
    }
    return true;
}

LoadedLayout LoadLayout(const LayoutConnection& tables, const QString& formTypeName) {
    if (auto database = Dao::OpenDatabase(LayoutDatabaseName)) {
        tables.Connection = std::move(database);
    }
    Reopen(tables.FormTypes, tables.Connection.get(), FormTypeTable);

    LoadedLayout loaded;
    LayoutValues& values = loaded.Values;
    values.FormTypeName = formTypeName;
    values.Code = CodeForFormTypeName(tables.FormTypes.get(), formTypeName);
    LoadLayoutRow(tables, values.Code, values);
    loaded.FontSizesStored = LoadFlagsAndFontSizes(tables.Connection.get(), values.Code, values);
    loaded.PictureStored = LoadPictureArea(tables.Connection.get(), values.Code, values);
    return loaded;
}

LayoutSaveOutcome SaveLayout(const LayoutConnection& tables, const LayoutValues& values) {
    const QString& code = values.Code;
    // Until a form type has been typed or chosen there is no code to store a layout under.
    if (code.isEmpty()) {
        ComputePictureArea(values.Photo);
        return {};
    }
    Registration registration = Registration::NotNeeded;
    // The three layout rows and the form type's registration are one save: a killed program or a
    // refused write leaves all of them as they were before it.
    const auto failure = InOneTransaction(tables.Connection.get(), [&](Dao::Database& db) {
        Reopen(tables.Layouts, &db, LayoutTable);
        UpsertByCode(tables.Layouts.get(), code,
                     [&](Dao::Recordset& sabit) { WriteLayoutColumns(values, sabit); });
        UpsertByCode(Open(&db, FlagTable).get(), code,
                     [&](Dao::Recordset& sabit2) { WriteFlagAndFontColumns(values, sabit2); });
        UpsertByCode(Open(&db, PictureTable).get(), code,
                     [&](Dao::Recordset& sabit3) { WritePictureColumns(values, sabit3); });
        // A look-up that fails, or a form-type table that is not there, only leaves the name
        // unregistered; a row the file refuses fails the save.
        registration = AddFormTypeRow(tables.FormTypes.get(), values.FormTypeName, code);
        return true;
    });
    ComputePictureArea(values.Photo);
    return Outcome(failure, registration);
}

LayoutSaveOutcome RegisterFormType(const LayoutConnection& tables, const LayoutValues& values) {
    if (values.Code.isEmpty()) {
        return {};
    }
    Registration registration = Registration::NotNeeded;
    const auto failure = InOneTransaction(tables.Connection.get(), [&](Dao::Database&) {
        registration = AddFormTypeRow(tables.FormTypes.get(), values.FormTypeName, values.Code);
        return true;
    });
    return Outcome(failure, registration);
}
