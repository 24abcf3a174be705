/*
 * Drives real windows through the behaviour of Forms::Form: size and colour, the Load, Activate
 * and Unload steps, Enter and Escape, modal display, and the wheel over lists. Many tests wait for
 * a window to become active before they go on, because activation and focus arrive through the
 * event loop. Forms are made with new and deleted through that loop after closing, so a test holds
 * a QPointer where the form may vanish, and TearDown closes what is left.
 */
#include "ProbeForm.h"
#include "WheelOverLists.h"

#include <QAbstractItemView>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class FormTest : public ::testing::Test {
protected:
    void TearDown() override { CloseEveryWindow(); }
};

TEST(Twips, FifteenToAPixelRoundedToTheNearest) {
    // 7 twips are 0.47 of a pixel and give 0, while 8 are 0.53 and give 1; 5685 / 15 is exactly
    // 379.
    const std::pair<int, int> cases[] = {{0, 0}, {15, 1}, {7, 0}, {8, 1}, {5685, 379}, {495, 33}, {-30, -2}};
    for (const auto& [twips, pixels] : cases) {
        EXPECT_EQ(Forms::TwipsToPixels(twips), pixels) << twips;
    }
}

TEST_F(FormTest, OpensCentredWithItsSizeAndNoMaximiseButton) {
    auto* form = new ProbeForm;
    form->Show();
    // ProbeForm asks for 6000 by 4500 twips, which is 400 by 300 pixels.
    EXPECT_EQ(form->size(), QSize(400, 300));
    const QPoint screenCentre = QGuiApplication::primaryScreen()->availableGeometry().center();
    // One pixel of difference is allowed because a rectangle of even size has no exact middle
    // pixel.
    EXPECT_LE((form->frameGeometry().center() - screenCentre).manhattanLength(), 1);
    EXPECT_FALSE(form->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(form->windowFlags() & Qt::WindowCloseButtonHint);
    // The button was placed at 120, 3000 with a size of 1695 by 375 twips, each divided by 15.
    EXPECT_EQ(form->okButton->geometry(), QRect(8, 200, 113, 25));
}

TEST_F(FormTest, BackColourFillsTheWindow) {
    auto* form = new ProbeForm;
    form->SetBackColor(QColor(0, 128, 128));
    form->Show();
    const QImage picture = form->grab().toImage();
    // Both points lie clear of the controls, so they show the window's own background.
    EXPECT_EQ(picture.pixelColor(390, 150), QColor(0, 128, 128));
    EXPECT_EQ(picture.pixelColor(200, 5), QColor(0, 128, 128));
}

TEST_F(FormTest, LoadsOnceActivatesOnShowAndUnloadsWhenClosed) {
    QPointer<ProbeForm> form = new ProbeForm;
    form->Show();
    EXPECT_EQ(form->loads, 1);
    EXPECT_TRUE(QTest::qWaitForWindowActive(form));
    EXPECT_EQ(form->activations, 1);

    form->hide();
    form->Show();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->loads, 1) << "a hidden window is still loaded";

    // Starts at -1 so that a signal that never came differs from one that came before Unload had
    // run, which would leave 0.
    int unloads = -1;
    QObject::connect(form, &Forms::Form::Unloaded, [&] { unloads = form->unloads; });
    form->Close();
    EXPECT_EQ(unloads, 1);
    EXPECT_TRUE(form->IsUnloaded());
    form->Show();
    EXPECT_FALSE(form->isVisible()) << "a closed window does not come back";
    FlushDeletes();
    EXPECT_TRUE(form.isNull());
}

TEST_F(FormTest, ActivatesWhenComingFromAnotherWindowOfTheProgramOnly) {
    auto* first = new ProbeForm;
    auto* second = new ProbeForm;
    first->Show();
    second->Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(second));
    EXPECT_EQ(first->activations, 1);
    EXPECT_EQ(second->activations, 1);

    first->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(first));
    // Coming back from another form counts as an activation, so the count goes from 1 to 2.
    EXPECT_EQ(first->activations, 2);

    // A message box or a file dialog is no window of the program: coming back from one is no
    // new activation (else an activation that opens a dialog would open it again and again).
    QWidget box;
    box.show();
    box.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
    first->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(first));
    EXPECT_EQ(first->activations, 2);

    // The window that became active when another closed is activated.
    first->Close();
    second->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(second));
    EXPECT_EQ(second->activations, 2);
}

