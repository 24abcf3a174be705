/*
 * Runs the Step 1 window, where a form type's layout is typed, loaded, saved and tied to the
 * regions of a sheet map. The constructor builds and connects the controls; Load then opens the
 * database, and the first activation after it fills the list of form types. A changed name goes to
 * the layout store and its layout comes back through ShowLayout, while saving gathers the boxes
 * with Values. A change of the path box reads and redraws the sheet map, which also renews the
 * region boxes that mouse picking looks in.
 */
#include "designer/frmPencere.h"

#include "designer/FmtReader.h"
#include "designer/FormTypeLookup.h"
#include "designer/GoToStep2.h"
#include "designer/HelpPicture.h"
#include "designer/SchemaSetup.h"
#include "platform/dialogs/FileDialogs.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FormRegistry.h"
#include "platform/forms/MessageBox.h"
#include "platform/forms/Program.h"
#include "shell/ControlValues.h"
#include "shell/Module1.h"

#include <QFileInfo>
#include <QMouseEvent>
#include <QPixmap>
#include <algorithm>
#include <utility>

namespace {

const QColor Teal(0, 128, 128);
const QColor LightOrange(255, 192, 128);

// The text, coding and photo frames share this rectangle, in twips, and cover one another. Which
// one the operator sees is settled by hiding, showing and raising them.
constexpr int FrameLeft = 120;
constexpr int FrameTop = 840;
constexpr int FrameWidth = 5295;
constexpr int FrameHeight = 7935;
// Row k of either table stands at RowTop + RowStep * k twips inside its frame, so row 3 is at 600
// + 3 * 360 = 1680.
constexpr int RowTop = 600;
constexpr int RowStep = 360;

// The Open dialog's filter: description and pattern, each ended by a NUL.
const QString FmtFilter =
    QStringLiteral("FMT Dosyaları (*.fmt)") + QChar(u'\0') + QStringLiteral("*.fmt") + QChar(u'\0');

using Forms::NewButton;
using Forms::NewControl;
using Forms::NewFrame;
using Forms::NewLabel;

using namespace ControlValues;

// Text windows and codings use the same place and size for their lists and differ only in the
// names offered: MasterFieldList for the first, CodableFields for the second.
QComboBox* MakeFieldList(QWidget* parent, int top, const QStringList& names) {
    return Forms::NewList(parent, names, 120, top, 1695, 315);
}

} // namespace

// Only the controls exist after construction. The database is opened in Load and the form-type
// list is filled in ActivationSteps.
frmPencere::frmPencere(QWidget* parent) : Forms::Form(parent) {
    BuildControls();
}

frmPencere::~frmPencere() = default;

