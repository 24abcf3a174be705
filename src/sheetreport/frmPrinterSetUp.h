#pragma once

#include "platform/forms/Form.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <array>

// The printer setup dialog: printer, orientation, copies and page range, handed to the preview
// through the print-job state's PrintSettings. Choosing a printer makes it the program's current
// printer at once. "Yazdır" closes and discards the dialog; "İptal" (and Escape) only hides it,
// so that its next showing keeps the operator's choices. Controls are public members by their
// own names; a control array is a std::array with the array's own indexes.
class frmPrinterSetUp : public Forms::Form {
    Q_OBJECT
public:
    explicit frmPrinterSetUp(QWidget* parent = nullptr);
    ~frmPrinterSetUp() override;

    QComboBox* cboPrinter = nullptr;    // editable: its text is the printer handed on
    std::array<QLabel*, 3> lblLabels{}; // "Printer:", "Type:", "Port:"
    QLineEdit* txtDriver = nullptr;     // read-only
    QLineEdit* txtPort = nullptr;       // read-only

    QGroupBox* fraOrientation = nullptr;
    std::array<QRadioButton*, 2> optOrien{}; // 0 "Dikey" (orientation 1), 1 "Yatay" (orientation 2)
    std::array<QLabel*, 2> imgOrien{};       // hidden: the portrait and the landscape picture
    QLabel* imgPrinterOrien = nullptr;       // the picture of the orientation shown

    QGroupBox* fraCopies = nullptr;
    QLineEdit* txtCopies = nullptr; // 1..999
    QScrollBar* VScroll = nullptr;
    QLabel* imgCopies = nullptr;

    QGroupBox* Frame1 = nullptr;            // "Yazdırma Aralığı"
    std::array<QRadioButton*, 2> Option1{}; // 0 "Tümü", 1 "Sayfalar"
    std::array<QLabel*, 2> Label1{};        // "İlk", "Son"
    std::array<QLineEdit*, 2> Text1{};      // first and last page

    QPushButton* cmdPrint = nullptr; // "Yazdır", the default button
    QPushButton* cmdQuit = nullptr;  // "İptal", the cancel button

    // The "Printer" setting as the load read it.
    QString SavedPrinterName;

    // Event handlers, connected to the controls.
    void cboPrinter_Click();
    void optOrien_Click(int index);
    void Text1_Change();
    void txtCopies_Change();
    void VScroll_Change();
    void cmdQuit_Click();
    void cmdPrint_Click();

protected:
    void Load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void BuildControls();
    // Sets the caller's PrintOrientation on the current printer and shows what it then reports.
    void ApplyPrintOrientation();
};

// Registers the printer setup dialog ("frmPrinterSetUp") in the window registry.
void RegisterPrinterSetupForms();
