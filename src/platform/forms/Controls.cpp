/*
 * Builds drop-down lists on top of NewControl, adjusts the palette of disabled controls and sorts
 * key events for KeepSpaceBar, keeping no state between calls.
 */
#include "platform/forms/Controls.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QPalette>
#include <QWidget>

namespace Forms {

void ReadableWhenDisabled(QWidget* control) {
    QPalette palette = control->palette();
    for (const QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText}) {
        palette.setColor(QPalette::Disabled, role, palette.color(QPalette::Active, role));
    }
    control->setPalette(palette);
}

QComboBox* NewList(QWidget* parent, const QStringList& items, int left, int top, int width, int height) {
    auto* list = NewControl<QComboBox>(parent, left, top, width, height);
    list->addItems(items);
    // Filling an empty list makes its first entry current, so the choice is cleared after
    // addItems.
    list->setCurrentIndex(-1);
    return list;
}

QComboBox* NewTypedList(QWidget* parent, int left, int top, int width, int height) {
    auto* list = NewControl<QComboBox>(parent, left, top, width, height);
    list->setEditable(true);
    // setEditable gives the list a completer, so it can be taken away only afterwards.
    list->setCompleter(nullptr);
    list->setInsertPolicy(QComboBox::NoInsert);
    return list;
}

SpaceBar SpaceBarIn(const QEvent* event) {
    const auto type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease) {
        return SpaceBar::None;
    }
    const auto* key = static_cast<const QKeyEvent*>(event);
    if (key->key() != Qt::Key_Space) {
        return SpaceBar::None;
    }
    // A held key can send releases marked as auto-repeat; those are Kept, so one long press ends
    // in a single Released.
    return type == QEvent::KeyRelease && !key->isAutoRepeat() ? SpaceBar::Released : SpaceBar::Kept;
}

} // namespace Forms