// Where the focus is, which key, and which button it must click (or none).
TEST_F(FormTest, EnterAndEscapeReachTheDefaultAndCancelButtonsWhereverTheFocusIs) {
    enum class Focus { Edit, EditableCombo, ListCombo, Check, OtherButton };
    enum class Clicked { Ok, Cancel, Other };
    struct Case {
        Focus focus;
        Qt::Key key;
        // Enter on the number pad arrives with KeypadModifier and must act like Return.
        Qt::KeyboardModifiers modifiers;
        Clicked clicked;
    };
    // Return and Enter click the default button, except when another button has the focus: then
    // that one is clicked. Escape reaches the cancel button from each place tried.
    const Case cases[] = {
        {Focus::Edit, Qt::Key_Return, Qt::NoModifier, Clicked::Ok},
        {Focus::Edit, Qt::Key_Enter, Qt::KeypadModifier, Clicked::Ok},
        {Focus::Edit, Qt::Key_Escape, Qt::NoModifier, Clicked::Cancel},
        {Focus::EditableCombo, Qt::Key_Return, Qt::NoModifier, Clicked::Ok},
        {Focus::EditableCombo, Qt::Key_Escape, Qt::NoModifier, Clicked::Cancel},
        {Focus::ListCombo, Qt::Key_Return, Qt::NoModifier, Clicked::Ok},
        {Focus::ListCombo, Qt::Key_Escape, Qt::NoModifier, Clicked::Cancel},
        {Focus::Check, Qt::Key_Return, Qt::NoModifier, Clicked::Ok},
        {Focus::OtherButton, Qt::Key_Return, Qt::NoModifier, Clicked::Other},
        {Focus::OtherButton, Qt::Key_Escape, Qt::NoModifier, Clicked::Cancel},
    };
    for (const Case& c : cases) {
        // A new window for each case starts the click counters at zero.
        auto* form = new ProbeForm;
        form->Show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
        QWidget* target = nullptr;
        switch (c.focus) {
        case Focus::Edit:
            target = form->edit;
            break;
        case Focus::EditableCombo:
            target = form->editableCombo;
            break;
        case Focus::ListCombo:
            target = form->listCombo;
            break;
        case Focus::Check:
            target = form->check;
            break;
        case Focus::OtherButton:
            target = form->otherButton;
            break;
        }
        target->setFocus();
        // The key goes to whatever holds the focus after setFocus, as typing would, not straight
        // to target.
        QTest::keyClick(QApplication::focusWidget(), c.key, c.modifiers);
        // c refers into the array, so the distance from its start is the case's index for the
        // failure messages.
        const int row = static_cast<int>(&c - cases);
        // All three counters are checked, so a second click or a click on the wrong button fails
        // as well.
        EXPECT_EQ(form->okClicks, c.clicked == Clicked::Ok ? 1 : 0) << "case " << row;
        EXPECT_EQ(form->cancelClicks, c.clicked == Clicked::Cancel ? 1 : 0) << "case " << row;
        EXPECT_EQ(form->otherClicks, c.clicked == Clicked::Other ? 1 : 0) << "case " << row;
        form->Discard();
        FlushDeletes();
    }
}

TEST_F(FormTest, EnterDoesNothingWhenTheDefaultButtonIsDisabledOrThereIsNone) {
    auto* form = new ProbeForm;
    form->Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    form->edit->setFocus();
    form->okButton->setEnabled(false);
    QTest::keyClick(form->edit, Qt::Key_Return);
    form->SetCancelButton(nullptr);
    QTest::keyClick(form->edit, Qt::Key_Escape);
    // The counters only ever rise, so a sum of zero means that neither button was clicked.
    EXPECT_EQ(form->okClicks + form->cancelClicks, 0);
    // The typed text still reaches the box.
    QTest::keyClicks(form->edit, QStringLiteral("abc"));
    EXPECT_EQ(form->edit->text(), QStringLiteral("abc"));
}

