#pragma once

#include <QMessageBox>
#include <QString>
#include <functional>

class QWidget;

namespace Forms {

// A message box as the program shows it: modal to the whole program, captioned with the
// program's title, with no icon.
struct MessageBoxRequest {
    QWidget* owner = nullptr; // the window it is shown over; may be nullptr
    QString title;
    QString text;
    QMessageBox::StandardButtons buttons;
};

// Shows a message box and returns the button that closed it (Escape or the close box give the
// box's escape button).
QMessageBox::StandardButton MsgBox(QWidget* owner, const QString& text,
                                   QMessageBox::StandardButtons buttons = QMessageBox::Ok);

// Answers every message box in place of a person (tests): the handler sees the request and
// returns the button pressed. An empty handler returns to real message boxes.
using MessageBoxHandler = std::function<QMessageBox::StandardButton(const MessageBoxRequest&)>;
void SetMessageBoxHandler(MessageBoxHandler handler);

} // namespace Forms
