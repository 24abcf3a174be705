/*
 * Builds a small window with two buttons, one showing the window registered as "frmPencere" and
 * the other ending the program.
 */
#include "shell/Ana.h"

#include "platform/forms/FormRegistry.h"
#include "platform/forms/Program.h"

#include <QPushButton>

Ana::Ana(QWidget* parent) : Forms::Form(parent) {
    setWindowTitle(QStringLiteral("Sorvinta 2.07"));
    SetSizeTwips(5685, 5280);
    SetBackColor(QColor(0, 128, 128));

    Command1 = new QPushButton(QStringLiteral("Bilgi"), this);
    PlaceTwips(Command1, 1680, 600, 2535, 495);
    Command3 = new QPushButton(QStringLiteral("Çıkış"), this);
    PlaceTwips(Command3, 1680, 2520, 2535, 495);

    connect(Command1, &QPushButton::clicked, this, &Ana::Command1_Click);
    connect(Command3, &QPushButton::clicked, this, &Ana::Command3_Click);
}

void Ana::Load() {
    Forms::MakeProgramFolderCurrent();
}

void Ana::Command1_Click() {
    // Repeated on each click, since the current folder belongs to the whole process and may have
    // changed after Load, while the layout database is named without a path.
    Forms::MakeProgramFolderCurrent();
    Forms::Show(QStringLiteral("frmPencere"));
}

void Ana::Command3_Click() {
    Forms::EndProgram();
}
