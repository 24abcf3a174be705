#include "platform/dialogs/FileDialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>

namespace Dialogs {

namespace {

Handler& CurrentHandler() {
    static Handler handler;
    return handler;
}

// The file dialog takes "description (patterns)" with blank-separated patterns; a description
// that already ends with its patterns in brackets is taken as it stands.
QStringList NameFilters(const QList<FilterEntry>& filter) {
    QStringList filters;
    for (const FilterEntry& entry : filter) {
        const QString patterns = entry.pattern.split(u';', Qt::SkipEmptyParts).join(u' ').trimmed();
        if (patterns.isEmpty()) {
            continue;
        }
        const QString description = entry.description.trimmed();
        if (description.endsWith(QStringLiteral("(") + patterns + QStringLiteral(")"))) {
            filters.append(description);
        } else {
            filters.append(description.isEmpty()
                               ? patterns
                               : description + QStringLiteral(" (") + patterns + QStringLiteral(")"));
        }
    }
    return filters;
}

// The toolkit's own dialog, which refuses a name in a folder that does not exist when asked to:
// it stays open with its complaint, as it does for a missing file, and the caller never sees the
// name.
class FileDialog : public QFileDialog {
public:
    FileDialog(QWidget* owner, const QString& title, const QString& folder, bool pathMustExist)
        : QFileDialog(owner, title, folder), m_pathMustExist(pathMustExist) {
        // Not the desktop's own dialog: that one would neither refuse such a name nor follow
        // the program's language.
        setOption(QFileDialog::DontUseNativeDialog);
    }

    void accept() override {
        if (m_pathMustExist) {
            const QStringList files = selectedFiles();
            if (!files.isEmpty()) {
                const QFileInfo chosen(files.first());
                if (!chosen.isDir() && !chosen.dir().exists()) {
                    QMessageBox::warning(this, windowTitle(),
                                         chosen.absolutePath() + QStringLiteral(" isimli klasör bulunamadı"));
                    return;
                }
            }
        }
        QFileDialog::accept();
    }

private:
    bool m_pathMustExist;
};

std::optional<QString> RunFileDialog(const Request& request) {
    // On the heap behind a guarded pointer: ending the program may delete the owner, and the
    // dialog with it, while the dialog waits.
    QPointer<QFileDialog> dialog =
        new FileDialog(request.owner, request.title, request.initialFolder, request.flags & PathMustExist);
    dialog->setWindowModality(Qt::ApplicationModal);
    switch (request.kind) {
    case Kind::Open:
        dialog->setAcceptMode(QFileDialog::AcceptOpen);
        dialog->setFileMode((request.flags & FileMustExist) ? QFileDialog::ExistingFile
                                                            : QFileDialog::AnyFile);
        break;
    case Kind::Save:
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->setFileMode(QFileDialog::AnyFile);
        dialog->setDefaultSuffix(request.defaultExtension);
        dialog->setOption(QFileDialog::DontConfirmOverwrite, !(request.flags & OverwritePrompt));
        break;
    case Kind::Folder:
        dialog->setAcceptMode(QFileDialog::AcceptOpen);
        dialog->setFileMode(QFileDialog::Directory);
        dialog->setOption(QFileDialog::ShowDirsOnly);
        break;
    }
    if (request.kind != Kind::Folder) {
        const QStringList filters = NameFilters(request.filter);
        if (!filters.isEmpty()) {
            dialog->setNameFilters(filters);
            dialog->selectNameFilter(filters.first());
        }
    }
    const int result = dialog->exec();
    std::optional<QString> chosen;
    if (dialog && result == QDialog::Accepted && !dialog->selectedFiles().isEmpty()) {
        chosen = dialog->selectedFiles().first();
    }
    delete dialog.data();
    return chosen;
}

} // namespace

std::optional<QString> Run(const Request& request) {
    if (CurrentHandler()) {
        return CurrentHandler()(request);
    }
    return RunFileDialog(request);
}

void SetHandler(Handler handler) {
    CurrentHandler() = std::move(handler);
}

} // namespace Dialogs