void frmPencere::BuildControls() {
    setWindowTitle(QStringLiteral("Pencereler - Adım 1"));
    SetSizeTwips(13110, 10140);
    SetBackColor(Teal);

    // ---- Top row
    Label2[0] = NewLabel(this, QStringLiteral("Form çeşidi"), 360, 120, 1215, 255);
    // The operator's typing is the name.
    Combo2 = Forms::NewTypedList(this, 1800, 120, 3015, 315);
    // No longer a name than Kod_001's Sec_Ad holds: a name it refuses would get a code that the
    // next new name is given again.
    Combo2->lineEdit()->setMaxLength(FormTypeNameLength);
    // Shows the code of the form type and cannot be typed in: ShowLayout fills it from the load,
    // and Values reads it back as the key to save under.
    Text2 = NewControl<QLineEdit>(this, 4920, 120, 975, 285);
    Text2->setEnabled(false);
    // Two buttons carry the caption "Kaydet": this one only registers the form-type name, while
    // Command3 at the bottom stores the whole layout.
    Command1 = NewButton(this, QStringLiteral("Kaydet"), 6240, 120, 1695, 375);
    Command9 = NewButton(this, QStringLiteral("Yardım"), 8280, 120, 1695, 375);

    // ---- Frame1(0) "Metin": the text windows
    Frame1[0] = NewFrame(this, QStringLiteral("Metin"), FrameLeft, FrameTop, FrameWidth, FrameHeight);
    Label1[0] = NewLabel(Frame1[0], QStringLiteral("Alanlar"), 120, 240, 1695, 255);
    Label1[1] = NewLabel(Frame1[0], QStringLiteral("Sol kenar (cm)"), 1920, 120, 975, 435);
    Label1[2] = NewLabel(Frame1[0], QStringLiteral("Üst kenar (cm)"), 3000, 120, 975, 435);
    Label1[24] = NewLabel(Frame1[0], QStringLiteral("Font Boyu"), 4080, 240, 975, 255);
    // Text window k owns Combo1[k], Text1[2k] for the left edge, Text1[2k + 1] for the top and
    // Text4[k] for the font size; window 3 has Text1[6] and Text1[7]. Values and ShowLayout rely
    // on the same numbering.
    for (std::size_t k = 0; k < TextWindowCount; ++k) {
        const int top = RowTop + RowStep * static_cast<int>(k);
        Combo1[k] = MakeFieldList(Frame1[0], top, Module1::MasterFieldList());
        Text1[2 * k] = NewControl<QLineEdit>(Frame1[0], 1920, top, 855, 285);
        Text1[2 * k + 1] = NewControl<QLineEdit>(Frame1[0], 3000, top, 855, 285);
        Text4[k] = NewControl<QLineEdit>(Frame1[0], 4080, top, 495, 285);
    }

    // ---- Frame1(1) "Kodlamalar": the codings
    Frame1[1] = NewFrame(this, QStringLiteral("Kodlamalar"), FrameLeft, FrameTop, FrameWidth, FrameHeight);
    Label1[4] = NewLabel(Frame1[1], QStringLiteral("Alanlar"), 120, 240, 1695, 255);
    Label1[5] = NewLabel(Frame1[1], QStringLiteral("Pencere No"), 1920, 240, 1335, 255);
    Label1[3] = NewLabel(Frame1[1], QStringLiteral("Başlık"), 4320, 240, 855, 255);
    // Coding row k starts at fixed offsets: Combo1[20 + k], Text1[80 + 2k] for the region,
    // Text1[81 + 2k] for the hidden value and Label1[6 + k] for the arrow. Row 3 therefore has
    // Combo1[23], Text1[86], Text1[87] and Label1[9]. The row labels must end before Label1[24],
    // which is the font size heading.
    for (std::size_t k = 0; k < CodingRowCount; ++k) {
        const int top = RowTop + RowStep * static_cast<int>(k);
        Combo1[20 + k] = MakeFieldList(Frame1[1], top, Module1::CodableFields());
        Text1[80 + 2 * k] = NewControl<QLineEdit>(Frame1[1], 1920, top, 1335, 285);
        // The operator cannot type a region number; it gets here from a click on the drawing or
        // from a loaded layout.
        Text1[80 + 2 * k]->setEnabled(false);
        Forms::ReadableWhenDisabled(Text1[80 + 2 * k]); // the only sign of the region picked
        Command7[k] = NewButton(Frame1[1], QStringLiteral("<-- Sil"), 3360, top, 735, 255);
        Label1[6 + k] = NewLabel(Frame1[1], QStringLiteral("---"), 4080, top, 255, 255);
        // A label paints its palette's Window colour only when it fills its own background;
        // without this the orange would not show.
        Label1[6 + k]->setAutoFillBackground(true);
        QPalette arrow = Label1[6 + k]->palette();
        arrow.setColor(QPalette::Window, LightOrange);
        Label1[6 + k]->setPalette(arrow);
        Check1[k] = NewControl<QCheckBox>(Frame1[1], 4440, top, 255, 255);
        Text1[81 + 2 * k] = NewControl<QLineEdit>(Frame1[1], 4920, top, 855, 285);
        // This box is never shown to the operator. It carries the row's hidden value from a load
        // to the next save, so removing it would lose that value.
        Text1[81 + 2 * k]->setEnabled(false);
        Text1[81 + 2 * k]->hide();
    }
    Label3 = NewLabel(Frame1[1], QStringLiteral("Sağdan Seçiniz  ------>"), 120, 7200, 4455, 375);
    QFont arrowFont(QStringLiteral("Arial"));
    arrowFont.setPointSizeF(14.25);
    arrowFont.setBold(true);
    arrowFont.setItalic(true);
    Label3->setFont(arrowFont);
    // The window starts in text mode, in step with the caption "Kodlamalar" that Command2 gets
    // below and ToggleCodingMode tests.
    Frame1[1]->hide();

    // ---- Frame3 "Resim": the photo area
    Frame3 = NewFrame(this, QStringLiteral("Resim"), FrameLeft, FrameTop, FrameWidth, FrameHeight);
    Label1[25] = NewLabel(Frame3, QStringLiteral("Sol kenar (cm)"), 1800, 240, 975, 435);
    Label1[26] = NewLabel(Frame3, QStringLiteral("Üst kenar (cm)"), 2880, 240, 975, 435);
    Label1[27] = NewLabel(Frame3, QStringLiteral("Genişlik (cm)"), 1800, 1320, 975, 435);
    Label1[28] = NewLabel(Frame3, QStringLiteral("Yükseklik (cm)"), 2880, 1320, 975, 435);
    // The photo boxes are numbered top, left, height, width, folder (40 to 44), so the top comes
    // before the left here, the other way round from the text windows. The indices 45 to 79 get no
    // box, and a loop over the whole of Text1 would meet pointers that were not set here.
    Text1[41] = NewControl<QLineEdit>(Frame3, 1800, 720, 855, 285);
    Text1[40] = NewControl<QLineEdit>(Frame3, 2880, 720, 855, 285);
    Text1[43] = NewControl<QLineEdit>(Frame3, 1800, 1800, 855, 285);
    Text1[42] = NewControl<QLineEdit>(Frame3, 2880, 1800, 855, 285);
    Text1[44] = NewControl<QLineEdit>(Frame3, 1800, 2640, 2055, 285);
    Command10 = NewButton(Frame3, QStringLiteral("Seç"), 4080, 2640, 615, 255);
    // The two-word column heads of the lengths wrap onto a second line, above their boxes.
    for (std::size_t i : {1, 2, 25, 26, 27, 28}) {
        Label1[i]->setWordWrap(true);
    }
    Frame3->hide();

    // ---- Frame2 "Görüntü": the drawing
    Frame2 = NewFrame(this, QStringLiteral("Görüntü"), 5520, 840, 6855, 7935);
    Picture1 = NewControl<SheetPicture>(Frame2, 0, 240, 5440, 7693);
    Picture1->setEnabled(false); // mouse input only in coding mode
    Label5 = NewLabel(Frame2, QStringLiteral("Pencere No"), 5640, 480, 975, 255);
    Label5->setAlignment(Qt::AlignCenter);
    Label4 = NewLabel(Frame2, QString(), 5640, 840, 975, 255);
    Label4->setAlignment(Qt::AlignCenter);
    // Lies exactly over Picture1 as its sibling, so the help covers the drawing while shown and
    // the drawing gets no mouse input beneath it.
    Picture2 = NewControl<QLabel>(Frame2, 0, 240, 5440, 7693);
    Picture2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Picture2->setAutoFillBackground(true);
    QPalette help = Picture2->palette();
    help.setColor(QPalette::Window, Qt::white);
    Picture2->setPalette(help);
    Picture2->hide();

    // ---- Bottom row
    Command2 = NewButton(this, QStringLiteral("Kodlamalar"), 240, 9120, 1695, 375);
    Command11 = NewButton(this, QStringLiteral("Resim Bilgi Aç"), 240, 9600, 1695, 375);
    Command3 = NewButton(this, QStringLiteral("Kaydet"), 2160, 9240, 1695, 375);
    Command4 = NewButton(this, QStringLiteral("Çıkış"), 4080, 9240, 1695, 375);
    Label2[1] = NewLabel(this, QStringLiteral("FMT"), 6000, 9240, 495, 255);
    Text3 = NewControl<QLineEdit>(this, 6600, 9240, 3615, 285);
    Command6 = NewButton(this, QStringLiteral("Seç"), 10320, 9240, 615, 255);
    Command5 = NewButton(this, QStringLiteral("İleri"), 11040, 9240, 1695, 375);
    SetDefaultButton(Command5);
    SetCancelButton(Command4);

    // ---- Events
    connect(Combo2, &QComboBox::editTextChanged, this, &frmPencere::Combo2_Change);
    // The signals are connected after all controls are built, so nothing set during building runs
    // a handler that would need the database or a control still to come.
    connect(Combo2, &QComboBox::activated, this, &frmPencere::Combo2_Click);
    connect(Command1, &QPushButton::clicked, this, &frmPencere::Command1_Click);
    connect(Command9, &QPushButton::clicked, this, &frmPencere::Command9_Click);
    for (std::size_t i = 0; i < Combo1.size(); ++i) {
        const int index = static_cast<int>(i);
        // The activated signal comes only from the operator's choice, not from setCurrentIndex.
        // Showing a loaded layout therefore leaves SelectedCodingRow alone.
        connect(Combo1[i], &QComboBox::activated, this, [this, index] { Combo1_Click(index); });
        // The filter sees the list's key events before the list does, which is what lets the space
        // bar be taken away from it.
        Combo1[i]->installEventFilter(this);
    }
    for (std::size_t k = 0; k < Command7.size(); ++k) {
        const int index = static_cast<int>(k);
        connect(Command7[k], &QPushButton::clicked, this, [this, index] { Command7_Click(index); });
    }
    // Every element of Label1 is used here, headings included, so each one must have been created
    // by now.
    for (QLabel* label : Label1) {
        label->installEventFilter(this);
    }
    connect(Command10, &QPushButton::clicked, this, &frmPencere::Command10_Click);
    connect(Picture1, &SheetPicture::MouseMove, this, &frmPencere::Picture1_MouseMove);
    connect(Picture1, &SheetPicture::MouseUp, this, &frmPencere::Picture1_MouseUp);
    connect(Command2, &QPushButton::clicked, this, &frmPencere::Command2_Click);
    connect(Command11, &QPushButton::clicked, this, &frmPencere::Command11_Click);
    connect(Command3, &QPushButton::clicked, this, &frmPencere::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &frmPencere::Command4_Click);
    // textChanged also fires when the program sets the text, unlike textEdited. ShowLayout and
    // ChooseFmtFile depend on that to get the file read.
    connect(Text3, &QLineEdit::textChanged, this, &frmPencere::Text3_Change);
    connect(Command6, &QPushButton::clicked, this, &frmPencere::Command6_Click);
    connect(Command5, &QPushButton::clicked, this, &frmPencere::Command5_Click);
}

