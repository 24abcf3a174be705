#include "platform/forms/Controls.h"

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

SpaceBar SpaceBarIn(const QEvent* event) {
    const auto type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease) {
        return SpaceBar::None;
    }
    const auto* key = static_cast<const QKeyEvent*>(event);
    if (key->key() != Qt::Key_Space) {
        return SpaceBar::None;
    }
    return type == QEvent::KeyRelease && !key->isAutoRepeat() ? SpaceBar::Released : SpaceBar::Kept;
}

} // namespace Forms
