/*
 * Checks how Show, ShowModal and Loaded treat a window asked for by its registered name. The
 * fixture registers a factory that counts its calls, so m_created together with ProbeForm's own
 * counters tells a reused window from a new one.
 */
#include "ProbeForm.h"

#include "platform/forms/FormRegistry.h"

#include <QPointer>
#include <gtest/gtest.h>

namespace {

class FormRegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The factory captures the fixture, so TearDown must clear the registry before the fixture
        // is destroyed.
        Forms::RegisterForm(QStringLiteral("probe"), [this] {
            ++m_created;
            return new ProbeForm;
        });
    }
    void TearDown() override {
        CloseEveryWindow();
        Forms::ClearRegistry();
    }
    // The cast is unchecked; it holds because the factory for this name makes nothing but
    // ProbeForm. It gives null while no such window is loaded.
    ProbeForm* Probe() { return static_cast<ProbeForm*>(Forms::Loaded(QStringLiteral("probe"))); }
    int m_created = 0;
};

TEST_F(FormRegistryTest, AnUnknownNameOpensNothing) {
    EXPECT_EQ(Forms::Show(QStringLiteral("frmPencere")), nullptr);
    EXPECT_EQ(Forms::Loaded(QStringLiteral("frmPencere")), nullptr);
    Forms::ShowModal(QStringLiteral("frmPencere"), nullptr);
    EXPECT_TRUE(Forms::Form::LiveForms().isEmpty());
}

TEST_F(FormRegistryTest, AnOpenWindowOnlyComesToTheFront) {
    Forms::Form* first = Forms::Show(QStringLiteral("probe"));
    ASSERT_NE(first, nullptr);
    auto* other = new ProbeForm;
    other->Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(other));

    EXPECT_EQ(Forms::Show(QStringLiteral("probe")), first);
    EXPECT_EQ(m_created, 1);
    EXPECT_EQ(Probe()->loads, 1);
    EXPECT_TRUE(QTest::qWaitForWindowActive(first));
    // One activation came from the first Show, the second from coming back from the other window.
    EXPECT_EQ(Probe()->activations, 2);
}

TEST_F(FormRegistryTest, AHiddenWindowShowsAgainWithoutLoading) {
    Forms::Show(QStringLiteral("probe"))->hide();
    Forms::Show(QStringLiteral("probe"));
    EXPECT_EQ(m_created, 1);
    EXPECT_TRUE(Probe()->isVisible());
    EXPECT_EQ(Probe()->loads, 1);
}

TEST_F(FormRegistryTest, AfterClosingANewWindowOpens) {
    QPointer<Forms::Form> first = Forms::Show(QStringLiteral("probe"));
    first->Close();
    // Asked for again before the closed one is deleted: still a new one.
    Forms::Form* second = Forms::Show(QStringLiteral("probe"));
    EXPECT_NE(second, first.data());
    EXPECT_EQ(m_created, 2);
    // Probe now gives the second window, so this is its own first load.
    EXPECT_EQ(Probe()->loads, 1);
    FlushDeletes();
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(Forms::Loaded(QStringLiteral("probe")), second);
}

} // namespace
