#include "platform/dialogs/FileDialogs.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Runs the real dialog and lets answer() act on it, as a person would, once it is up.
std::optional<QString> RunAndAnswer(const Dialogs::Request& request, std::function<void(QFileDialog*)> answer,
                                    QFileDialog::FileMode* mode = nullptr, QStringList* filters = nullptr,
                                    QString* title = nullptr, QString* folder = nullptr) {
    QTimer::singleShot(0, [=] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        if (mode) {
            *mode = dialog->fileMode();
        }
        if (filters) {
            *filters = dialog->nameFilters();
        }
        if (title) {
            *title = dialog->windowTitle();
        }
        if (folder) {
            *folder = dialog->directory().absolutePath();
        }
        answer(dialog);
    });
    return Dialogs::Run(request);
}

void TypeAndAccept(QFileDialog* dialog, const QString& name) {
    auto* edit = dialog->findChild<QLineEdit*>(u"fileNameEdit"_qs);
    ASSERT_NE(edit, nullptr);
    edit->setText(name);
    QTest::keyClick(edit, Qt::Key_Return);
}

class FileDialogsTest : public ::testing::Test {
protected:
    void SetUp() override {
        QFile file(folder.filePath(u"form.fmt"_qs));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    QTemporaryDir folder;
};

TEST_F(FileDialogsTest, OpenShowsTheRequestAndReturnsTheChosenFile) {
    Dialogs::Request request;
    request.title = u"Dosya Aç"_qs;
    request.initialFolder = folder.path();
    request.filter = {{u"FMT Dosyaları (*.fmt)"_qs, u"*.fmt"_qs}, {u"Hepsi"_qs, u"*.txt;*.fmt"_qs}};
    request.flags = Dialogs::PathMustExist;
    QFileDialog::FileMode mode{};
    QStringList filters;
    QString title, shownFolder;
    const auto chosen = RunAndAnswer(
        request, [](QFileDialog* d) { TypeAndAccept(d, u"form.fmt"_qs); }, &mode, &filters, &title,
        &shownFolder);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(*chosen, QDir(folder.path()).absoluteFilePath(u"form.fmt"_qs));
    EXPECT_EQ(title, u"Dosya Aç"_qs);
    EXPECT_EQ(shownFolder, QDir(folder.path()).absolutePath());
    EXPECT_EQ(filters, QStringList({u"FMT Dosyaları (*.fmt)"_qs, u"Hepsi (*.txt *.fmt)"_qs}));
    // Without "the file must exist" a typed name that does not exist is returned too; the caller
    // says that it is missing.
    EXPECT_EQ(mode, QFileDialog::AnyFile);
}

TEST_F(FileDialogsTest, CancelReturnsNothing) {
    for (Dialogs::Kind kind : {Dialogs::Kind::Open, Dialogs::Kind::Save, Dialogs::Kind::Folder}) {
        Dialogs::Request request;
        request.kind = kind;
        request.initialFolder = folder.path();
        EXPECT_FALSE(RunAndAnswer(request, [](QFileDialog* d) { QTest::keyClick(d, Qt::Key_Escape); }));
    }
}

TEST_F(FileDialogsTest, SaveAddsTheDefaultExtension) {
    Dialogs::Request request;
    request.kind = Dialogs::Kind::Save;
    request.initialFolder = folder.path();
    request.defaultExtension = u"txt"_qs;
    const auto chosen = RunAndAnswer(request, [](QFileDialog* d) { TypeAndAccept(d, u"liste"_qs); });
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(*chosen, QDir(folder.path()).absoluteFilePath(u"liste.txt"_qs));
}

TEST_F(FileDialogsTest, FolderBrowserReturnsAFolder) {
    ASSERT_TRUE(QDir(folder.path()).mkdir(u"Resimler"_qs));
    Dialogs::Request request;
    request.kind = Dialogs::Kind::Folder;
    request.title = u"Klasör seç"_qs;
    request.initialFolder = folder.path();
    QFileDialog::FileMode mode{};
    const auto chosen = RunAndAnswer(
        request, [](QFileDialog* d) { TypeAndAccept(d, u"Resimler"_qs); }, &mode);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(*chosen, QDir(folder.path()).absoluteFilePath(u"Resimler"_qs));
    EXPECT_EQ(mode, QFileDialog::Directory);
}

TEST_F(FileDialogsTest, AHandlerAnswersInsteadOfAPerson) {
    std::optional<Dialogs::Request> seen;
    Dialogs::SetHandler([&](const Dialogs::Request& request) -> std::optional<QString> {
        seen = request;
        return u"/a/b.xls"_qs;
    });
    Dialogs::Request request;
    request.title = u"Dosya Aç"_qs;
    request.filter = {{u"Excel Dosyaları (*.xls)"_qs, u"*.xls"_qs}};
    EXPECT_EQ(Dialogs::Run(request), u"/a/b.xls"_qs);
    Dialogs::SetHandler({});
    ASSERT_TRUE(seen.has_value());
    EXPECT_EQ(seen->title, u"Dosya Aç"_qs);
    ASSERT_EQ(seen->filter.size(), 1);
    EXPECT_EQ(seen->filter[0].Pattern, u"*.xls"_qs);
}

} // namespace
