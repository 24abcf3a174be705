/*
 * Serves the program as a whole: the toolkit's Turkish texts, the program's folder, twip
 * conversion and the shutdown. The folder override and the installed translator are function-local
 * statics that last between calls. EndProgram closes the forms first, then the other visible
 * windows, and only then asks the event loop to quit.
 */
#include "platform/forms/Program.h"

#include "platform/forms/Form.h"

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QWidget>
#include <cmath>
#include <memory>
#include <utility>

namespace Forms {

namespace {
QString& FolderOverride() {
    static QString folder;
    return folder;
}

QTranslator*& ToolkitTranslator() {
    static QTranslator* translator = nullptr;
    return translator;
}
} // namespace

bool LoadToolkitTranslations() {
    if (ToolkitTranslator()) {
        return true;
    }
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QLocale(QLocale::Turkish, QLocale::Turkey), QStringLiteral("qtbase"),
                          QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(translator.get())) {
        // The unique_ptr deletes the translator here and the static stays null, so a later call
        // tries again.
        return false;
    }
    // Installing does not pass ownership to the application, so the pointer is kept for
    // UnloadToolkitTranslations to delete.
    ToolkitTranslator() = translator.release();
    return true;
}

void UnloadToolkitTranslations() {
    if (QTranslator* translator = std::exchange(ToolkitTranslator(), nullptr)) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
}

QString ProgramTitle() {
    return QStringLiteral("Sorvinta");
}

QString ProgramFolder() {
    if (!FolderOverride().isEmpty()) {
        return FolderOverride();
    }
    return QCoreApplication::applicationDirPath();
}

void SetProgramFolder(const QString& folder) {
    // An empty folder drops the override, and ProgramFolder answers with the executable's
    // directory again.
    FolderOverride() = folder;
}

bool MakeProgramFolderCurrent() {
    const QString folder = ProgramFolder();
    return !folder.isEmpty() && QDir::setCurrent(folder);
}

int TwipsToPixels(int twips) {
    // lround takes halves away from zero: 2.5 pixels become 3, and -2.5 become -3.
    return static_cast<int>(std::lround(twips / double(TwipsPerPixel)));
}

void EndProgram() {
    for (Form* form : Form::LiveForms()) {
        // Discard skips the form's Unload steps and still ends the loop of a form shown modal.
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
