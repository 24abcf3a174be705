#include "rosterprint/frmPencere2.h"

#include "platform/dialogs/FileDialogs.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FormRegistry.h"
#include "platform/forms/MessageBox.h"
#include "platform/forms/Program.h"
#include "shell/ControlValues.h"
#include "shell/LayoutColumns.h"
#include "shell/Module1.h"

#include <QFileInfo>
#include <algorithm>

namespace {

const QColor LightOrange(255, 192, 128);

constexpr int FrameLeft = 120;
constexpr int FrameTop = 960;
constexpr int RowTop = 600;
constexpr int RowStep = 360;
constexpr int OptionLeft = 4200;
constexpr int GroupValueLeft = 4560;

// The Open dialog's filter: description and pattern, each ended by a NUL.
const QString RosterFilter =
    QStringLiteral("Excel Dosyaları (*.xls)") + QChar(u'\0') + QStringLiteral("*.xls") + QChar(u'\0');

// The rows that can be aligned and grouped stand in the left column, the others in the right.
int RowTopOf(std::size_t k) {
    constexpr std::size_t leftRows = frmPencere2::AlignableRowCount;
    return RowTop + RowStep * static_cast<int>(k < leftRows ? k : k - leftRows);
}

using Forms::NewButton;
using Forms::NewControl;
using Forms::NewLabel;

// A drop-down list without typing, nothing selected.
QComboBox* MakeList(QWidget* parent, int left, int top, const QStringList& items) {
    return Forms::NewList(parent, items, left, top, 1695, 315);
}

// A drop-down list that also takes a typed name: the typing is the choice, as it stands.
QComboBox* MakeEditableList(QWidget* parent, int left, int top) {
    return Forms::NewTypedList(parent, left, top, 1335, 315);
}

// Selects the entry that equals text; a text that is no entry leaves the choice as it was.
void SelectEntry(QComboBox* list, const QString& text) {
    const int index = list->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0) {
        list->setCurrentIndex(index);
    }
}

// Shows text in an editable list, as its entry when it is one.
void ShowText(QComboBox* list, const QString& text) {
    const int index = list->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0) {
        list->setCurrentIndex(index);
    } else {
        list->setEditText(text);
    }
}

void ClearChoice(QComboBox* list) {
    list->setCurrentIndex(-1);
    list->setEditText(QString());
}

} // namespace

frmPencere2::frmPencere2(QWidget* parent) : Forms::Form(parent) {
    BuildControls();
}

frmPencere2::~frmPencere2() = default;

