/*
 * Writes a small settings file and checks that GetSetting reads keys of the Options section only,
 * giving the caller's default for the rest.
 */
#include "platform/settings/Settings.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(Settings, ReadsTheOptionsSectionAndFallsBackToTheDefault) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Sorvinta.conf"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Options]\nPrinter=PDF\nCopies=3\n[Other]\nName=x\n");
    // Closing flushes the text to disk, so that Settings finds it when it opens the path by
    // itself.
    file.close();
    Settings::SetSettingsFile(path);

    struct Case {
        const char16_t* key;
        const char16_t* fallback;
        const char16_t* expected;
    };
    const Case cases[] = {
        {u"Printer", u"None", u"PDF"},
        {u"Copies", u"1", u"3"},
        {u"Name", u"-", u"-"},    // another section's key
        {u"Missing", u"7", u"7"}, // no such key
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Settings::GetSetting(QString::fromUtf16(c.key), QString::fromUtf16(c.fallback)),
                  QString::fromUtf16(c.expected))
            << QString::fromUtf16(c.key).toStdString();
    }

    // This file is never created: a missing file gives the default too.
    Settings::SetSettingsFile(folder.filePath(QStringLiteral("absent.conf")));
    EXPECT_EQ(Settings::GetSetting(QStringLiteral("Printer"), QStringLiteral("None")),
              QStringLiteral("None"));
    // Settings keeps the path beyond this test, so it is replaced before the temporary folder it
    // points into is deleted.
    Settings::SetSettingsFile(QString());
}

} // namespace
