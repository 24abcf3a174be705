#include "platform/forms/MessageBox.h"

#include "platform/forms/Program.h"

#include <QPointer>

namespace Forms {

namespace {
MessageBoxHandler& Handler() {
    static MessageBoxHandler handler;
    return handler;
}
} // namespace

QMessageBox::StandardButton MsgBox(QWidget* owner, const QString& text,
                                   QMessageBox::StandardButtons buttons) {
    const MessageBoxRequest request{owner, ProgramTitle(), text, buttons};
    if (Handler()) {
        return Handler()(request);
    }
    // Heap-allocated with a guarded pointer: ending the program while the box is open deletes
    // the owner, and the owner's children with it.
    QPointer<QMessageBox> box = new QMessageBox(QMessageBox::NoIcon, request.title, text, buttons, owner);
    box->setWindowModality(Qt::ApplicationModal);
    const int answer = box->exec();
    delete box.data();
    return static_cast<QMessageBox::StandardButton>(answer);
}

void SetMessageBoxHandler(MessageBoxHandler handler) {
    Handler() = std::move(handler);
}

} // namespace Forms