TEST_F(FormTest, ModalWindowReturnsWhenHiddenAndStaysLoaded) {
    auto* owner = new ProbeForm;
    owner->Show();
    QPointer<ProbeForm> dialog = new ProbeForm;
    // Escape clicks the cancel button, and this connection turns the click into hiding, which is
    // what ends ShowModal.
    QObject::connect(dialog->cancelButton, &QPushButton::clicked, dialog, &QWidget::hide);

    bool wasModal = false;
    // Has to be queued first, because ShowModal does not return until the dialog goes away; the
    // timer fires inside the dialog's own event loop.
    QTimer::singleShot(0, [&] {
        wasModal = QApplication::activeModalWidget() == dialog;
        QTest::keyClick(dialog->edit, Qt::Key_Escape);
    });
    dialog->ShowModal(owner);
    // Hiding only ends the modal loop. The object must survive it, unlike after Close further
    // down.
    ASSERT_FALSE(dialog.isNull());
    EXPECT_TRUE(wasModal);
    EXPECT_FALSE(dialog->isVisible());
    // The owner's native window becomes the parent, which ties the dialog to it in the window
    // system.
    EXPECT_EQ(dialog->windowHandle()->transientParent(), owner->windowHandle());

    // Shown again: the same window, not loaded anew.
    QTimer::singleShot(0, [&] { dialog->Close(); });
    dialog->ShowModal(owner);
    FlushDeletes();
    EXPECT_TRUE(dialog.isNull());
}

TEST_F(FormTest, ModalWindowThatIsClosedRunsItsClosingSteps) {
    QPointer<ProbeForm> dialog = new ProbeForm;
    int unloads = 0;
    QObject::connect(dialog, &Forms::Form::Unloaded, [&] { unloads = dialog->unloads; });
    // This is QWidget's own close, the way a title bar button closes a window, and it must lead to
    // the same Unload step as Form::Close.
    QTimer::singleShot(0, [&] { dialog->close(); });
    dialog->ShowModal(nullptr);
    EXPECT_EQ(unloads, 1);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// Load runs inside Show, before anything is visible, so closing there has to stop Show from going
// on to display and activate the window.
TEST_F(FormTest, ALoadThatClosesTheWindowShowsNothing) {
    struct ClosingForm : Forms::Form {
        void Load() override { Close(); }
        void Activate() override { ++activations; }
        int activations = 0;
    };
    QPointer<ClosingForm> form = new ClosingForm;
    form->Show();
    EXPECT_FALSE(form->isVisible());
    // The closed form can still be read, because no events have run since and its deletion waits
    // for them.
    EXPECT_EQ(form->activations, 0);
}

} // namespace

namespace {

// Counts the wheel notches that reach it.
class WheelCounter : public QWidget {
public:
    using QWidget::QWidget;
    int notches = 0;

protected:
    void wheelEvent(QWheelEvent* event) override {
        ++notches;
        // Accepting the event keeps it from travelling on to the form, so each notch is counted
        // here once.
        event->accept();
    }
};

} // namespace

// A closed list, typed into or not, lets the wheel pass to what lies under it; an open list's
// popup still scrolls with it.
TEST_F(FormTest, AClosedListIgnoresTheWheelAndAnOpenOneScrollsWithIt) {
    auto* form = new ProbeForm;
    auto* under = new WheelCounter(form);
    under->setGeometry(0, 100, 300, 100);
    // The list is a child of the counter, so a notch that the list ignores goes to the counter
    // next.
    auto* list = new QComboBox(under);
    list->setGeometry(10, 10, 200, 24);
    for (int i = 0; i < 60; ++i) {
        list->addItem(QString::number(i));
    }
    // The middle of 60 items leaves room both ways, for the closed list's index and for scrolling
    // the popup.
    list->setCurrentIndex(30);
    form->editableCombo->addItems({QStringLiteral("x"), QStringLiteral("y")});
    form->Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));

    for (QComboBox* closed : {list, form->listCombo, form->editableCombo}) {
        const int index = closed->currentIndex();
        QSignalSpy picks(closed, &QComboBox::activated);
        // One notch down and two up would take list from 30 to 29 if it followed the wheel.
        // listCombo starts at 0 of two items and would end at 0 again, so for it the check on
        // activated matters.
        for (bool up : {false, true, true}) {
            WheelNotch(closed, up);
        }
        EXPECT_EQ(closed->currentIndex(), index);
        EXPECT_TRUE(picks.isEmpty());
    }
    // Only list lies on the counter, so just its three notches arrive there, not those of the
    // other two.
    EXPECT_EQ(under->notches, 3) << "the notches go on to the list's parent";

    list->showPopup();
    QAbstractItemView* view = list->view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
    QScrollBar* bar = view->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0) << "the popup shows part of the list";
    const int scrolled = bar->value();
    // The notch goes to the viewport, the part of the popup that lies under the mouse.
    WheelNotch(view->viewport(), false);
    EXPECT_GT(bar->value(), scrolled);
    list->hidePopup();
    // Scrolling the popup must move the view only, not the chosen item.
    EXPECT_EQ(list->currentIndex(), 30);
}