// ---- Load and activation: every step stands alone, and one that fails is skipped.

void frmPencere::Load() {
    // Comes before the open, so that a database name given without a folder is looked for in the
    // program's folder.
    Forms::MakeProgramFolderCurrent();
    // Lets the next activation fill the form-type list; ActivationSteps lowers it again.
    FirstActivation = true;
    Drawing = DrawingConstants{};
    SelectedCodingRow = 0;
    Dao::Failure failure;
    Connection = Dao::OpenDatabase(LayoutDatabaseName, &failure);
    // Said once, here: every keystroke in the form-type box tries the file again in silence.
    if (!Connection) {
        Forms::MsgBox(this, Module1::DatabaseFailureText(failure), QMessageBox::Ok);
    }
    // Runs even without a connection, as each of its steps accepts nullptr. It comes before any
    // table is opened by this window, so a recordset opened later finds the added columns.
    RunSchemaSetup(Connection.get());
    ShowSelectedCodingRow();
}

void frmPencere::Activate() {
    ActivationSteps();
}

void frmPencere::ActivationSteps() {
    Forms::MakeProgramFolderCurrent();
    // Only the first activation after Load goes on from here. Later ones just make the program
    // folder current again and leave the list and the typed name as they are.
    if (!FirstActivation) {
        return;
    }
    FirstActivation = false;
    FormTypeRecordset = Connection ? Connection->OpenRecordset(LayoutColumns::FormTypeTable) : nullptr;
    // Filling the list is no edit of the form-type name: the layout is not loaded for it.
    const QSignalBlocker quiet(Combo2);
    Combo2->clear();
    // With no recordset, or when there is no first row to move to, the list simply stays empty and
    // a name can still be typed.
    if (FormTypeRecordset && FormTypeRecordset->MoveFirst()) {
        while (!FormTypeRecordset->Eof()) {
            Combo2->addItem(FormTypeRecordset->Fields(LayoutColumns::NameColumn).Value().toText());
            FormTypeRecordset->MoveNext();
        }
    }
    // Qt selects the first item added to an empty list, so the choice and the text are taken back.
    // The blocker is still in force here, and neither step loads a layout.
    Combo2->setCurrentIndex(-1);
    Combo2->setEditText(QString());
}

