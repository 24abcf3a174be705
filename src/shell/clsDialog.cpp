#include "shell/clsDialog.h"

#include "platform/basic/TextCase.h"
#include "platform/dialogs/FileDialogs.h"

#include <QFileInfo>

namespace {

constexpr QChar Nul = u'\0';

// The description/pattern pairs of a NUL-separated filter, up to the first empty element.
// A description without its pattern is no entry. A NUL after the last element may be there or
// not: either way it ends the list.
QList<Dialogs::FilterEntry> FilterEntries(const QString& filter) {
    QList<Dialogs::FilterEntry> entries;
    const QStringList elements = filter.split(Nul);
    for (qsizetype i = 0; i + 1 < elements.size(); i += 2) {
        if (elements[i].isEmpty() || elements[i + 1].isEmpty()) {
            break;
        }
        entries.append({elements[i], elements[i + 1]});
    }
    return entries;
}

// The path as the dialog hands it back: blanks at both ends and a NUL that ends it removed.
QString CleanResult(const QString& result) {
    QString path = TrimBlanks(result);
    if (path.endsWith(Nul)) {
        path.chop(1);
    }
    return path;
}

} // namespace

QString clsDialog::ShowOpen(QWidget* owner, const QString& title, const QString& initialFolder,
                            QString filter, unsigned flags) {
    return Show(false, owner, title, initialFolder, filter, QString(), flags);
}

QString clsDialog::ShowSave(QWidget* owner, const QString& title, const QString& initialFolder,
                            QString filter, const QString& defaultExtension, unsigned flags) {
    return Show(true, owner, title, initialFolder, filter, defaultExtension, flags);
}

QString clsDialog::Show(bool save, QWidget* owner, const QString& title, const QString& initialFolder,
                        const QString& filter, const QString& defaultExtension, unsigned flags) {
    Dialogs::Request request;
    request.kind = save ? Dialogs::Kind::Save : Dialogs::Kind::Open;
    request.owner = owner;
    request.title = title;
    request.initialFolder = initialFolder;
    if (request.initialFolder.isEmpty() && !m_fileName.isEmpty()) {
        request.initialFolder = QFileInfo(m_fileName).absolutePath();
    }
    request.filter = FilterEntries(filter);
    request.defaultExtension = defaultExtension;
    request.flags = flags;

    const std::optional<QString> chosen = Dialogs::Run(request);
    if (!chosen) {
        return QString();
    }
    const QString result = CleanResult(*chosen);
    if (!result.isEmpty()) {
        m_fileName = result;
    }
    return result;
}
