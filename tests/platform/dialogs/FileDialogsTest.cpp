/*
 * Drives the real modal file dialogs from inside their own event loop and checks what Dialogs::Run
 * hands back. Run blocks until its dialog closes, so each answer is queued first and carried out
 * while Run is waiting. The tests work in a temporary folder that already holds an empty form.fmt,
 * and compare results as absolute paths within it. A handler and the toolkit translations outlast
 * the call that sets them, so the tests that use them take them away again before their final
 * checks.
 */
#include "platform/dialogs/FileDialogs.h"
#include "platform/forms/Program.h"

#include "FileDialogAnswers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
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
    // Queued before Run because nothing after Run executes until the dialog has closed; the
    // dialog's own event loop fires the timer. The capture copies the pointers, and the caller's
    // variables behind them stay alive because the caller is still waiting in Run.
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
        // Last, because the answer may close the dialog: everything asked about it has to be read
        // while it is still up.
        answer(dialog);
    });
    return Dialogs::Run(request);
}

// Finds the name box by the object name that Qt's own widget dialog gives it, so it needs that
// dialog and not one drawn by the desktop. Return in the box accepts the dialog, as its button
// would.
void TypeAndAccept(QFileDialog* dialog, const QString& name) {
    auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(edit, nullptr);
    edit->setText(name);
    QTest::keyClick(edit, Qt::Key_Return);
}

class FileDialogsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Opening for writing is enough to create the file; the tests need only its name to exist,
        // and it closes when SetUp returns.
        QFile file(m_folder.filePath(QStringLiteral("form.fmt")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // Googletest builds a new fixture object for each test, so no test sees files that another one
    // made.
    QTemporaryDir m_folder;
};

TEST_F(FileDialogsTest, OpenShowsTheRequestAndReturnsTheChosenFile) {
    Dialogs::Request request;
    request.title = QStringLiteral("Dosya Aç");
    request.initialFolder = m_folder.path();
    request.filter = {{QStringLiteral("FMT Dosyaları (*.fmt)"), QStringLiteral("*.fmt")},
                      {QStringLiteral("Hepsi"), QStringLiteral("*.txt;*.fmt")}};
    request.flags = Dialogs::PathMustExist;
    QFileDialog::FileMode mode{};
    QStringList filters;
    QString title, shownFolder;
    const auto chosen = RunAndAnswer(
        request, [](QFileDialog* d) { TypeAndAccept(d, QStringLiteral("form.fmt")); }, &mode, &filters,
        &title, &shownFolder);
    ASSERT_TRUE(chosen.has_value());
    // Only the bare name was typed; it is resolved against the folder the dialog shows.
    EXPECT_EQ(*chosen, QDir(m_folder.path()).absoluteFilePath(QStringLiteral("form.fmt")));
    EXPECT_EQ(title, QStringLiteral("Dosya Aç"));
    EXPECT_EQ(shownFolder, QDir(m_folder.path()).absolutePath());
    // A label that already ends in its pattern stays as it is. "Hepsi" does not, so "*.txt;*.fmt"
    // is appended in brackets with the semicolon turned into a space.
    EXPECT_EQ(filters,
              QStringList({QStringLiteral("FMT Dosyaları (*.fmt)"), QStringLiteral("Hepsi (*.txt *.fmt)")}));
    // Without "the file must exist" a typed name that does not exist is returned too; the caller
    // says that it is missing.
    EXPECT_EQ(mode, QFileDialog::AnyFile);
}

TEST_F(FileDialogsTest, CancelReturnsNothing) {
    for (Dialogs::Kind kind : {Dialogs::Kind::Open, Dialogs::Kind::Save, Dialogs::Kind::Folder}) {
        Dialogs::Request request;
        request.kind = kind;
        request.initialFolder = m_folder.path();
        // Cancelling gives an empty optional, which differs from a present but empty string.
        EXPECT_FALSE(RunAndAnswer(request, [](QFileDialog* d) { QTest::keyClick(d, Qt::Key_Escape); }));
    }
}

TEST_F(FileDialogsTest, SaveAddsTheDefaultExtension) {
    Dialogs::Request request;
    request.kind = Dialogs::Kind::Save;
    request.initialFolder = m_folder.path();
    request.defaultExtension = QStringLiteral("txt");
    const auto chosen =
        RunAndAnswer(request, [](QFileDialog* d) { TypeAndAccept(d, QStringLiteral("liste")); });
    ASSERT_TRUE(chosen.has_value());
    // The default extension is given without a dot and the typed name has none, so "liste" becomes
    // "liste.txt".
    EXPECT_EQ(*chosen, QDir(m_folder.path()).absoluteFilePath(QStringLiteral("liste.txt")));
}

TEST_F(FileDialogsTest, FolderBrowserReturnsAFolder) {
    // The folder has to be there first: in directory mode the dialog accepts only a folder that
    // exists.
    ASSERT_TRUE(QDir(m_folder.path()).mkdir(QStringLiteral("Resimler")));
    Dialogs::Request request;
    request.kind = Dialogs::Kind::Folder;
    request.title = QStringLiteral("Klasör seç");
    request.initialFolder = m_folder.path();
    QFileDialog::FileMode mode{};
    const auto chosen = RunAndAnswer(
        request, [](QFileDialog* d) { TypeAndAccept(d, QStringLiteral("Resimler")); }, &mode);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(*chosen, QDir(m_folder.path()).absoluteFilePath(QStringLiteral("Resimler")));
    EXPECT_EQ(mode, QFileDialog::Directory);
}

TEST_F(FileDialogsTest, AHandlerAnswersInsteadOfAPerson) {
    // Optional, so that a handler that was never called can be told from one that received a
    // default request.
    std::optional<Dialogs::Request> seen;
    Dialogs::SetHandler([&](const Dialogs::Request& request) -> std::optional<QString> {
        seen = request;
        return QStringLiteral("/a/b.xls");
    });
    Dialogs::Request request;
    request.title = QStringLiteral("Dosya Aç");
    request.filter = {{QStringLiteral("Excel Dosyaları (*.xls)"), QStringLiteral("*.xls")}};
    EXPECT_EQ(Dialogs::Run(request), QStringLiteral("/a/b.xls"));
    // Taken away before the first ASSERT that could leave the test early: the handler refers to
    // the local variable seen, and later tests in this process need the real dialog.
    Dialogs::SetHandler({});
    ASSERT_TRUE(seen.has_value());
    EXPECT_EQ(seen->title, QStringLiteral("Dosya Aç"));
    ASSERT_EQ(seen->filter.size(), 1);
    EXPECT_EQ(seen->filter[0].pattern, QStringLiteral("*.xls"));
}

} // namespace

