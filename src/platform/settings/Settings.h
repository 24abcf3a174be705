#pragma once

#include <QString>

// The per-user settings store, read only: the values the program's user keeps under the
// application "Sorvinta", section "Options".
namespace Settings {

// The value of key, or defaultValue when the store has no such key (or cannot be read).
QString GetSetting(const QString& key, const QString& defaultValue);

// Reads the settings from an INI file instead of the per-user store (tests); empty text returns
// to the per-user store.
void SetSettingsFile(const QString& path);

} // namespace Settings
