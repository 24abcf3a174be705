#include "designer/LayoutStore.h"

#include "designer/FormTypeLookup.h"
#include "designer/frmPencere.h"
#include "platform/basic/Numbers.h"
#include "platform/basic/TextCase.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/MessageBox.h"
#include "shell/LayoutColumns.h"
#include "shell/Module1.h"

namespace {

const QString CodeIndex = QStringLiteral("Sec_Kod");
const QString CodeColumn = QStringLiteral("Sec_Kod");
const QString NameColumn = QStringLiteral("Sec_Ad");
const QString FormTypeTable = QStringLiteral("Kod_001");

using Module1::TwipsPerCentimetre;
constexpr int TextWindows = frmPencere::TextWindowCount;
constexpr int CodingRows = frmPencere::CodingRowCount;

using namespace LayoutColumns;

// Controls as the procedures reach them: a control that is not there is a statement that fails
// on its own, leaving everything as it was.
QString TextOf(const QLineEdit* box) {
    return box ? box->text() : QString();
}
void SetText(QLineEdit* box, const QString& text) {
    if (box)
        box->setText(text);
}
QString ChoiceOf(const QComboBox* list) {
    return list && list->currentIndex() >= 0 ? list->currentText() : QString();
}
void ClearChoice(QComboBox* list) {
    if (list)
        list->setCurrentIndex(-1);
}
void Choose(QComboBox* list, const QString& name) {
    if (list)
        list->setCurrentIndex(list->findText(name));
}

// The form-type name as typed or chosen.
QString FormTypeName(const frmPencere& form) {
    return form.Combo2 ? form.Combo2->currentText() : QString();
}

// Sets a 16-bit PictureArea length from a box in centimetres; a length beyond 16 bits of twips
// leaves the variable as it was.
void StoreLength(std::int16_t& target, const QLineEdit* box) {
    QString text = TextOf(box); // a copy: the parser rewrites its argument
    StoreInt16(target, Module1::ParseLocalNumber(text) * TwipsPerCentimetre);
}

void ComputePictureArea(const frmPencere& form) {
    auto& state = Module1::State();
    StoreLength(state.PictureLeft, form.Text1[41]);
    StoreLength(state.PictureTop, form.Text1[40]);
    StoreLength(state.PictureWidth, form.Text1[43]);
    StoreLength(state.PictureHeight, form.Text1[42]);
    state.PictureFolder = TextOf(form.Text1[44]);
}

// Makes the row of code current; false when the table has no such row or cannot be read.
bool SeekCode(Dao::Recordset& table, const QString& code) {
    if (table.RecordCount() <= 0)
        return false;
    table.SetIndex(CodeIndex);
    table.MoveFirst();
    table.Seek(QStringLiteral("="), Variant(code));
    return !table.NoMatch();
}

// Replaces a held recordset only by one that opened: a failed open leaves the previous one.
void Reopen(std::unique_ptr<Dao::Recordset>& held, Dao::Database* database, const QString& table) {
    if (!database)
        return;
    if (auto opened = database->OpenRecordset(table))
        held = std::move(opened);
}

std::unique_ptr<Dao::Recordset> Open(Dao::Database* database, const QString& table) {
    return database ? database->OpenRecordset(table) : nullptr;
}

void ClearRows(frmPencere& form) {
    for (int k = 0; k < TextWindows; ++k) {
        ClearChoice(form.Combo1[k]);
        SetText(form.Text1[2 * k], QString());
        SetText(form.Text1[2 * k + 1], QString());
    }
    for (QCheckBox* box : form.Check1) {
        if (box)
            box->setChecked(false);
    }
    for (int k = 0; k < CodingRows; ++k) {
        ClearChoice(form.Combo1[20 + k]);
        SetText(form.Text1[80 + 2 * k], QString());
        SetText(form.Text1[81 + 2 * k], QString());
    }
    // Emptying a path box that held a path clears the drawing through its change handler.
    SetText(form.Text3, QString());
}

void LoadLayoutRow(frmPencere& form, const QString& code) {
    auto& state = Module1::State();
    Reopen(form.LayoutRecordset, form.Connection.get(), QStringLiteral("Sabit"));
    state.TopOffsetText = Variant(QString());
    state.LeftOffsetText = Variant(QString());
    Dao::Recordset* sabit = form.LayoutRecordset.get();
    if (!sabit || !SeekCode(*sabit, code))
        return;
    // A Null column fails its statement and leaves the control as the clearing left it, which
    // is what an empty text does too.
    for (int k = 1; k <= TextWindows; ++k) {
        const QString field = sabit->Fields(WindowFieldColumn(k)).Value().toText();
        if (!field.isEmpty())
            Choose(form.Combo1[k - 1], field);
        SetText(form.Text1[2 * k - 2], sabit->Fields(WindowLeftColumn(k)).Value().toText());
        SetText(form.Text1[2 * k - 1], sabit->Fields(WindowTopColumn(k)).Value().toText());
    }
    for (int k = 1; k <= CodingRows; ++k) {
        const QString field = sabit->Fields(CodingFieldColumn(k)).Value().toText();
        if (!field.isEmpty())
            Choose(form.Combo1[19 + k], field);
        SetText(form.Text1[78 + 2 * k], sabit->Fields(CodingRegionColumn(k)).Value().toText());
        SetText(form.Text1[79 + 2 * k], sabit->Fields(CodingHiddenColumn(k)).Value().toText());
    }
    state.TopOffsetText = Variant(sabit->Fields(QStringLiteral("Ust")).Value().toText());
    state.LeftOffsetText = Variant(sabit->Fields(QStringLiteral("Sol")).Value().toText());
    // Setting the path reads and draws the sheet map through the box's change handler.
    SetText(form.Text3, sabit->Fields(QStringLiteral("FMT")).Value().toText());
}

void LoadFlagsAndFontSizes(frmPencere& form, const QString& code) {
    const auto sabit2 = Open(form.Connection.get(), QStringLiteral("Sabit2"));
    if (!sabit2 || !SeekCode(*sabit2, code))
        return;
    for (int k = 1; k <= 20; ++k) {
        if (k <= CodingRows && form.Check1[k - 1]) {
            const Variant flag = sabit2->Fields(FlagColumn(k)).Value();
            if (!flag.isEmpty())
                form.Check1[k - 1]->setChecked(flag.toDouble() == 1);
        }
        const double size = sabit2->Fields(FontColumn(k)).Value().toDouble();
        SetText(form.Text4[k - 1], size == 0 ? QStringLiteral("10") : NumberToPlainText(size));
    }
}

void LoadPictureArea(frmPencere& form, const QString& code) {
    auto& state = Module1::State();
    state.PictureLeft = 0;
    state.PictureTop = 0;
    state.PictureWidth = 0;
    state.PictureHeight = 0;
    state.PictureFolder.clear();
    const auto sabit3 = Open(form.Connection.get(), QStringLiteral("Sabit3"));
    if (!sabit3 || !SeekCode(*sabit3, code))
        return;
    const auto column = [&](const char* name) {
        return sabit3->Fields(QString::fromLatin1(name)).Value().toText();
    };
    SetText(form.Text1[44], column("ResimKlasor"));
    SetText(form.Text1[41], column("ResimSol"));
    SetText(form.Text1[40], column("ResimUst"));
    SetText(form.Text1[43], column("ResimGen"));
    SetText(form.Text1[42], column("ResimYuk"));
    ComputePictureArea(form);
}

void SetColumn(Dao::Recordset& table, int position, const QString& value) {
    table.Fields(position).SetValue(Variant(value));
}
void SetColumn(Dao::Recordset& table, const char* name, const QString& value) {
    table.Fields(QString::fromLatin1(name)).SetValue(Variant(value));
}

void WriteLayoutColumns(const frmPencere& form, Dao::Recordset& sabit) {
    for (int k = 1; k <= TextWindows; ++k) {
        SetColumn(sabit, WindowFieldColumn(k), ChoiceOf(form.Combo1[k - 1]));
        SetColumn(sabit, WindowLeftColumn(k), TextOf(form.Text1[2 * k - 2]));
        SetColumn(sabit, WindowTopColumn(k), TextOf(form.Text1[2 * k - 1]));
    }
    for (int k = 1; k <= CodingRows; ++k) {
        SetColumn(sabit, CodingFieldColumn(k), ChoiceOf(form.Combo1[19 + k]));
        SetColumn(sabit, CodingRegionColumn(k), TextOf(form.Text1[78 + 2 * k]));
        SetColumn(sabit, CodingHiddenColumn(k), TextOf(form.Text1[79 + 2 * k]));
    }
    SetColumn(sabit, "FMT", TextOf(form.Text3));
}

void WriteFlagAndFontColumns(const frmPencere& form, Dao::Recordset& sabit2) {
    for (int k = 1; k <= 20; ++k) {
        const QCheckBox* box = k <= CodingRows ? form.Check1[k - 1] : nullptr;
        SetColumn(sabit2, FlagColumn(k), box && box->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
        SetColumn(sabit2, FontColumn(k), NumberToPlainText(LeadingNumber(TextOf(form.Text4[k - 1]))));
    }
}

void WritePictureColumns(const frmPencere& form, Dao::Recordset& sabit3) {
    SetColumn(sabit3, "ResimKlasor", TextOf(form.Text1[44]));
    SetColumn(sabit3, "ResimSol", TextOf(form.Text1[41]));
    SetColumn(sabit3, "ResimUst", TextOf(form.Text1[40]));
    SetColumn(sabit3, "ResimGen", TextOf(form.Text1[43]));
    SetColumn(sabit3, "ResimYuk", TextOf(form.Text1[42]));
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
                if (!rowCode.toText().isEmpty())
                    return rowCode.toText();
                break;
            }
            if (!rowCode.isEmpty())
                lastCode = LeadingNumber(rowCode.toText());
        }
    }
    return NumberToPlainText(lastCode + 1).rightJustified(3, u'0');
}

