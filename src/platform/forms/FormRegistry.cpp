/*
 * Maps names to factories and to the window each last made; Show and ShowModal go through Obtain,
 * which reuses that window until it is closed.
 */
#include "platform/forms/FormRegistry.h"

#include "platform/forms/Form.h"

#include <QHash>
#include <QPointer>

namespace Forms {

namespace {

struct Entry {
    FormFactory factory;
    QPointer<Form> loaded;
};

QHash<QString, Entry>& Registry() {
    static QHash<QString, Entry> registry;
    return registry;
}

Form* Obtain(const QString& name) {
    const auto it = Registry().find(name);
    if (it == Registry().end() || !it->factory) {
        return nullptr;
    }
    // A closed form exists until its deferred deletion, so a non-null pointer alone does not mean
    // loaded.
    if (Form* form = it->loaded; form && !form->IsUnloaded()) {
        return form;
    }
    Form* form = it->factory();
    // Stored before the form is shown, so a Load that asks for its own name finds this form
    // instead of making a second.
    it->loaded = form;
    return form;
}

} // namespace

void RegisterForm(const QString& name, FormFactory factory) {
    // A window already loaded under the name stays in the entry; the new factory serves once it
    // has closed.
    Registry()[name].factory = std::move(factory);
}

void ClearRegistry() {
    Registry().clear();
}

Form* Loaded(const QString& name) {
    const auto it = Registry().constFind(name);
    if (it == Registry().constEnd()) {
        return nullptr;
    }
    Form* form = it->loaded;
    return form && !form->IsUnloaded() ? form : nullptr;
}

Form* Show(const QString& name) {
    const QPointer<Form> form = Obtain(name);
    if (!form) {
        return nullptr;
    }
    form->Show();
    return form && !form->IsUnloaded() ? form.data() : nullptr;
}

void ShowModal(const QString& name, QWidget* owner) {
    if (Form* form = Obtain(name)) {
        form->ShowModal(owner);
    }
}

} // namespace Forms
