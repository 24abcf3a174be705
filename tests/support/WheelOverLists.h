#pragma once

// The mouse wheel passing over a window's drop-down lists, as it does when the operator scrolls
// with the pointer resting on a list they never clicked.

#include <QApplication>
#include <QComboBox>
#include <QSignalSpy>
#include <QStringList>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>

// One notch of the wheel with the pointer over the middle of a widget, away from the operator
// (up) or towards them. It comes as the platform delivers it: to the innermost control under the
// pointer (an editable list's own text box, say), going on to its parents while none takes it.
inline void WheelNotch(QWidget* widget, bool up) {
    QWidget* window = widget->window();
    const QPoint centre = widget->mapTo(window, widget->rect().center());
    QWidget* under = window->childAt(centre);
    if (!under) {
        under = window;
    }
    const QPointF local = under->mapFrom(window, centre);
    QWheelEvent notch(local, under->mapToGlobal(local), QPoint(), QPoint(0, up ? 120 : -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    // Straight to the application, as the test library sends its mouse events: sendEvent would
    // make it a synthetic event, which goes to the one control only.
    QSpontaneKeyEvent::setSpontaneous(&notch);
    qApp->notify(under, &notch);
}

struct WheelOutcome {
    int listsTried = 0;  // visible, enabled lists with entries to move between
    QStringList changed; // one line for each list whose choice moved or that reported a pick
};

// A notch down and a notch up over every visible, enabled list of the window that has entries,
// none of them focused. Between the two notches each list could reach another entry from
// wherever it stands, no choice included.
inline WheelOutcome TurnTheWheelOverEveryList(QWidget* window) {
    WheelOutcome outcome;
    const QList<QComboBox*> lists = window->findChildren<QComboBox*>();
    for (int i = 0; i < lists.size(); ++i) {
        QComboBox* list = lists[i];
        if (!list->isVisible() || !list->isEnabled() || list->count() == 0) {
            continue;
        }
        ++outcome.listsTried;
        if (list->hasFocus()) {
            list->clearFocus();
        }
        const int index = list->currentIndex();
        const QString text = list->currentText();
        QSignalSpy picks(list, &QComboBox::activated);
        WheelNotch(list, false);
        WheelNotch(list, true);
        if (list->currentIndex() != index || list->currentText() != text || !picks.isEmpty()) {
            outcome.changed.append(QStringLiteral("list %1 (%2): \"%3\" became \"%4\"")
                                       .arg(i)
                                       .arg(list->objectName())
                                       .arg(text, list->currentText()));
        }
    }
    return outcome;
}
