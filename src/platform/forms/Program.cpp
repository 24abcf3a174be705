#include "platform/forms/Program.h"

#include "platform/forms/Form.h"

#include <QApplication>
#include <QDir>
#include <QWidget>
#include <cmath>

namespace Forms {

namespace {
QString& FolderOverride() {
    static QString folder;
    return folder;
}
} // namespace

QString ProgramTitle() {
    return u"Sorvinta"_qs;
}

QString ProgramFolder() {
    if (!FolderOverride().isEmpty()) {
        return FolderOverride();
    }
    return QCoreApplication::applicationDirPath();
}

void SetProgramFolder(const QString& folder) {
    FolderOverride() = folder;
}

bool MakeProgramFolderCurrent() {
    const QString folder = ProgramFolder();
    return !folder.isEmpty() && QDir::setCurrent(folder);
}

int TwipsToPixels(int twips) {
    return static_cast<int>(std::lround(twips / double(TwipsPerPixel)));
}

void EndProgram() {
    for (Form* form : Form::LiveForms()) {
        form->Discard();
    }
    // Message boxes and file dialogs are not forms; they go too, so that no modal loop keeps the
    // program waiting for an answer nobody can give any more.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible()) {
            widget->close();
        }
    }
    QCoreApplication::quit();
}

} // namespace Forms
