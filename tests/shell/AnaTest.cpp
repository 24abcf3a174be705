#include "shell/Ana.h"

#include "platform/forms/FormRegistry.h"
#include "platform/forms/Program.h"

#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Stands in for the layout designer: counts its steps.
struct StepOneStandIn : Forms::Form {
    // loads is a reference so that the count goes on across several windows and outlives each of
    // them; activations and unloads belong to one window.
    explicit StepOneStandIn(int& loads) : loads(loads) { SetSizeTwips(3000, 3000); }
    void Load() override { ++loads; }
    void Activate() override { ++activations; }
    void Unload() override { ++unloads; }
    int& loads;
    int activations = 0;
    int unloads = 0;
};

void FlushDeletes() {
    // Deferred deletes are sent explicitly, because processEvents alone does not carry them out
    // when no event loop is running.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

class AnaTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_start = QDir::currentPath();
        Forms::SetProgramFolder(m_programFolder.path());
        Forms::RegisterForm(QStringLiteral("Ana"), [] { return new Ana; });
    }
    void TearDown() override {
        Forms::EndProgram();
        FlushDeletes();
        Forms::ClearRegistry();
        Forms::SetProgramFolder(QString());
        QDir::setCurrent(m_start);
    }
    Ana* OpenAna() {
        auto* ana = static_cast<Ana*>(Forms::Show(QStringLiteral("Ana")));
        // Waits until the window is active, so that activations counted later come from the test's
        // own clicks.
        EXPECT_TRUE(QTest::qWaitForWindowActive(ana));
        return ana;
    }
    void RegisterStepOne() {
        Forms::RegisterForm(QStringLiteral("frmPencere"),
                            [this] { return new StepOneStandIn(m_stepOneLoads); });
    }
    static StepOneStandIn* StepOne() {
        return static_cast<StepOneStandIn*>(Forms::Loaded(QStringLiteral("frmPencere")));
    }
    static void Click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    QTemporaryDir m_programFolder;
    QTemporaryDir m_elsewhere;
    QString m_start;
    int m_stepOneLoads = 0;
};

TEST_F(AnaTest, LooksAsDesigned) {
    Ana* ana = OpenAna();
    EXPECT_EQ(ana->windowTitle(), QStringLiteral("Sorvinta 2.07"));
    EXPECT_EQ(ana->size(), QSize(379, 352));
    const QPoint screenCentre = QGuiApplication::primaryScreen()->availableGeometry().center();
    // Allows one pixel, since the centre of a window with an odd or even size is rounded.
    EXPECT_LE((ana->frameGeometry().center() - screenCentre).manhattanLength(), 1);
    EXPECT_FALSE(ana->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(ana->Command1->text(), QStringLiteral("Bilgi"));
    EXPECT_EQ(ana->Command1->geometry(), QRect(112, 40, 169, 33));
    EXPECT_EQ(ana->Command3->text(), QStringLiteral("Çıkış"));
    EXPECT_EQ(ana->Command3->geometry(), QRect(112, 168, 169, 33));
    // Teal around and between the buttons.
    const QImage picture = ana->grab().toImage();
    // The points are two corners, the gap between the buttons and a spot left of Command3.
    for (const QPoint& at : {QPoint(5, 5), QPoint(190, 120), QPoint(370, 340), QPoint(50, 180)}) {
        EXPECT_EQ(picture.pixelColor(at), QColor(0, 128, 128)) << at.x() << "," << at.y();
    }
}

TEST_F(AnaTest, OpeningMakesTheProgramFolderCurrent) {
    QDir::setCurrent(m_elsewhere.path());
    OpenAna();
    // The current path comes back with symbolic links resolved, and a temporary folder may be
    // reached through one, so the canonical path is compared.
    EXPECT_EQ(QDir::currentPath(), QDir(m_programFolder.path()).canonicalPath());
}

TEST_F(AnaTest, BilgiOpensStepOneAndOnlyBringsItToTheFrontWhileOpen) {
    RegisterStepOne();
    Ana* ana = OpenAna();
    // Moved away again after opening, so that it is the click that has to bring the program folder
    // back.
    QDir::setCurrent(m_elsewhere.path());
    Click(ana->Command1);
    EXPECT_EQ(QDir::currentPath(), QDir(m_programFolder.path()).canonicalPath());
    QPointer<StepOneStandIn> first = StepOne();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(first));
    EXPECT_EQ(m_stepOneLoads, 1);
    EXPECT_EQ(first->activations, 1);

    // Ana is made active first, so the second click has a window to bring forward: activations
    // goes from 1 to 2 while loads stays at 1.
    ana->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(ana));
    Click(ana->Command1);
    ASSERT_TRUE(QTest::qWaitForWindowActive(first));
    EXPECT_EQ(StepOne(), first);
    EXPECT_EQ(m_stepOneLoads, 1);
    EXPECT_EQ(first->activations, 2);

    first->Close();
    Click(ana->Command1);
    ASSERT_NE(StepOne(), nullptr);
    // Holds whether the closed window is already deleted, which makes first null, or still waiting
    // for it.
    EXPECT_NE(StepOne(), first.data());
    EXPECT_EQ(m_stepOneLoads, 2);
}

TEST_F(AnaTest, BilgiWithoutAStepOneWindowOpensNothing) {
    Ana* ana = OpenAna();
    Click(ana->Command1);
    EXPECT_EQ(Forms::Form::LiveForms(), QList<Forms::Form*>({ana}));
}

TEST_F(AnaTest, AProgramFolderThatDoesNotExistBreaksNothing) {
    Forms::SetProgramFolder(m_programFolder.filePath(QStringLiteral("gone")));
    QDir::setCurrent(m_elsewhere.path());
    // Read back and not taken from m_elsewhere, so both sides of the later comparison have the
    // same resolved form.
    const QString before = QDir::currentPath();
    RegisterStepOne();
    Ana* ana = OpenAna();
    Click(ana->Command1);
    EXPECT_NE(StepOne(), nullptr);
    EXPECT_EQ(QDir::currentPath(), before);
}

TEST_F(AnaTest, CikisClosesEveryWindowWithoutTheirClosingSteps) {
    RegisterStepOne();
    Ana* ana = OpenAna();
    Click(ana->Command1);
    QPointer<StepOneStandIn> stepOne = StepOne();
    int otherLoads = 0;
    // Made directly, not through the registry, so closing has to reach windows the registry did
    // not create.
    QPointer<StepOneStandIn> other = new StepOneStandIn(otherLoads);
    other->Show();
    QPointer<Ana> anaGuard = ana;

    Click(ana->Command3);
    EXPECT_TRUE(Forms::Form::LiveForms().isEmpty());
    // Read before FlushDeletes, while both closed windows still exist; afterwards the guards are
    // null.
    EXPECT_EQ(stepOne->unloads + other->unloads, 0);
    FlushDeletes();
    EXPECT_TRUE(anaGuard.isNull());
    EXPECT_TRUE(stepOne.isNull());
    EXPECT_TRUE(other.isNull());
}

TEST_F(AnaTest, ClosingTheMainWindowLeavesTheOthersOpen) {
    RegisterStepOne();
    Ana* ana = OpenAna();
    Click(ana->Command1);
    // Closes the window itself, as its title bar would, unlike Command3, which takes the other
    // windows along.
    ana->close();
    FlushDeletes();
    ASSERT_NE(StepOne(), nullptr);
    EXPECT_TRUE(StepOne()->isVisible());
    EXPECT_EQ(StepOne()->unloads, 0);
    EXPECT_EQ(Forms::Loaded(QStringLiteral("Ana")), nullptr);
}

} // namespace
