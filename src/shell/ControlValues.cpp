/*
 * Reads and writes Qt controls through pointers that may be null, so that callers need no test of
 * their own.
 */
#include "shell/ControlValues.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>

namespace ControlValues {

QString TextOf(const QLineEdit* box) {
    return box ? box->text() : QString();
}

QString TextOf(const QComboBox* list) {
    return list ? list->currentText() : QString();
}

bool IsTicked(const QAbstractButton* box) {
    return box && box->isChecked();
}

void SetText(QLineEdit* box, const QString& text) {
    if (box) {
        box->setText(text);
    }
}

void Choose(QComboBox* list, const QString& name) {
    if (list) {
        // findText gives -1 when no entry matches, and setCurrentIndex takes -1 as no choice.
        list->setCurrentIndex(list->findText(name));
    }
}

void SetTicked(QAbstractButton* box, bool ticked) {
    if (box) {
        box->setChecked(ticked);
    }
}

} // namespace ControlValues
