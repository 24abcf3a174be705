/*
 * Checks how the program folder is made current and how ending the program takes down its windows.
 * The folder and the live windows are process-wide state, so the fixture saves the current folder
 * before a test and resets everything after it. The first ending test looks at its forms between
 * EndProgram and FlushDeletes, because forms leave the live list first and are deleted later.
 */
#include "ProbeForm.h"

#include "platform/forms/FormRegistry.h"

#include <QDir>
#include <QEventLoop>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override { m_start = QDir::currentPath(); }
    void TearDown() override {
        Forms::SetProgramFolder(QString());
        QDir::setCurrent(m_start);
        CloseEveryWindow();
    }
    QString m_start;
};

TEST_F(ProgramTest, ProgramFolderIsTheExecutablesUnlessPointedElsewhere) {
    EXPECT_EQ(Forms::ProgramFolder(), QCoreApplication::applicationDirPath());
    QTemporaryDir folder;
    Forms::SetProgramFolder(folder.path());
    EXPECT_TRUE(Forms::MakeProgramFolderCurrent());
    // The current folder is reported with symbolic links resolved, so the expected path is made
    // canonical too.
    EXPECT_EQ(QDir::currentPath(), QDir(folder.path()).canonicalPath());
}

TEST_F(ProgramTest, AProgramFolderThatCannotBeMadeCurrentLeavesTheCurrentFolder) {
    QTemporaryDir folder;
    QDir::setCurrent(folder.path());
    const QString before = QDir::currentPath();
    for (const QString& path :
         {folder.path() + QStringLiteral("/missing"), folder.filePath(QStringLiteral("file"))}) {
        // The file is created in both rounds, so the second path exists but is a plain file, while
        // the first stays absent.
        QFile file(folder.filePath(QStringLiteral("file")));
        file.open(QIODevice::WriteOnly);
        Forms::SetProgramFolder(path);
        EXPECT_FALSE(Forms::MakeProgramFolderCurrent()) << path.toStdString();
        EXPECT_EQ(QDir::currentPath(), before);
    }
}

TEST_F(ProgramTest, EndingClosesEveryWindowWithoutClosingSteps) {
    QPointer<ProbeForm> shown = new ProbeForm;
    QPointer<ProbeForm> hidden = new ProbeForm;
    shown->Show();
    hidden->Show();
    hidden->hide();
    Forms::RegisterForm(QStringLiteral("probe"), [] { return new ProbeForm; });
    Forms::Show(QStringLiteral("probe"));

    Forms::EndProgram();
    EXPECT_TRUE(Forms::Form::LiveForms().isEmpty());
    EXPECT_EQ(Forms::Loaded(QStringLiteral("probe")), nullptr);
    // Deletion waits for FlushDeletes, so the counters can still be read here and not after it.
    EXPECT_EQ(shown->unloads + hidden->unloads, 0);
    FlushDeletes();
    EXPECT_TRUE(shown.isNull());
    EXPECT_TRUE(hidden.isNull());
    Forms::ClearRegistry();

    // The test process goes on, and so do event loops run after the end.
    bool ran = false;
    QEventLoop loop;
    QTimer::singleShot(0, &loop, [&] {
        ran = true;
        loop.quit();
    });
    loop.exec();
    EXPECT_TRUE(ran);
}

TEST_F(ProgramTest, EndingWhileAModalWindowAndAMessageBoxWaitReleasesThem) {
    auto* owner = new ProbeForm;
    owner->Show();
    QPointer<ProbeForm> dialog = new ProbeForm;
    QTimer::singleShot(0, [&] {
        // This inner timer cannot fire until the message box runs its own event loop, so the end
        // arrives with both modal loops on the stack.
        QTimer::singleShot(0, [] { Forms::EndProgram(); });
        QMessageBox::information(dialog, QStringLiteral("x"), QStringLiteral("y"));
    });
    dialog->ShowModal(owner);
    EXPECT_TRUE(Forms::Form::LiveForms().isEmpty());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(dialog->unloads, 0);
}

} // namespace
