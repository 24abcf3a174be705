#include "platform/forms/Form.h"

#include "platform/forms/Program.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

namespace Forms {

namespace {

QList<Form*>& Forms() {
    static QList<Form*> forms;
    return forms;
}

// The form that last became active. Activation counts only when it moves from one form of the
// program to another: a message box or a file dialog coming and going does not make its owner
// activate again, and neither does coming back from another application.
QPointer<Form>& LastActivated() {
    static QPointer<Form> form;
    return form;
}

bool Clickable(const QAbstractButton* button) {
    return button && button->isEnabled() && button->isVisible();
}

// Enter and Escape must reach the form's buttons whatever control has the focus: a line edit
// or a combo box would otherwise take the key for itself. So the keys are looked at before any
// widget of a form sees them. Popups (a combo box's open list) are windows of their own and keep
// their keys.
class KeyRouter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) {
            return false;
        }
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
            return false;
        }
        auto* widget = static_cast<QWidget*>(watched);
        auto* form = qobject_cast<Form*>(widget->window());
        if (!form) {
            return false;
        }
        QAbstractButton* target = nullptr;
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // A focused command button takes Enter itself, as it takes the space bar.
            if (auto* focused = qobject_cast<QPushButton*>(widget)) {
                target = focused;
            } else {
                target = form->DefaultButton();
            }
            break;
        case Qt::Key_Escape:
            target = form->CancelButton();
            break;
        default:
            return false;
        }
        if (!Clickable(target) || target->window() != form) {
            return false;
        }
        target->click();
        return true;
    }
};

// A closed drop-down list takes no wheel: the toolkit's lists would change their choice (and
// report it as the user's pick) under a notch of a wheel that was only passing over them. An open
// list's popup is a window of its own and still scrolls. The wheel goes on to the list's parent,
// as if the list were not there.
class ClosedListWheel : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Wheel || !qobject_cast<QComboBox*>(watched)) {
            return false;
        }
        event->ignore();
        return true;
    }
};

void InstallInputFilters() {
    static KeyRouter* router = nullptr;
    if (!router) {
        router = new KeyRouter(qApp);
        qApp->installEventFilter(router);
        qApp->installEventFilter(new ClosedListWheel(qApp));
    }
}

} // namespace

Form::Form(QWidget* parent) : QWidget(parent, Qt::Window) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFont(ControlFont());
    Forms().append(this);
    InstallInputFilters();
}

Form::~Form() {
    Forms().removeOne(this);
}

QFont Form::ControlFont() {
    // fontconfig gives Arial's metric twin (fonts-liberation2); the toolkit's own default is a
    // point larger and wider, which cuts captions laid out for the platform's font.
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(8.25);
    return font;
}

QList<Form*> Form::LiveForms() {
    QList<Form*> live;
    for (Form* form : Forms()) {
        if (!form->m_unloaded) {
            live.append(form);
        }
    }
    return live;
}

void Form::Show() {
    if (m_unloaded) {
        return;
    }
    if (!m_loaded) {
        m_loaded = true;
        const QPointer<Form> self(this);
        Load();
        if (!self || m_unloaded) {
            return; // the load closed the window
        }
    }
    const bool first = !m_shownOnce;
    m_shownOnce = true;
    if (first) {
        Centre(); // where the frame is not known yet, centre the inner size now
    }
    show();
    if (first) {
        Centre(); // and the frame once the platform has one
    }
    // Shown windows come to the front and take the focus, as on the original platform; the
    // platform does not always do that by itself (no window manager under Xvfb). Activate follows
    // from the platform's activation, once the event loop delivers it.
    if (QGuiApplication::platformName() != u"offscreen") { // it has no stacking order, and says so
        raise();
    }
    activateWindow();
}

void Form::Centre() {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

void Form::ShowModal(QWidget* owner) {
    if (m_unloaded) {
        return;
    }
    if (isVisible()) {
        hide(); // modality only changes while hidden
    }
    // The owner is a window relation, not an object parent: the window's life stays its own.
    create();
    if (QWindow* handle = windowHandle()) {
        handle->setTransientParent(owner ? owner->window()->windowHandle() : nullptr);
    }
    setWindowModality(Qt::ApplicationModal);
    const QPointer<Form> self(this);
    Show();
    if (self && !m_unloaded && isVisible()) {
        QEventLoop loop;
        m_modalLoop = &loop;
        loop.exec(QEventLoop::DialogExec);
    }
    if (self) {
        m_modalLoop = nullptr;
        if (!m_unloaded) {
            setWindowModality(Qt::NonModal);
        }
    }
}

void Form::Close() {
    close();
}

void Form::Discard() {
    m_discarding = true;
    close();
}

void Form::SetSizeTwips(int width, int height) {
    resize(TwipsToPixels(width), TwipsToPixels(height));
}

void Form::PlaceTwips(QWidget* control, int left, int top, int width, int height) {
    control->setGeometry(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width),
                         TwipsToPixels(height));
}

void Form::SetBackColor(const QColor& color) {
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, color);
    setPalette(palette);
    setAutoFillBackground(true);
}

bool Form::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate && !m_unloaded && LastActivated() != this) {
        RunActivate();
    }
    return QWidget::event(event);
}

void Form::closeEvent(QCloseEvent* event) {
    if (m_unloaded) {
        event->accept();
        return;
    }
    if (!m_discarding) {
        Unload();
    }
    m_unloaded = true;
    if (LastActivated() == this) {
        LastActivated() = nullptr;
    }
    event->accept();
    FinishModal();
    emit Unloaded();
}

void Form::hideEvent(QHideEvent* event) {
    if (!event->spontaneous()) { // a minimised window is still shown
        FinishModal();
    }
    QWidget::hideEvent(event);
}

void Form::RunActivate() {
    LastActivated() = this;
    Activate();
}

void Form::FinishModal() {
    if (m_modalLoop) {
        m_modalLoop->quit();
    }
}

} // namespace Forms
