#include "designer/frmPencere.h"

#include "platform/forms/FormRegistry.h"

frmPencere::frmPencere(QWidget* parent) : Forms::Form(parent) {
    BuildControls();
}
frmPencere::~frmPencere() = default;

void frmPencere::BuildControls() {}
void frmPencere::Load() {}
void frmPencere::Activate() {
    ActivationSteps();
}
void frmPencere::ActivationSteps() {}
bool frmPencere::eventFilter(QObject* watched, QEvent* event) {
    return Forms::Form::eventFilter(watched, event);
}

void frmPencere::ToggleCodingMode() {}
void frmPencere::TogglePictureFrame() {}
void frmPencere::ToggleHelpPicture() {}
void frmPencere::ChoosePictureFolder() {}
void frmPencere::ClearCodingRow(int) {}
void frmPencere::ChooseFmtFile() {}
void frmPencere::ReloadFmtFile() {}
void frmPencere::DrawSheetPreview() {}
void frmPencere::ShowRegionUnderMouse(int, int) {}
void frmPencere::AssignRegionToCodingRow(int, int) {}
void frmPencere::SelectCodingRow(int) {}
void frmPencere::ShowSelectedCodingRow() {}

void frmPencere::Combo2_Change() {
    LoadLayout(*this);
}
void frmPencere::Combo2_Click() {
    LoadLayout(*this);
}
void frmPencere::Command1_Click() {
    RegisterFormType(*this);
}
void frmPencere::Command9_Click() {
    ToggleHelpPicture();
}
void frmPencere::Combo1_Click(int) {}
void frmPencere::Combo1_KeyUp(int, int) {}
void frmPencere::Command7_Click(int index) {
    ClearCodingRow(index);
}
void frmPencere::Label1_Click(int index) {
    SelectCodingRow(index);
}
void frmPencere::Command10_Click() {
    ChoosePictureFolder();
}
void frmPencere::Picture1_MouseMove(int x, int y) {
    ShowRegionUnderMouse(x, y);
}
void frmPencere::Picture1_MouseUp(int x, int y) {
    AssignRegionToCodingRow(x, y);
}
void frmPencere::Command2_Click() {
    ToggleCodingMode();
}
void frmPencere::Command11_Click() {
    TogglePictureFrame();
}
void frmPencere::Command3_Click() {
    SaveLayout(*this);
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
void frmPencere::Command5_Click() {}

void RegisterDesignerForms() {
    Forms::RegisterForm(u"frmPencere"_qs, [] { return new frmPencere; });
}