// ---- Modes and overlays

void frmPencere::ToggleCodingMode() {
    // The button's caption is the only record of the mode: it names the mode the next click leads
    // to. A changed caption here or in BuildControls must be changed in both places, or the
    // comparison fails.
    if (Command2->text() == QStringLiteral("Kodlamalar")) {
        Command2->setText(QStringLiteral("Metin"));
        Frame1[1]->move(Forms::TwipsToPixels(FrameLeft), Forms::TwipsToPixels(FrameTop));
        Frame1[1]->show();
        Frame1[0]->hide();
        Picture1->setEnabled(true);
    } else {
        Command2->setText(QStringLiteral("Kodlamalar"));
        Frame1[1]->hide();
        Frame1[0]->show();
        Picture1->setEnabled(false);
    }
    // Either switch also closes the photo frame, which lies over both tables, and sets its
    // button's caption back so that the next click opens it.
    Command11->setText(QStringLiteral("Resim Bilgi Aç"));
    Frame3->hide();
    SelectedCodingRow = 0;
}

void frmPencere::TogglePictureFrame() {
    // isHidden asks whether the frame itself was hidden, whatever the state of its parents;
    // isVisible would also be false while the window is not on the screen.
    if (!Frame3->isHidden()) {
        Frame3->hide();
        Command11->setText(QStringLiteral("Resim Bilgi Aç"));
    } else {
        Frame3->move(Forms::TwipsToPixels(FrameLeft), Forms::TwipsToPixels(FrameTop));
        Frame3->show();
        // The frame of the current mode stays shown underneath, so the photo frame has to be
        // brought to the front. Closing it uncovers that frame again without a change of mode.
        Frame3->raise();
        Command11->setText(QStringLiteral("Resim Bilgi Kapa"));
    }
}