void frmPencere2::BuildControls() {
    setWindowTitle(QStringLiteral("Pencereler - Adım 2"));
    SetSizeTwips(11175, 10005);
    SetBackColor(LightOrange);

    // ---- Above the frame: the offsets of the codings and the end of the program
    Label1[4] = NewLabel(this, QStringLiteral("Sadece Kodlamalar için"), 1560, 0, 2535, 255);
    Label2[0] = NewLabel(this, QStringLiteral("Üst"), 360, 240, 375, 255);
    Text2[0] = NewControl<QLineEdit>(this, 840, 240, 1335, 285);
    Label2[1] = NewLabel(this, QStringLiteral("Sol"), 2400, 240, 375, 255);
    Text2[1] = NewControl<QLineEdit>(this, 2880, 240, 1335, 285);
    Command1 = NewButton(this, QStringLiteral("&Program Sonu"), 4920, 240, 1695, 375);

    // ---- Frame1(0) "Metin": the mapping
    Frame1[0] = NewControl<QGroupBox>(this, FrameLeft, FrameTop, 10935, 7935);
    Frame1[0]->setTitle(QStringLiteral("Metin"));
    QGroupBox* frame = Frame1[0];
    Label1[1] = NewLabel(frame, QStringLiteral("Excel Başlıkları"), 240, 240, 1575, 255);
    Label1[0] = NewLabel(frame, QStringLiteral("Alanlar"), 1800, 240, 1455, 255);
    Label1[3] = NewLabel(frame, QStringLiteral("Sağa Yasla"), 3480, 120, 495, 375);
    Label1[3]->setWordWrap(true);
    Label1[2] = NewLabel(frame, QStringLiteral("Gruplama"), 4080, 240, 855, 255);
    Command2 = NewButton(frame, QStringLiteral("Gruplama Yok"), 4920, 240, 1935, 255);
    for (std::size_t k = 0; k < MappingRowCount; ++k) {
        const int top = RowTopOf(k);
        const bool left = k < AlignableRowCount;
        Text1[k] = NewControl<QLineEdit>(frame, left ? 240 : 6960, top, 1335, 285);
        Combo1[k] = MakeList(frame, left ? 1800 : 8400, top, {});
        if (left) {
            Check1[k] = NewControl<QCheckBox>(frame, 3600, top, 255, 255);
            Option1[k] = NewControl<QRadioButton>(frame, OptionLeft, top, 255, 195);
        }
    }
    Text2[2] = NewControl<QLineEdit>(frame, GroupValueLeft, RowTop, 1335, 285);
    Text2[2]->hide();
    Label1[5] = NewLabel(frame, QStringLiteral("Resim alanı"), 8040, 5760, 975, 255);
    Combo2 = MakeEditableList(frame, 6960, 6120);
    Combo1[32] = MakeList(frame, 8400, 6120, Module1::MasterFieldList());
    Label1[6] = NewLabel(frame, QStringLiteral("Barkod alanı"), 8040, 6720, 975, 255);
    Combo3 = MakeEditableList(frame, 6960, 7080);
    Combo1[33] = MakeList(frame, 8400, 7080, Module1::MasterFieldList());

    // The print job finds a field's number as its position in this list, so it holds all 40 in
    // order; the operator never sees it.
    Combo1[31] = MakeList(this, 0, 0, Module1::MasterFieldList());
    Combo1[31]->hide();

    // ---- Below the frame
    Command3 = NewButton(this, QStringLiteral("Yazdır"), 240, 9240, 1695, 375);
    Command4 = NewButton(this, QStringLiteral("Çıkış"), 3000, 9240, 1695, 375);
    SetDefaultButton(Command3);
    SetCancelButton(Command1);

    // ---- Events
    for (QComboBox* list : Combo1) {
        list->installEventFilter(this);
    }
    connect(Command1, &QPushButton::clicked, this, &frmPencere2::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmPencere2::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &frmPencere2::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &frmPencere2::Command4_Click);
    for (std::size_t k = 0; k < Option1.size(); ++k) {
        const int index = static_cast<int>(k);
        connect(Option1[k], &QRadioButton::clicked, this, [this, index] { Option1_Click(index); });
    }
}

// ---- Load and activation: every step stands alone, and one that fails is skipped.

void frmPencere2::Load() {
    Forms::MakeProgramFolderCurrent();
    FirstActivation = true;
    LayoutDb = Dao::OpenDatabase(Module1::LayoutDatabaseName);
    SabitRecordset = LayoutDb ? LayoutDb->OpenRecordset(LayoutColumns::LayoutTable) : nullptr;
}

void frmPencere2::Activate() {
    ActivationSteps();
}

void frmPencere2::ActivationSteps() {
    Forms::MakeProgramFolderCurrent();
    const bool first = FirstActivation;
    if (first) {
        // Cleared before the dialog: a cancel is not asked again until the window loads anew.
        FirstActivation = false;
        const Module1::PrintJobState& state = Module1::State();
        Text2[0]->setText(state.TopOffsetText.toText());
        Text2[1]->setText(state.LeftOffsetText.toText());
        if (!AskForRoster()) {
            return;
        }
        FillFieldLists();
    }
    RestoreStoredMapping(first);
    ReadRosterHeadings();
    EnablePhotoColumn();
    RestorePhotoAndBarcode();
    // Said once: a workbook the reader cannot open (empty, renamed, locked by a password,
    // damaged) must not pass for a cancelled dialog. Later activations find no headings.
    if (first && !RosterRecordset) {
        Forms::MsgBox(this, MissingRosterMessage(RosterPath), QMessageBox::Ok);
    }
}

bool frmPencere2::AskForRoster() {
    if (!RosterDialog) {
        RosterDialog = std::make_unique<clsDialog>();
    }
    RosterPath = RosterDialog->ShowOpen(this, QStringLiteral("Dosya Aç"), QString(), RosterFilter,
                                        Dialogs::PathMustExist);
    if (RosterPath.isEmpty()) {
        return false;
    }
    if (!QFileInfo(RosterPath).isFile()) {
        Forms::MsgBox(this, RosterPath + QStringLiteral(" isimli dosya bulunamadı"), QMessageBox::Ok);
        return false;
    }
    return true;
}

