#include "platform/forms/Controls.h"

#include <QKeyEvent>

namespace Forms {

QLabel* NewLabel(QWidget* parent, const QString& caption, int left, int top, int width, int height) {
    auto* label = NewControl<QLabel>(parent, left, top, width, height);
    label->setText(caption);
    return label;
}

QPushButton* NewButton(QWidget* parent, const QString& caption, int left, int top, int width, int height) {
    auto* button = NewControl<QPushButton>(parent, left, top, width, height);
    button->setText(caption);
    return button;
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