void frmPencere::ToggleHelpPicture() {
    if (!Picture2->isHidden()) {
        Picture2->hide();
        Command9->setText(QStringLiteral("Yardım"));
    } else {
        // Painted when first asked for: most sessions never open the help.
        if (Picture2->pixmap().isNull()) {
            Picture2->setPixmap(QPixmap::fromImage(HelpPicture()));
        }
        Picture2->move(0, Forms::TwipsToPixels(240));
        Picture2->show();
        Picture2->raise();
        Command9->setText(QStringLiteral("Yardım Kapat"));
    }
}

void frmPencere::ChoosePictureFolder() {
    Text1[44]->setText(Module1::BrowseForFolder(QStringLiteral("Klasör seç")));
}

// Empties the field and the region of row k and does nothing for a row out of range. The tick and
// the hidden value stay as they are.
void frmPencere::ClearCodingRow(int k) {
    if (k < 0 || k >= CodingRowCount) {
        return;
    }
    const auto row = static_cast<std::size_t>(k);
    Combo1[20 + row]->setCurrentIndex(-1);
    Text1[80 + 2 * row]->clear();
}

// ---- The sheet map

void frmPencere::ChooseFmtFile() {
    // The dialog object is made at the first use and kept for later ones.
    if (!FmtDialog) {
        FmtDialog = std::make_unique<clsDialog>();
    }
    const QString path =
        FmtDialog->ShowOpen(this, QStringLiteral("Dosya Aç"), QString(), FmtFilter, Dialogs::PathMustExist);
    // An empty path means that no file was chosen; the current path and drawing stay.
    if (path.isEmpty()) {
        return;
    }
    // Checks for a regular file before the path box is touched, so a name that is missing or is a
    // folder leaves the present sheet map in place.
    if (!QFileInfo(path).isFile()) {
        Forms::MsgBox(this, path + QStringLiteral(" isimli dosya bulunamadı"), QMessageBox::Ok);
        return;
    }
    // A new path reads and draws the file through the box's change handler. The same path
    // changes no text, so the file (perhaps changed on disk) is read again here, on a cleared
    // surface: drawn over the old picture, regions it no longer has would still show.
    if (Text3->text() == path) {
        ReloadFmtFile();
    } else {
        Text3->setText(path);
    }
}

