#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace Forms {

class Form;

// The window types of the program by name, so that a window can open another without knowing
// its class. At most one window of each name is loaded at a time.
using FormFactory = std::function<Form*()>;

// Registers (or replaces) the factory of a window type.
void RegisterForm(const QString& name, FormFactory factory);

// Forgets every registration (tests). Open windows stay open.
void ClearRegistry();

// The loaded window of that name, or nullptr when none is loaded.
Form* Loaded(const QString& name);

// Shows the window of that name modeless: a loaded one (visible or hidden) only comes to the
// front and is activated; otherwise a new one is created and loaded. nullptr when no window of
// that name is registered or its load closed it again.
Form* Show(const QString& name);

// Shows the window of that name modal, owned by owner, as Form::ShowModal does, creating it
// when it is not loaded. Returns once it has been hidden or closed.
void ShowModal(const QString& name, QWidget* owner);

} // namespace Forms
