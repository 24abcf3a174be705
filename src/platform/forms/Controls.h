#pragma once

#include "platform/forms/Form.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <array>

class QComboBox;
class QEvent;

// Making a window's controls, and the keys a window handles for them.
namespace Forms {

// A new control of type T on parent, at left, top with width and height, all in twips.
template <typename T> T* NewControl(QWidget* parent, int left, int top, int width, int height) {
    auto* control = new T(parent);
    Form::PlaceTwips(control, left, top, width, height);
    return control;
}

// The same for a control with a caption: a label, a command button, a check or option button.
template <typename T>
T* NewCaptioned(QWidget* parent, const QString& caption, int left, int top, int width, int height) {
    T* control = NewControl<T>(parent, left, top, width, height);
    control->setText(caption);
    return control;
}

// A frame with its title. It paints its own background, so a frame shown over another in the
// same place hides it, as the program's windows expect.
inline QGroupBox* NewFrame(QWidget* parent, const QString& caption, int left, int top, int width,
                           int height) {
    auto* frame = NewControl<QGroupBox>(parent, left, top, width, height);
    frame->setTitle(caption);
    frame->setAutoFillBackground(true);
    return frame;
}

inline QLabel* NewLabel(QWidget* parent, const QString& caption, int left, int top, int width, int height) {
    return NewCaptioned<QLabel>(parent, caption, left, top, width, height);
}

inline QPushButton* NewButton(QWidget* parent, const QString& caption, int left, int top, int width,
                              int height) {
    return NewCaptioned<QPushButton>(parent, caption, left, top, width, height);
}

// A drop-down list that takes no typing, holding items with none chosen.
QComboBox* NewList(QWidget* parent, const QStringList& items, int left, int top, int width, int height);

// A drop-down list that also takes typing, where what the operator types is the choice as it
// stands: no completion from the entries, no entry added by Enter.
QComboBox* NewTypedList(QWidget* parent, int left, int top, int width, int height);

// A control that takes no input but whose text is what the operator reads: disabled, it still
// draws its text in the colour it has when enabled, not in the greyed colour of a control that
// does not count.
void ReadableWhenDisabled(QWidget* control);

// The space bar as seen by an event filter on a drop-down list, where the program's windows use
// it to empty the list: the list must not open on it, so the filter keeps every space-bar event
// (None for any other event). Released is the release that ends a press, auto-repeats left out.
enum class SpaceBar { None, Kept, Released };
SpaceBar SpaceBarIn(const QEvent* event);

// For a window's event filter over a control array of drop-down lists: keeps the space bar from
// the list it is pressed in and calls released(index) with that list's index when it goes up.
// True when the event was kept.
template <typename List, std::size_t N, typename Released>
bool KeepSpaceBar(const QObject* watched, const QEvent* event, const std::array<List*, N>& lists,
                  Released released) {
    const SpaceBar space = SpaceBarIn(event);
    if (space == SpaceBar::None) {
        return false;
    }
    const auto found = std::find(lists.begin(), lists.end(), watched);
    if (found == lists.end()) {
        return false;
    }
    if (space == SpaceBar::Released) {
        released(static_cast<int>(found - lists.begin()));
    }
    return true;
}

} // namespace Forms
