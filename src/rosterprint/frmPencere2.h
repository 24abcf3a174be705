#pragma once

#include "rosterprint/ColumnMapping.h"
#include "rosterprint/PrintJob.h"

#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/excel/Workbook.h"
#include "platform/forms/Form.h"
#include "shell/clsDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <array>
#include <memory>

// The Step 2 window: a roster workbook's first 31 columns mapped onto the fields handed over by
// Step 1, with right alignment and grouping for the first 20, the photo and barcode columns and
// the offsets of the codings. It stores nothing itself; the print job ("Yazdır") takes its
// choices and its database objects and stores the mapping. Controls are public members by their
// own names; a control array is a std::array with the array's own indexes.
class frmPencere2 : public Forms::Form {
    Q_OBJECT
public:
    explicit frmPencere2(QWidget* parent = nullptr);
    ~frmPencere2() override;

    // A row per roster column that the import can map, the first ones with a right-align box
    // and a grouping option.
    static constexpr int MappingRowCount = ColumnMapping::MappedColumns;
    static constexpr int AlignableRowCount = ColumnMapping::AlignableColumns;

    // ---- Above the frame
    // Label1: 0 "Alanlar", 1 "Excel Başlıkları", 2 "Gruplama", 3 "Sağa Yasla",
    // 4 "Sadece Kodlamalar için", 5 "Resim alanı", 6 "Barkod alanı".
    std::array<QLabel*, 7> Label1{};
    std::array<QLabel*, 2> Label2{}; // 0 "Üst", 1 "Sol"
    // Text2: 0 top offset, 1 left offset of the codings (cm, decimal comma); 2 the group value,
    // hidden at first, placed on the chosen grouping option's row.
    std::array<QLineEdit*, 3> Text2{};
    QPushButton* Command1 = nullptr; // "&Program Sonu", the cancel button: ends the program

    // ---- Frame1[0] "Metin", holding the mapping
    std::array<QGroupBox*, 1> Frame1{};
    QPushButton* Command2 = nullptr; // "Gruplama Yok"
    // Text1[k] (k 0..30): the heading of roster column k, editable.
    std::array<QLineEdit*, MappingRowCount> Text1{};
    // Combo1[k] (k 0..30): the target field of roster column k, from the handed-over fields;
    // Combo1[31]: hidden, the 40 master field names in order (a field's number is its position
    // plus 1); Combo1[32]: the photo key's target field; Combo1[33]: the barcode's target field.
    // Drop-down lists without typing.
    std::array<QComboBox*, 34> Combo1{};
    std::array<QCheckBox*, AlignableRowCount> Check1{};     // right-align roster column k
    std::array<QRadioButton*, AlignableRowCount> Option1{}; // group on roster column k
    QComboBox* Combo2 = nullptr; // the roster column naming each pupil's photo, editable
    QComboBox* Combo3 = nullptr; // the roster column holding the barcode data, editable

    // ---- Below the frame
    QPushButton* Command3 = nullptr; // "Yazdır", the default button: the print job
    QPushButton* Command4 = nullptr; // "Çıkış": closes this window

    // ---- The window's state
    bool FirstActivation = false;
    // The roster workbook the Open dialog returned; empty when it was cancelled.
    QString RosterPath;
    // The Open dialog for the roster, created on first use.
    std::unique_ptr<clsDialog> RosterDialog;
    // sorvinta.mdb and a table recordset on Sabit, opened by the load; nullptr when they could
    // not be opened.
    std::unique_ptr<Dao::Database> LayoutDb;
    std::unique_ptr<Dao::Recordset> SabitRecordset;
    // The roster workbook and a recordset over its first worksheet; replaced by every
    // activation and by the print job; nullptr when the workbook did not open.
    std::unique_ptr<Excel::Database> RosterDb;
    std::unique_ptr<Excel::Recordset> RosterRecordset;
    // The print table, as the print job leaves it open for the preview; nullptr until then.
    std::unique_ptr<Dao::Recordset> PrintRecordset;

    // The activation steps (the dialog and the field lists only at the first after a load).
    void ActivationSteps();

    // The choices on the screen, read from the controls by the rule of shell/ControlValues.h.
    PrintJobChoices Choices() const;

    // The print job run by "Yazdır": reads the roster again, imports its rows through the
    // window's choices into the print table, stores the mapping and shows the answer-sheet
    // preview; a job that cannot run or that the file refuses says why and shows none.
    void RunPrintJob();

    // Event handlers, connected to the controls.
    void Combo1_KeyUp(int index, int keyCode);
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Option1_Click(int index);

protected:
    void Load() override;
    void Activate() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void ReopenRoster();
    bool AskForRoster();
    void FillFieldLists();
    void RestoreStoredMapping(bool firstActivation);
    void ReadRosterHeadings();
    void EnablePhotoColumn();
    void RestorePhotoAndBarcode();

    // The number of fields the first activation put into the field lists.
    int m_handedOverCount = 0;
};

// Registers the roster-print windows ("frmPencere2") in the window registry.
void RegisterRosterPrintForms();