// Clears the surface and the regions first, then reads, then draws; the drawing works from the
// regions just read. As the handler of the path box it runs at every change, so also for each
// character typed there.
void frmPencere::ReloadFmtFile() {
    Picture1->Cls();
    ClearFmtRegions();
    // DrawSheetPreview would reset the boxes itself, but this branch ends before it.
    if (Text3->text().isEmpty()) {
        // A blank surface offers nothing to pick.
        RegionBoxes.fill(RegionBox{});
        return;
    }
    ReadFmtFile(Text3->text());
    DrawSheetPreview();
}

// Takes the regions from the shared State().SheetMap, so the map must have been read before. The
// free function needs its leading colons because this method hides the name.
void frmPencere::DrawSheetPreview() {
    ::DrawSheetPreview(Picture1->Drawing(), Module1::State().SheetMap, Drawing, RegionBoxes);
    Picture1->update();
}

void frmPencere::ShowRegionUnderMouse(int xTwips, int yTwips) {
    const int n = RegionAt(RegionBoxes, Module1::State().SheetMap.FmtRegionCount, xTwips, yTwips);
    Label4->setText(n > 0 ? QString::number(n) : QString());
    // Paints the number at once instead of waiting for the event loop, so it keeps up with the
    // mouse.
    Label4->repaint();
}

// Puts the region under the mouse into the selected row and moves on to the next, so that
// successive clicks fill successive rows. A region of row 1, columns 1 and 2, has a box from 120
// to 315 across and 180 to 270 down; a click at 150, 225 picks it. A click outside every box
// changes nothing.
void frmPencere::AssignRegionToCodingRow(int xTwips, int yTwips) {
    const int n = RegionAt(RegionBoxes, Module1::State().SheetMap.FmtRegionCount, xTwips, yTwips);
    if (n == 0) {
        return;
    }
    SelectedCodingRow = static_cast<std::int16_t>(std::clamp<int>(SelectedCodingRow, 0, CodingRowCount - 1));
    Text1[80 + 2 * static_cast<std::size_t>(SelectedCodingRow)]->setText(QString::number(n));
    // After a pick for row 0 the selection is row 1. On the last row it stays there, and another
    // pick overwrites that row's number.
    SelectedCodingRow = static_cast<std::int16_t>(std::min(SelectedCodingRow + 1, CodingRowCount - 1));
    ShowSelectedCodingRow();
}

// Label 6 belongs to row 0, so label 9 selects row 3. Clicks on headings arrive here too: labels 0
// to 5 end up on the first row, and 24 to 28 on the last.
void frmPencere::SelectCodingRow(int label1Index) {
    SelectedCodingRow = static_cast<std::int16_t>(std::clamp(label1Index - 6, 0, CodingRowCount - 1));
    ShowSelectedCodingRow();
}

// Resets all rows before marking one, so two arrows never stand together. The row is clamped for
// display only; SelectedCodingRow itself is not changed.
void frmPencere::ShowSelectedCodingRow() {
    for (std::size_t k = 0; k < CodingRowCount; ++k) {
        Label1[6 + k]->setText(QStringLiteral("---"));
    }
    const int row = std::clamp<int>(SelectedCodingRow, 0, CodingRowCount - 1);
    Label1[6 + static_cast<std::size_t>(row)]->setText(QStringLiteral("<-"));
}

// ---- Events

