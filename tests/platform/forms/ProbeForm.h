/*
 * Gives the tests a form with the usual controls and with counters that record which steps ran and
 * which button was clicked, plus helpers that clear windows away between tests. The constructor
 * places the controls in twips and connects each button to its own counter.
 */
#pragma once

#include "platform/forms/Form.h"
#include "platform/forms/Program.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// A window that counts its steps and clicks, with the usual controls to put the focus in.
class ProbeForm : public Forms::Form {
public:
    ProbeForm() {
        SetSizeTwips(6000, 4500);
        edit = new QLineEdit(this);
        PlaceTwips(edit, 120, 120, 2400, 315);
        editableCombo = new QComboBox(this);
        editableCombo->setEditable(true);
        PlaceTwips(editableCombo, 120, 600, 2400, 315);
        listCombo = new QComboBox(this);
        listCombo->addItems({QStringLiteral("a"), QStringLiteral("b")});
        PlaceTwips(listCombo, 120, 1080, 2400, 315);
        check = new QCheckBox(this);
        PlaceTwips(check, 120, 1560, 255, 255);
        okButton = new QPushButton(QStringLiteral("İleri"), this);
        PlaceTwips(okButton, 120, 3000, 1695, 375);
        cancelButton = new QPushButton(QStringLiteral("Çıkış"), this);
        // The buttons stand in a row without overlap: the first ends at 1815 and this one starts
        // at 2000, ends at 3695, and the next starts at 3900.
        PlaceTwips(cancelButton, 2000, 3000, 1695, 375);
        otherButton = new QPushButton(QStringLiteral("Kaydet"), this);
        PlaceTwips(otherButton, 3900, 3000, 1695, 375);
        connect(okButton, &QPushButton::clicked, this, [this] { ++okClicks; });
        connect(cancelButton, &QPushButton::clicked, this, [this] { ++cancelClicks; });
        connect(otherButton, &QPushButton::clicked, this, [this] { ++otherClicks; });
        SetDefaultButton(okButton);
        SetCancelButton(cancelButton);
    }

    int loads = 0, activations = 0, unloads = 0;
    int okClicks = 0, cancelClicks = 0, otherClicks = 0;
    // The controls are children of the form, which deletes them with itself, so these pointers end
    // with it.
    QLineEdit* edit;
    QComboBox* editableCombo;
    QComboBox* listCombo;
    QCheckBox* check;
    QPushButton* okButton;
    QPushButton* cancelButton;
    QPushButton* otherButton;

protected:
    void Load() override { ++loads; }
    void Activate() override { ++activations; }
    void Unload() override { ++unloads; }
};

// Closed windows are deleted through the event loop; tests let that happen before they look.
inline void FlushDeletes() {
    // Called outside a running event loop, processEvents alone leaves deferred deletions waiting,
    // so they are sent explicitly first. The call after it handles the events that the deletions
    // cause.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// Leaves no window of one test behind for the next.
inline void CloseEveryWindow() {
    Forms::EndProgram();
    // Windows that were closed still exist until their deletion is delivered, so it is forced
    // here.
    FlushDeletes();
}
