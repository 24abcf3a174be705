#pragma once

// A person at the real Open dialog: typing names into its file-name box and pressing Enter, and
// reading and closing whatever it complains of.

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QList>
#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <QTest>
#include <QTimer>
#include <utility>

struct TypedName {
    TypedName(QString typed) : name(std::move(typed)) {} // NOLINT: a list of names reads as one

    QString name;
    // Filled in as the name is typed:
    bool stayedOpen = false; // the dialog was still open after Enter
    QString complaint;       // the text of the message it showed over itself, empty for none
};

namespace FileDialogAnswersDetail {

inline void TypeNames(QFileDialog* shownDialog, QList<TypedName>& names) {
    QPointer<QFileDialog> dialog = shownDialog;
    auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    for (TypedName& typed : names) {
        // A complaint is a modal box of its own, shown while Enter is being handled.
        QTimer::singleShot(0, [&typed] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                typed.complaint = box->text();
                box->done(QMessageBox::Ok);
            }
        });
        edit->setText(typed.name); // as typed, without the completer's list in the way
        QTest::keyClick(edit, Qt::Key_Return);
        typed.stayedOpen = dialog && dialog->isVisible();
        if (!typed.stayedOpen) {
            return;
        }
        QCoreApplication::processEvents(); // no complaint: the check above finds none
    }
    if (dialog && dialog->isVisible()) {
        dialog->reject();
    }
}

} // namespace FileDialogAnswersDetail

// Once the code that runs next shows a file dialog (within a few seconds, in its event loop),
// types each name in turn and presses Enter; when the dialog is still open after the last, it is
// cancelled. shown tells whether a dialog came at all. Call it right before the code that shows
// the dialog; names and shown must live until that code returns.
inline void AnswerTheNextFileDialog(QList<TypedName>& names, bool* shown = nullptr) {
    if (shown) {
        *shown = false;
    }
    auto* watch = new QTimer(qApp);
    watch->setInterval(10);
    auto* tries = new int(500);
    QObject::connect(watch, &QTimer::timeout, [watch, tries, &names, shown] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog && --*tries > 0) {
            return;
        }
        watch->stop();
        watch->deleteLater();
        delete tries;
        if (dialog) {
            if (shown) {
                *shown = true;
            }
            FileDialogAnswersDetail::TypeNames(dialog, names);
        }
    });
    watch->start();
}
