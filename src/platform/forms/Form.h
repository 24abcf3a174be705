#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QFont>
#include <QPointer>
#include <QWidget>

class QEventLoop;

namespace Forms {

// The base of every window of the program. Geometry is in twips (see Program.h). A window
// goes through these steps:
//  - Load: once, when it is shown while not loaded (that is, the first Show of this object);
//  - Activate: each time it becomes the program's active window, coming from another window of
//    the program or from being shown; switching to another application and back does not count;
//  - Unload, the closing steps: when the user or the program closes it (close box, Close()), but
//    not when the program ends (EndProgram) and not when it is only hidden.
// A closed window is deleted; a hidden one stays loaded and shows again without a new Load.
// Enter clicks the focused button, else the default button; Escape clicks the cancel button;
// a focused line edit or combo box does not keep either key. A closed drop-down list of any
// window ignores the mouse wheel: only a click or a key changes its choice.
// Every window and its controls write in ControlFont() unless a control sets a font of its own.
class Form : public QWidget {
    Q_OBJECT
public:
    explicit Form(QWidget* parent = nullptr);
    ~Form() override;

    // Shows the window modeless, brings it to the front and activates it. Runs Load first when
    // the window is not loaded, and centres it on the screen at its first showing. Activate runs
    // when the event loop delivers the activation, unless the window already was the active one.
    void Show();

    // Shows the window modal to the whole program, owned by owner (may be nullptr), and returns
    // once it has been hidden or closed. The window may be deleted on return when it was closed.
    void ShowModal(QWidget* owner);

    // Closes the window as its close box does: Unload runs, then the window goes.
    void Close();

    // Closes the window without its closing steps (used when the program ends).
    void Discard();

    // True once the window has been closed; it is deleted soon after.
    bool IsUnloaded() const { return m_unloaded; }

    // Every window of the program that exists now and has not been closed, oldest first.
    static QList<Form*> LiveForms();

    // The font of the platform's windows, an 8.25-point sans serif with Arial's metrics: the
    // program's twip geometry was laid out for it, so its captions fit their controls only in a
    // font of that size and width.
    static QFont ControlFont();

    // Inner size of the window in twips.
    void SetSizeTwips(int width, int height);

    // Places a child control at left, top with width and height, all in twips, relative to its
    // parent widget.
    static void PlaceTwips(QWidget* control, int left, int top, int width, int height);

    // The colour behind the window's controls.
    void SetBackColor(const QColor& color);

    // The buttons that Enter and Escape click; nullptr for none.
    void SetDefaultButton(QAbstractButton* button) { m_defaultButton = button; }
    void SetCancelButton(QAbstractButton* button) { m_cancelButton = button; }
    QAbstractButton* DefaultButton() const { return m_defaultButton; }
    QAbstractButton* CancelButton() const { return m_cancelButton; }

signals:
    // Emitted once when the window has been closed (by Close, its close box or Discard).
    void Unloaded();

protected:
    virtual void Load() {}
    virtual void Activate() {}
    virtual void Unload() {}

    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void Centre();
    void RunActivate();
    void FinishModal();

    bool m_loaded = false;
    bool m_shownOnce = false;
    bool m_unloaded = false;
    bool m_discarding = false;
    QPointer<QAbstractButton> m_defaultButton;
    QPointer<QAbstractButton> m_cancelButton;
    QEventLoop* m_modalLoop = nullptr;
};

} // namespace Forms