bool UpsertByCode(Dao::Recordset* table, const QString& code,
                  const std::function<void(Dao::Recordset&)>& writeColumns) {
    if (!table)
        return false;
    if (table->RecordCount() < 0)
        return false;
    const bool started = SeekCode(*table, code) ? table->Edit() : table->AddNew();
    if (!started)
        return false;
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

void LoadLayout(frmPencere& form) {
    if (auto database = Dao::OpenDatabase(LayoutDatabaseName))
        form.Connection = std::move(database);
    Reopen(form.FormTypeRecordset, form.Connection.get(), FormTypeTable);

    SetText(form.Text2, CodeForFormTypeName(form.FormTypeRecordset.get(), FormTypeName(form)));
    const QString code = TextOf(form.Text2);

    ClearRows(form);
    LoadLayoutRow(form, code);
    LoadFlagsAndFontSizes(form, code);
    LoadPictureArea(form, code);
}

namespace {

enum class Registration { NotNeeded, Added, Failed };

// Adds the form type to Kod_001 when its name is not registered yet, through the window's
// form-type recordset. Failed when the look-up or the store fails; the row is then not added.
Registration AddFormTypeRow(frmPencere& form, const QString& code) {
    const QString name = FormTypeName(form);
    const auto registered = LookUpCodeByName(FormTypeTable, name);
    if (!registered)
        return Registration::Failed;
    if (!registered->isEmpty())
        return Registration::NotNeeded;
    Dao::Recordset* formTypes = form.FormTypeRecordset.get();
    if (!formTypes || !formTypes->AddNew())
        return Registration::Failed;
    if (!formTypes->Fields(CodeColumn).SetValue(Variant(code)) ||
        !formTypes->Fields(NameColumn).SetValue(Variant(UCase(name))) || !formTypes->Update()) {
        formTypes->CancelUpdate();
        return Registration::Failed;
    }
    return Registration::Added;
}

void TellSaveFailed(frmPencere& form, const Dao::Failure& failure) {
    Forms::MsgBox(&form, u"Yerleşim kaydedilemedi: "_qs + Module1::DatabaseFailureText(failure),
                  QMessageBox::Ok);
}

// Runs the writes of a save in one transaction of the window's connection, taken at once. A
// value a column refuses or a table that is not there skips its write, as ever; a write that the
// file refuses rolls every one of them back. The failure, when there is one.
std::optional<Dao::Failure> InOneTransaction(frmPencere& form,
                                             const std::function<bool(Dao::Database&)>& writes) {
    Dao::Database* db = form.Connection.get();
    if (!db || !db->IsOpen())
        return Module1::LayoutDatabaseFailure();
    if (!db->BeginTrans())
        return db->LastFailure();
    const bool written = writes(*db);
    const bool refused = db->LastFailure().Kind != Dao::FailureKind::None;
    if (!written || refused || !db->CommitTrans()) {
        Dao::Failure failure = db->LastFailure();
        if (failure.Kind == Dao::FailureKind::None)
            failure = Dao::Failure{Dao::FailureKind::Other, QString()};
        db->Rollback();
        return failure;
    }
    return std::nullopt;
}

} // namespace

void SaveLayout(frmPencere& form) {
    const QString code = TextOf(form.Text2);
    // Until a form type has been typed or chosen there is no code to store a layout under.
    if (code.isEmpty()) {
        ComputePictureArea(form);
        return;
    }
    Registration registration = Registration::NotNeeded;
    // The three layout rows and the form type's registration are one save: a killed program or a
    // refused write leaves all of them as they were before it.
    const auto failure = InOneTransaction(form, [&](Dao::Database& db) {
        Reopen(form.LayoutRecordset, &db, QStringLiteral("Sabit"));
        UpsertByCode(form.LayoutRecordset.get(), code,
                     [&](Dao::Recordset& sabit) { WriteLayoutColumns(form, sabit); });
        UpsertByCode(Open(&db, QStringLiteral("Sabit2")).get(), code,
                     [&](Dao::Recordset& sabit2) { WriteFlagAndFontColumns(form, sabit2); });
        UpsertByCode(Open(&db, QStringLiteral("Sabit3")).get(), code,
                     [&](Dao::Recordset& sabit3) { WritePictureColumns(form, sabit3); });
        // A look-up that fails, or a form-type table that is not there, only leaves the name
        // unregistered; a row the file refuses fails the save.
        registration = AddFormTypeRow(form, code);
        return true;
    });
    ComputePictureArea(form);
    if (failure) {
        TellSaveFailed(form, *failure);
        return;
    }
    if (registration == Registration::Added)
        form.ActivationSteps();
}

void RegisterFormType(frmPencere& form) {
    const QString code = TextOf(form.Text2);
    if (code.isEmpty())
        return;
    Registration registration = Registration::NotNeeded;
    const auto failure = InOneTransaction(form, [&](Dao::Database&) {
        registration = AddFormTypeRow(form, code);
        return true;
    });
    if (failure) {
        TellSaveFailed(form, *failure);
        return;
    }
    if (registration == Registration::Added)
        form.ActivationSteps();
}
