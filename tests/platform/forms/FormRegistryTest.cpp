#include "ProbeForm.h"

#include "platform/forms/FormRegistry.h"

#include <QPointer>
#include <gtest/gtest.h>

namespace {

class FormRegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        Forms::RegisterForm(u"probe"_qs, [this] {
            ++created;
            return new ProbeForm;
        });
    }
    void TearDown() override {
        CloseEveryWindow();
        Forms::ClearRegistry();
    }
    ProbeForm* Probe() { return static_cast<ProbeForm*>(Forms::Loaded(u"probe"_qs)); }
    int created = 0;
};

TEST_F(FormRegistryTest, AnUnknownNameOpensNothing) {
    EXPECT_EQ(Forms::Show(u"frmPencere"_qs), nullptr);
    EXPECT_EQ(Forms::Loaded(u"frmPencere"_qs), nullptr);
    Forms::ShowModal(u"frmPencere"_qs, nullptr);
    EXPECT_TRUE(Forms::Form::LiveForms().isEmpty());
}

TEST_F(FormRegistryTest, AnOpenWindowOnlyComesToTheFront) {
    Forms::Form* first = Forms::Show(u"probe"_qs);
    ASSERT_NE(first, nullptr);
    auto* other = new ProbeForm;
    other->Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(other));

    EXPECT_EQ(Forms::Show(u"probe"_qs), first);
    EXPECT_EQ(created, 1);
    EXPECT_EQ(Probe()->loads, 1);
    EXPECT_TRUE(QTest::qWaitForWindowActive(first));
    EXPECT_EQ(Probe()->activations, 2);
}

TEST_F(FormRegistryTest, AHiddenWindowShowsAgainWithoutLoading) {
    Forms::Show(u"probe"_qs)->hide();
    Forms::Show(u"probe"_qs);
    EXPECT_EQ(created, 1);
    EXPECT_TRUE(Probe()->isVisible());
    EXPECT_EQ(Probe()->loads, 1);
}

TEST_F(FormRegistryTest, AfterClosingANewWindowOpens) {
    QPointer<Forms::Form> first = Forms::Show(u"probe"_qs);
    first->Close();
    // Asked for again before the closed one is deleted: still a new one.
    Forms::Form* second = Forms::Show(u"probe"_qs);
    EXPECT_NE(second, first.data());
    EXPECT_EQ(created, 2);
    EXPECT_EQ(Probe()->loads, 1);
    FlushDeletes();
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(Forms::Loaded(u"probe"_qs), second);
}

} // namespace
