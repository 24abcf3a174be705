#pragma once

#include "designer/LayoutStore.h"
#include "designer/LayoutValues.h"
#include "designer/SheetDrawing.h"
#include "designer/SheetPicture.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/Form.h"
#include "shell/LayoutColumns.h"
#include "shell/clsDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <array>
#include <cstdint>
#include <memory>

// The Step 1 window, the layout designer: per form type, up to 20 text windows and 18 codings,
// the photo area and the sheet-map file, with the sheet map drawn and its regions picked by
// mouse. Controls are public members by their own names; a control array is a std::array with
// the array's own indexes, and indexes the window does not have hold nullptr.
class frmPencere : public Forms::Form {
    Q_OBJECT
public:
    explicit frmPencere(QWidget* parent = nullptr);
    ~frmPencere() override;

    static constexpr int TextWindowCount = LayoutColumns::TextWindows;
    static constexpr int CodingRowCount = LayoutColumns::CodingRows;
    // Characters of a form-type name: the size of Kod_001's Sec_Ad.
    static constexpr int FormTypeNameLength = 255;

    // ---- Top row
    std::array<QLabel*, 2> Label2{}; // 0 "Form çeşidi", 1 "FMT"
    QComboBox* Combo2 = nullptr;     // the form-type name, editable
    QLineEdit* Text2 = nullptr;      // the form type's three-digit code, disabled
    QPushButton* Command1 = nullptr; // "Kaydet": registers the form type
    QPushButton* Command9 = nullptr; // "Yardım" / "Yardım Kapat"

    // ---- Left panel: Frame1[0] "Metin" (text windows), Frame1[1] "Kodlamalar" (codings),
    // Frame3 "Resim" (photo area)
    std::array<QGroupBox*, 2> Frame1{};
    QGroupBox* Frame3 = nullptr;

    // Combo1[k] (k 0..19): text window k + 1's field; Combo1[20 + k] (k 0..17): coding row k's
    // field. Drop-down lists without typing.
    std::array<QComboBox*, TextWindowCount + CodingRowCount> Combo1{};
    // Text1[2k], Text1[2k + 1] (k 0..19): left and top edge of text window k + 1 (cm);
    // Text1[40] top, [41] left, [42] height, [43] width of the photo (cm), [44] photo folder;
    // Text1[80 + 2k] (k 0..17): coding row k's region number (disabled);
    // Text1[81 + 2k]: coding row k's hidden value (hidden, disabled). 45..79 do not exist.
    std::array<QLineEdit*, 80 + 2 * CodingRowCount> Text1{};
    std::array<QLineEdit*, TextWindowCount> Text4{};     // font size of text window k + 1
    std::array<QCheckBox*, CodingRowCount> Check1{};     // "Başlık" of coding row k
    std::array<QPushButton*, CodingRowCount> Command7{}; // "<-- Sil" of coding row k
    // Captions: 0..2, 24 of "Metin"; 3..5 of "Kodlamalar"; 6 + k the arrow of coding row k;
    // 25..28 of "Resim".
    std::array<QLabel*, 29> Label1{};
    QLabel* Label3 = nullptr;         // "Sağdan Seçiniz  ------>"
    QPushButton* Command10 = nullptr; // "Seç": photo folder

    // ---- Right panel, Frame2 "Görüntü"
    QGroupBox* Frame2 = nullptr;
    SheetPicture* Picture1 = nullptr; // the drawing of the sheet map
    QLabel* Label5 = nullptr;         // "Pencere No"
    QLabel* Label4 = nullptr;         // the region under the mouse
    QLabel* Picture2 = nullptr;       // the help picture, hidden at first

    // ---- Bottom row
    QPushButton* Command2 = nullptr;  // "Kodlamalar" / "Metin"
    QPushButton* Command11 = nullptr; // "Resim Bilgi Aç" / "Resim Bilgi Kapa"
    QPushButton* Command3 = nullptr;  // "Kaydet": saves the layout
    QPushButton* Command4 = nullptr;  // "Çıkış", the cancel button
    QLineEdit* Text3 = nullptr;       // the sheet-map file's path
    QPushButton* Command6 = nullptr;  // "Seç": sheet-map file
    QPushButton* Command5 = nullptr;  // "İleri", the default button

    // ---- The window's state
    bool FirstActivation = false;
    std::int16_t SelectedCodingRow = 0; // 0..17
    DrawingConstants Drawing;           // set by the load
    RegionBoxArray RegionBoxes;

    // The window's own database objects; each may be nullptr when it could not be opened.
    std::unique_ptr<Dao::Database> Connection;         // sorvinta.mdb, opened by the load
    std::unique_ptr<Dao::Recordset> FormTypeRecordset; // Kod_001
    std::unique_ptr<Dao::Recordset> LayoutRecordset;   // Sabit

    // The Open dialog for the sheet-map file, created on first use.
    std::unique_ptr<clsDialog> FmtDialog;

    // The activation steps (the form-type list is filled only at the first after a load).
    void ActivationSteps();

    // The layout on the screen, read from the controls by the rule of shell/ControlValues.h.
    LayoutValues Values() const;
    // Shows a loaded layout: its code, every row (a field that is no entry of its list shows no
    // choice), and the font sizes and the photo area only when they were stored; the sheet-map
    // path last, emptied first, so that its change reads and draws the file again.
    void ShowLayout(const LoadedLayout& loaded);
    // The window's database objects, as the layout store opens and replaces them.
    LayoutConnection Tables();

    // Layout load, save and form-type registration. A save or registration whose writes the
    // file refuses (missing, read-only, locked past the busy time-out, disk full) stores none of
    // them and says why in one message; the window keeps what the operator entered. The load
    // never shows a message.
    void LoadLayout();
    void SaveLayout();
    void RegisterFormType();

    // Window procedures.
    void ToggleCodingMode();
    void TogglePictureFrame();
    void ToggleHelpPicture();
    void ChoosePictureFolder();
    void ClearCodingRow(int k);

    // The sheet map.
    void ChooseFmtFile();
    void ReloadFmtFile();
    void DrawSheetPreview();
    void ShowRegionUnderMouse(int xTwips, int yTwips);
    void AssignRegionToCodingRow(int xTwips, int yTwips);
    void SelectCodingRow(int label1Index);
    void ShowSelectedCodingRow();

    // Event handlers, connected to the controls.
    void Combo2_Change();
    void Combo2_Click();
    void Command1_Click();
    void Command9_Click();
    void Combo1_Click(int index);
    void Combo1_KeyUp(int index, int keyCode);
    void Command7_Click(int index);
    void Label1_Click(int index);
    void Command10_Click();
    void Picture1_MouseMove(int xTwips, int yTwips);
    void Picture1_MouseUp(int xTwips, int yTwips);
    void Command2_Click();
    void Command11_Click();
    void Command3_Click();
    void Command4_Click();
    void Text3_Change();
    void Command6_Click();
    void Command5_Click();

protected:
    void Load() override;
    void Activate() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void TellOutcome(const LayoutSaveOutcome& outcome);

    bool m_layoutLoadedByChange = false; // Combo2's text change of this event loaded the layout
};

// Registers the designer's windows ("frmPencere") in the window registry.
void RegisterDesignerForms();
