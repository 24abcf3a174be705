#pragma once

// The operator's hands in window tests: typing, replacing a box's text, picking a list entry
// and clicking, all as real key and mouse events.

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

// Types text key by key; letters the test library cannot map go as bare key events.
inline void Type(QWidget* target, const QString& text) {
    for (const QChar ch : text) {
        if (ch.unicode() > 32 && ch.unicode() < 127) {
            QTest::keyClick(target, static_cast<char>(ch.unicode()));
        } else {
            QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        }
    }
}

// Replaces a box's text as the operator does: click in, select all, then type.
inline void Replace(QLineEdit* box, const QString& text) {
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty()) {
        QTest::keyClick(box, Qt::Key_Delete);
    } else {
        Type(box, text);
    }
}

// Picks an entry of a drop-down list with the arrow keys, from no choice.
inline void Choose(QComboBox* list, const QString& name) {
    const int index = list->findText(name);
    ASSERT_GE(index, 0) << name.toStdString();
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Home);
    for (int i = list->currentIndex(); i < index; ++i) {
        QTest::keyClick(list, Qt::Key_Down);
    }
    ASSERT_EQ(list->currentText(), name);
}

inline void Click(QAbstractButton* button) {
    QTest::mouseClick(button, Qt::LeftButton);
}