bool frmPencere::eventFilter(QObject* watched, QEvent* event) {
    // The space bar empties a list; it does not open it.
    if (Forms::KeepSpaceBar(watched, event, Combo1,
                            [this](int index) { Combo1_KeyUp(index, Qt::Key_Space); })) {
        return true;
    }
    // A QLabel has no click signal, so a left release inside the label counts as one; a release
    // after dragging off it does not. The event is then passed on as usual.
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto found = std::find(Label1.begin(), Label1.end(), watched);
        if (found != Label1.end()) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton && (*found)->rect().contains(mouse->position().toPoint())) {
                Label1_Click(static_cast<int>(found - Label1.begin()));
            }
        }
    }
    return Forms::Form::eventFilter(watched, event);
}

// ---- The layout

LayoutValues frmPencere::Values() const {
    LayoutValues values;
    values.FormTypeName = TextOf(Combo2);
    values.Code = TextOf(Text2);
    for (std::size_t k = 0; k < TextWindowCount; ++k) {
        LayoutValues::TextWindow& window = values.TextWindows[k];
        window.Field = TextOf(Combo1[k]);
        window.Left = TextOf(Text1[2 * k]);
        window.Top = TextOf(Text1[2 * k + 1]);
        window.FontSize = TextOf(Text4[k]);
    }
    for (std::size_t k = 0; k < CodingRowCount; ++k) {
        LayoutValues::Coding& coding = values.Codings[k];
        coding.Field = TextOf(Combo1[20 + k]);
        coding.Region = TextOf(Text1[80 + 2 * k]);
        coding.Hidden = TextOf(Text1[81 + 2 * k]);
        coding.ShowsText = IsTicked(Check1[k]);
    }
    values.Photo.Top = TextOf(Text1[40]);
    values.Photo.Left = TextOf(Text1[41]);
    values.Photo.Height = TextOf(Text1[42]);
    values.Photo.Width = TextOf(Text1[43]);
    values.Photo.Folder = TextOf(Text1[44]);
    values.FmtPath = TextOf(Text3);
    return values;
}

// Puts a loaded layout into the boxes, the counterpart of Values. The form-type name is left out:
// Combo2 already holds it, and changing its text here would start another load.
void frmPencere::ShowLayout(const LoadedLayout& loaded) {
    const LayoutValues& values = loaded.Values;
    SetText(Text2, values.Code);
    for (std::size_t k = 0; k < TextWindowCount; ++k) {
        const LayoutValues::TextWindow& window = values.TextWindows[k];
        Choose(Combo1[k], window.Field);
        SetText(Text1[2 * k], window.Left);
        SetText(Text1[2 * k + 1], window.Top);
    }
    for (std::size_t k = 0; k < CodingRowCount; ++k) {
        const LayoutValues::Coding& coding = values.Codings[k];
        Choose(Combo1[20 + k], coding.Field);
        SetText(Text1[80 + 2 * k], coding.Region);
        SetText(Text1[81 + 2 * k], coding.Hidden);
        SetTicked(Check1[k], coding.ShowsText);
    }
    // Emptying a path box that held a path clears the drawing through its change handler, so that
    // the same path read again is drawn on a cleared surface, and no path leaves none.
    SetText(Text3, QString());
    SetText(Text3, values.FmtPath);
    // Without the flag the sizes in values are empty, and copying them would wipe the boxes. The
    // photo area below is guarded for the same reason.
    if (loaded.FontSizesStored) {
        for (std::size_t k = 0; k < TextWindowCount; ++k) {
            SetText(Text4[k], values.TextWindows[k].FontSize);
        }
    }
    if (loaded.PictureStored) {
        SetText(Text1[44], values.Photo.Folder);
        SetText(Text1[41], values.Photo.Left);
        SetText(Text1[40], values.Photo.Top);
        SetText(Text1[43], values.Photo.Width);
        SetText(Text1[42], values.Photo.Height);
    }
}

// Hands out references to the window's own pointers, not copies, so the store can open or replace
// them in place. A raw recordset pointer kept across a store call may no longer be valid
// afterwards.
LayoutConnection frmPencere::Tables() {
    return LayoutConnection{Connection, FormTypeRecordset, LayoutRecordset};
}