// A name typed into a folder that does not exist: with "the folder must exist" the dialog says so
// and stays open for another name; without it the name is returned for the caller to judge.
TEST_F(FileDialogsTest, AMissingFolderKeepsTheDialogOpenWhenThePathMustExist) {
    // This only composes a path; the folder is never created.
    const QString missing = QDir(m_folder.path()).absoluteFilePath(QStringLiteral("yok"));
    const QString complaint = missing + QStringLiteral(" isimli klasör bulunamadı");
    for (Dialogs::Kind kind : {Dialogs::Kind::Open, Dialogs::Kind::Save}) {
        SCOPED_TRACE(kind == Dialogs::Kind::Open ? "open" : "save");
        Dialogs::Request request;
        request.kind = kind;
        request.title = QStringLiteral("Dosya Aç");
        request.initialFolder = m_folder.path();
        request.flags = Dialogs::PathMustExist;
        // One dialog gets all three names in turn: the missing folder as an absolute path, the
        // same folder relative to the one shown, then a good name that closes the dialog and lets
        // Run return.
        QList<TypedName> typed = {{missing + QStringLiteral("/form.fmt")},
                                  {QStringLiteral("yok/form.fmt")},
                                  {QStringLiteral("form.fmt")}};
        bool shown = false;
        // Set up before Run for one dialog only, which is why the second Run below has its own
        // call. The outcome of each name is written back into the list.
        AnswerTheNextFileDialog(typed, &shown);
        const auto chosen = Dialogs::Run(request);
        ASSERT_TRUE(shown);
        EXPECT_TRUE(typed[0].stayedOpen);
        EXPECT_EQ(typed[0].complaint, complaint);
        EXPECT_TRUE(typed[1].stayedOpen) << "a name relative to the folder shown";
        EXPECT_EQ(typed[1].complaint, complaint);
        EXPECT_FALSE(typed[2].stayedOpen);
        EXPECT_EQ(typed[2].complaint, QString());
        EXPECT_EQ(chosen, QDir(m_folder.path()).absoluteFilePath(QStringLiteral("form.fmt")));

        // The same request with only the flag cleared: the relative name refused above now comes
        // back as an absolute path into the missing folder.
        request.flags = 0;
        QList<TypedName> unchecked = {{QStringLiteral("yok/form.fmt")}};
        AnswerTheNextFileDialog(unchecked);
        EXPECT_EQ(Dialogs::Run(request), missing + QStringLiteral("/form.fmt"));
        EXPECT_EQ(unchecked[0].complaint, QString());
    }
}

// With the toolkit's Turkish texts loaded, a shown Open dialog's buttons read them, not English.
TEST_F(FileDialogsTest, TheOpenDialogsButtonsSpeakTurkish) {
    // Loaded before Run so that the dialog is built with the Turkish texts in place.
    ASSERT_TRUE(Forms::LoadToolkitTranslations()) << "qt6-translations-l10n holds qtbase_tr.qm";
    QStringList buttons;
    Dialogs::Request request;
    request.title = QStringLiteral("Dosya Aç");
    request.initialFolder = m_folder.path();
    RunAndAnswer(request, [&](QFileDialog* d) {
        auto* box = d->findChild<QDialogButtonBox*>();
        ASSERT_NE(box, nullptr);
        for (QAbstractButton* button : box->buttons()) {
            // The ampersand only marks the shortcut letter, so it is dropped before comparing;
            // text() returns a copy and the button itself keeps its own.
            buttons.append(button->text().remove(u'&'));
        }
        QTest::keyClick(d, Qt::Key_Escape);
    });
    // Unloaded before the comparison, so that later tests in the process get the untranslated
    // texts whatever its result.
    Forms::UnloadToolkitTranslations();
    EXPECT_EQ(buttons, QStringList({QStringLiteral("Aç"), QStringLiteral("İptal")}));
}
