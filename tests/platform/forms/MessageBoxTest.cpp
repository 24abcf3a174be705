/*
 * Tests Forms::MsgBox in two ways: with a handler that receives the request and answers in place
 * of a box, and with the real box on screen. The real box is answered from a zero timer, because
 * MsgBox does not return before that. TearDown takes the handler out again, so it does not answer
 * in a later test.
 */
#include "ProbeForm.h"

#include "platform/forms/MessageBox.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class MessageBoxTest : public ::testing::Test {
protected:
    void TearDown() override {
        Forms::SetMessageBoxHandler({});
        CloseEveryWindow();
    }
};

TEST_F(MessageBoxTest, ATestAnswersAndSeesTheBox) {
    auto* owner = new ProbeForm;
    QList<Forms::MessageBoxRequest> seen;
    Forms::SetMessageBoxHandler([&](const Forms::MessageBoxRequest& request) {
        seen.append(request);
        return QMessageBox::Ok;
    });
    EXPECT_EQ(Forms::MsgBox(owner, QStringLiteral("/tmp/a.xls isimli dosya bulunamadı")), QMessageBox::Ok);
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(seen[0].owner, owner);
    EXPECT_EQ(seen[0].title, QStringLiteral("Sorvinta"));
    EXPECT_EQ(seen[0].text, QStringLiteral("/tmp/a.xls isimli dosya bulunamadı"));
    EXPECT_EQ(seen[0].buttons, QMessageBox::Ok);
}

TEST_F(MessageBoxTest, TheRealBoxIsModalCaptionedWithTheProgramsTitleAndClosesOnEnter) {
    auto* owner = new ProbeForm;
    owner->Show();
    QString title, text;
    bool modal = false;
    // Queued before MsgBox is called, this runs inside the box's event loop and presses the key
    // that ends it.
    QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        modal = box->windowModality() == Qt::ApplicationModal;
        title = box->windowTitle();
        // A message box has more than one label, so their texts are joined and the check below
        // only asks whether the message is contained.
        for (const QLabel* label : box->findChildren<QLabel*>()) {
            text += label->text();
        }
        QTest::keyClick(box, Qt::Key_Return);
    });
    EXPECT_EQ(Forms::MsgBox(owner, QStringLiteral("Lütfen sayfa numarasını yazın")), QMessageBox::Ok);
    EXPECT_TRUE(modal);
    EXPECT_EQ(title, QStringLiteral("Sorvinta"));
    EXPECT_TRUE(text.contains(QStringLiteral("Lütfen sayfa numarasını yazın")));
    EXPECT_EQ(owner->okClicks, 0) << "Enter belongs to the box, not to the window behind it";
}

} // namespace

// With the toolkit's Turkish texts loaded, the buttons of a real message box read them.
TEST_F(MessageBoxTest, TheButtonsSpeakTurkishOnceTheToolkitsTextsAreLoaded) {
    ASSERT_TRUE(Forms::LoadToolkitTranslations()) << "qt6-translations-l10n holds qtbase_tr.qm";
    auto* owner = new ProbeForm;
    owner->Show();
    QStringList buttons;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        for (const QAbstractButton* button : box->buttons()) {
            // The & marks the shortcut letter and is not part of the visible word.
            buttons.append(button->text().remove(u'&'));
        }
        // Ends the box, which lets MsgBox return to the test.
        box->done(QMessageBox::Cancel);
    });
    Forms::MsgBox(owner, QStringLiteral("Kaydedilsin mi?"), QMessageBox::Ok | QMessageBox::Cancel);
    // The translations apply to the whole program, so they are removed before the next test.
    Forms::UnloadToolkitTranslations();
    // The order of buttons differs between platforms. Sorted by character code, T comes before İ.
    buttons.sort();
    EXPECT_EQ(buttons, QStringList({QStringLiteral("Tamam"), QStringLiteral("İptal")}));
}