// The name is passed as it stands in the box, even half typed, because each change of the text
// loads again.
void frmPencere::LoadLayout() {
    ShowLayout(::LoadLayout(Tables(), TextOf(Combo2)));
}

void frmPencere::SaveLayout() {
    TellOutcome(::SaveLayout(Tables(), Values()));
}

void frmPencere::RegisterFormType() {
    TellOutcome(::RegisterFormType(Tables(), Values()));
}

// Shared by saving and registering. A failure is told and ends the matter, as nothing was stored
// then.
void frmPencere::TellOutcome(const LayoutSaveOutcome& outcome) {
    if (outcome.Failure) {
        Forms::MsgBox(this, *outcome.Failure, QMessageBox::Ok);
        return;
    }
    if (outcome.FormTypeAdded) {
        ActivationSteps();
    }
}

void frmPencere::Combo2_Change() {
    LoadLayout();
    // A pick from the list changes the text first and reports the click straight after, in the
    // same event: that click finds its layout loaded already. Once the event is over, a click
    // loads again, as picking the name that already stands in the box does.
    m_layoutLoadedByChange = true;
    // The queued call runs once control is back in the event loop, later than a click reported
    // directly after the change.
    QMetaObject::invokeMethod(
        this, [this] { m_layoutLoadedByChange = false; }, Qt::QueuedConnection);
}

void frmPencere::Combo2_Click() {
    // Reads and lowers the flag in one step, so it excuses one click only.
    if (std::exchange(m_layoutLoadedByChange, false)) {
        return;
    }
    LoadLayout();
}

void frmPencere::Command1_Click() {
    RegisterFormType();
}

void frmPencere::Command9_Click() {
    ToggleHelpPicture();
}

// Choosing a field in a coding row makes that row the one the next region goes to: list 23 selects
// row 3. Lists below 20 belong to the text windows and select nothing.
void frmPencere::Combo1_Click(int index) {
    if (index >= 20 && index < 20 + CodingRowCount) {
        SelectedCodingRow = static_cast<std::int16_t>(index - 20);
    }
}

// Reached from the event filter, with 32 for the space bar. Index -1 leaves the list without a
// choice, which Values then reports as an empty field.
void frmPencere::Combo1_KeyUp(int index, int keyCode) {
    if (keyCode == 32 && index >= 0 && index < static_cast<int>(Combo1.size())) {
        Combo1[static_cast<std::size_t>(index)]->setCurrentIndex(-1);
    }
}

// The index is the coding row itself, without the offset of 20 that Combo1 uses.
void frmPencere::Command7_Click(int index) {
    ClearCodingRow(index);
}

void frmPencere::Label1_Click(int index) {
    SelectCodingRow(index);
}

void frmPencere::Command10_Click() {
    ChoosePictureFolder();
}

void frmPencere::Picture1_MouseMove(int xTwips, int yTwips) {
    ShowRegionUnderMouse(xTwips, yTwips);
}

// Arrives only in coding mode, because Picture1 is disabled otherwise and then gets no mouse
// events.
void frmPencere::Picture1_MouseUp(int xTwips, int yTwips) {
    AssignRegionToCodingRow(xTwips, yTwips);
}

void frmPencere::Command2_Click() {
    ToggleCodingMode();
}

void frmPencere::Command11_Click() {
    TogglePictureFrame();
}

void frmPencere::Command3_Click() {
    SaveLayout();
}

void frmPencere::Command4_Click() {
    Close();
}

void frmPencere::Text3_Change() {
    ReloadFmtFile();
}

void frmPencere::Command6_Click() {
    ChooseFmtFile();
}

// Passes on what the boxes hold at this moment, whether or not it has been saved.
void frmPencere::Command5_Click() {
    GoToStep2(Values());
}

// Registers a way to make the window, not a window: the controls are built only when the lambda is
// called, and each call makes a new one.
void RegisterDesignerForms() {
    Forms::RegisterForm(QStringLiteral("frmPencere"), [] { return new frmPencere; });
}