void frmPencere2::FillFieldLists() {
    QStringList fields;
    const auto& table = Module1::State().FieldTable;
    for (int row = 1; row <= LayoutColumns::OfferedFieldRows; ++row) {
        const QString name = table[static_cast<std::size_t>(row)][0].toText();
        if (!name.isEmpty()) {
            fields.append(name);
        }
    }
    for (std::size_t k = 0; k < MappingRowCount; ++k) {
        Combo1[k]->clear();
        Combo1[k]->addItems(fields);
        Combo1[k]->setCurrentIndex(-1);
    }
    m_handedOverCount = static_cast<int>(fields.size());
}

void frmPencere2::RestoreStoredMapping(bool firstActivation) {
    if (const auto stored = StoredColumnFields(SabitRecordset.get(), Module1::State().FormTypeCode)) {
        for (std::size_t k = 0; k < MappingRowCount; ++k) {
            // An unmapped column is stored as a single blank, which names no entry either.
            if (!(*stored)[k].isEmpty()) {
                SelectEntry(Combo1[k], (*stored)[k]);
            }
        }
    } else if (firstActivation) {
        // Nothing stored yet: column k feeds the k-th handed-over field.
        for (std::size_t k = 0; k < MappingRowCount; ++k) {
            Combo1[k]->setCurrentIndex(static_cast<int>(k) < m_handedOverCount ? static_cast<int>(k) : -1);
        }
    }
}

void frmPencere2::ReadRosterHeadings() {
    RosterRecordset.reset();
    RosterDb = Excel::OpenDatabase(RosterPath, false);
    if (RosterDb) {
        RosterRecordset = RosterDb->OpenRecordset(RosterDb->TableDefs()[0]->Name());
    }
    QStringList headings;
    if (RosterRecordset) {
        const Excel::FieldCollection& fields = RosterRecordset->Fields();
        for (int k = 0; k < MappingRowCount && k < fields.Count(); ++k) {
            headings.append(fields[k]->Name());
        }
    }
    // Adding entries must not pick one: the lists show no choice until the stored one is put back.
    for (QComboBox* list : {Combo2, Combo3}) {
        list->clear();
        list->addItems(headings);
        ClearChoice(list);
    }
    for (qsizetype j = 0; j < headings.size(); ++j) {
        if (!headings[j].isEmpty()) {
            Text1[static_cast<std::size_t>(j)]->setText(headings[j]);
        }
    }
}

void frmPencere2::EnablePhotoColumn() {
    const Module1::PrintJobState& state = Module1::State();
    const bool pictureArea = state.PictureLeft != 0 || state.PictureTop != 0;
    Combo2->setEnabled(pictureArea);
    Label1[5]->setEnabled(pictureArea);
}

void frmPencere2::RestorePhotoAndBarcode() {
    const auto stored = StoredPhotoAndBarcode(LayoutDb.get(), Module1::State().FormTypeCode);
    ClearChoice(Combo2);
    ClearChoice(Combo3);
    if (!stored) {
        return;
    }
    // A Null reads as empty text: an editable list then shows what it shows, a list keeps its
    // choice, as does a name that is no entry.
    if (!stored->PhotoRosterColumn.isEmpty()) {
        ShowText(Combo2, stored->PhotoRosterColumn.toText());
    }
    SelectEntry(Combo1[32], stored->PhotoTargetField.toText());
    if (!stored->BarcodeRosterColumn.isEmpty()) {
        ShowText(Combo3, stored->BarcodeRosterColumn.toText());
    }
    SelectEntry(Combo1[33], stored->BarcodeTargetField.toText());
}

// ---- Events

bool frmPencere2::eventFilter(QObject* watched, QEvent* event) {
    // The space bar empties a list; it does not open it.
    if (Forms::KeepSpaceBar(watched, event, Combo1,
                            [this](int index) { Combo1_KeyUp(index, Qt::Key_Space); })) {
        return true;
    }
    return Forms::Form::eventFilter(watched, event);
}

