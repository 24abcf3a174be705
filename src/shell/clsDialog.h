#pragma once

#include <QString>

class QWidget;

// The Open and Save dialogs as a window uses them: each window keeps its own object, which
// remembers the last path it returned, so that its next dialog opens in that file's folder.
//
// A filter is a list of description/pattern pairs, every element followed by a NUL character,
// e.g. "FMT Dosyaları (*.fmt)" NUL "*.fmt" NUL; the list ends at the first empty element.
class clsDialog {
public:
    // The chosen file's full path, or empty text when the user cancelled. An empty initial
    // folder means the folder of FileName. A path chosen becomes FileName; a cancel leaves it.
    QString ShowOpen(QWidget* owner, const QString& title, const QString& initialFolder, QString filter,
                     unsigned flags);

    // As ShowOpen, with the Save dialog; defaultExtension is added to a typed name without one.
    QString ShowSave(QWidget* owner, const QString& title, const QString& initialFolder, QString filter,
                     const QString& defaultExtension, unsigned flags);

    // The path last returned (empty at first); may also be set.
    QString FileName() const { return m_fileName; }
    void SetFileName(const QString& fileName) { m_fileName = fileName; }

private:
    QString Show(bool save, QWidget* owner, const QString& title, const QString& initialFolder,
                 const QString& filter, const QString& defaultExtension, unsigned flags);

    QString m_fileName;
};
