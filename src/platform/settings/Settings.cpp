/*
 * Looks up one value per call, opening the store anew each time, so a path given to
 * SetSettingsFile takes effect from the next GetSetting on.
 */
#include "platform/settings/Settings.h"

#include <QSettings>

namespace Settings {

namespace {
QString& SettingsFile() {
    static QString path;
    return path;
}
} // namespace

QString GetSetting(const QString& key, const QString& defaultValue) {
    const QString section = QStringLiteral("Options");
    const QString application = QStringLiteral("Sorvinta");
    QSettings settings = SettingsFile().isEmpty() ? QSettings(QSettings::NativeFormat, QSettings::UserScope,
                                                              application, application)
                                                  : QSettings(SettingsFile(), QSettings::IniFormat);
    settings.beginGroup(section);
    const QVariant value = settings.value(key);
    // Tests for a missing key, not for empty text: a key stored with an empty value returns that,
    // not the default.
    if (!value.isValid()) {
        return defaultValue;
    }
    return value.toString();
}

void SetSettingsFile(const QString& path) {
    SettingsFile() = path;
}

} // namespace Settings