void frmPencere2::Combo1_KeyUp(int index, int keyCode) {
    if (keyCode == 32 && index >= 0 && index < static_cast<int>(Combo1.size())) {
        Combo1[static_cast<std::size_t>(index)]->setCurrentIndex(-1);
    }
}

void frmPencere2::Command1_Click() {
    Forms::EndProgram();
}

void frmPencere2::Command2_Click() {
    Text2[2]->hide();
    for (QRadioButton* option : Option1) {
        // One option of an exclusive group cannot be unset on its own.
        option->setAutoExclusive(false);
        option->setChecked(false);
        option->setAutoExclusive(true);
    }
}

void frmPencere2::Command3_Click() {
    RunPrintJob();
}

void frmPencere2::Command4_Click() {
    Close();
}

void frmPencere2::Option1_Click(int /*index*/) {
    Text2[2]->hide();
    for (std::size_t k = 0; k < Option1.size(); ++k) {
        if (Option1[k]->isChecked()) {
            Text2[2]->move(Forms::TwipsToPixels(GroupValueLeft), Forms::TwipsToPixels(RowTopOf(k)));
            Text2[2]->show();
        }
    }
}

// ---- The print job

PrintJobChoices frmPencere2::Choices() const {
    using ControlValues::IsTicked;
    using ControlValues::TextOf;
    PrintJobChoices choices;
    choices.TopOffset = TextOf(Text2[0]);
    choices.LeftOffset = TextOf(Text2[1]);
    for (std::size_t k = 0; k < MappingRowCount; ++k) {
        choices.Headings[k] = TextOf(Text1[k]);
        choices.Mapping.TargetField[k] = TextOf(Combo1[k]);
    }
    for (std::size_t k = 0; k < AlignableRowCount; ++k) {
        choices.Mapping.RightAlign[k] = IsTicked(Check1[k]);
        if (IsTicked(Option1[k])) {
            choices.GroupingColumn = static_cast<int>(k);
        }
    }
    choices.GroupValue = TextOf(Text2[2]);
    choices.Mapping.PhotoTargetField = TextOf(Combo1[32]);
    choices.Mapping.PhotoRosterColumn = TextOf(Combo2);
    choices.Mapping.BarcodeTargetField = TextOf(Combo1[33]);
    choices.Mapping.BarcodeRosterColumn = TextOf(Combo3);
    return choices;
}

// The workbook is read again as it now stands on disk, read-only. What fails to open leaves the
// window's own, as its last activation opened it.
void frmPencere2::ReopenRoster() {
    auto workbook = Excel::OpenDatabase(RosterPath, true);
    if (!workbook) {
        return;
    }
    RosterDb = std::move(workbook);
    if (auto roster = RosterDb->OpenRecordset(RosterDb->TableDefs()[0]->Name())) {
        RosterRecordset = std::move(roster);
    }
}

void frmPencere2::RunPrintJob() {
    ReopenRoster();
    Forms::MakeProgramFolderCurrent();
    // Without a roster a job would store blanks over the saved mapping and print no sheet.
    if (!RosterRecordset) {
        Forms::MsgBox(this, MissingRosterMessage(RosterPath), QMessageBox::Ok);
        return;
    }
    Module1::PrintJobState& state = Module1::State();
    if (const auto refusal = SheetMapRefusal(SabitRecordset.get(), state)) {
        Forms::MsgBox(this, *refusal, QMessageBox::Ok);
        return;
    }
    // Opened before the job, so that it can begin reading the moment the job commits.
    auto view = Dao::OpenDatabase(Module1::LayoutDatabaseName);
    const auto failure = PreparePrintJob(LayoutDb.get(), SabitRecordset.get(), RosterRecordset.get(),
                                         PrintRecordset, Choices(), state, view.get());
    RosterRecordset.reset();
    RosterDb.reset();
    if (failure) {
        Forms::MsgBox(this, *failure, QMessageBox::Ok);
        return;
    }
    Module1::PrintTableView() = std::move(view);
    Forms::Show(QStringLiteral("PreCevap"));
    // A preview that was open already keeps the rows it shows and took nothing.
    Module1::PrintTableView().reset();
}

void RegisterRosterPrintForms() {
    Forms::RegisterForm(QStringLiteral("frmPencere2"), [] { return new frmPencere2; });
}
