#pragma once

// The printer setup dialog as the preview shows it: modal over an owner window, with the
// preview's orientation preset, on three PDF test printers and a settings file of the test's own.

#include "platform/forms/Form.h"
#include "platform/forms/FormRegistry.h"
#include "platform/forms/MessageBox.h"
#include "platform/forms/Program.h"
#include "platform/printers/PdfFolderBackend.h"
#include "platform/printers/Printers.h"
#include "platform/settings/Settings.h"
#include "sheetreport/frmPrinterSetUp.h"
#include "shell/Module1.h"

#include <QApplication>
#include <QPointer>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>

namespace TestPrinters {
inline const Printers::PrinterInfo Ofis{QStringLiteral("Ofis"), QStringLiteral("Ofis PDF 1.0"),
                                        QStringLiteral("file:/ofis")};
// Refuses landscape.
inline const Printers::PrinterInfo Dikey{QStringLiteral("Dikey Yazıcı"), QStringLiteral("Dikey 2"),
                                         QStringLiteral("usb://dikey")};
// The platform's default printer.
inline const Printers::PrinterInfo Arsiv{QStringLiteral("Arşiv"), QStringLiteral("Arşiv PDF"),
                                         QStringLiteral("ipp://arsiv")};
} // namespace TestPrinters

class PrinterSetupTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        Module1::ResetState();
        Forms::ClearRegistry();
        RegisterPrinterSetupForms();
        InstallPrinters(
            {{TestPrinters::Ofis, false}, {TestPrinters::Dikey, true}, {TestPrinters::Arsiv, false}},
            TestPrinters::Arsiv.DeviceName);
        Settings::SetSettingsFile(m_dir.filePath(QStringLiteral("settings.ini")));
        Forms::SetMessageBoxHandler([this](const Forms::MessageBoxRequest& request) {
            m_messages.append(request.text);
            m_messageTitles.append(request.title);
            return QMessageBox::Ok;
        });
        m_owner = new Forms::Form;
        m_owner->SetSizeTwips(9315, 5640);
        m_owner->Show();
    }

    void TearDown() override {
        Forms::EndProgram();
        Flush();
        Forms::SetMessageBoxHandler({});
        Forms::ClearRegistry();
        Settings::SetSettingsFile({});
        Printers::SetBackend(nullptr);
    }

    static void Flush() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    void InstallPrinters(QList<Printers::PdfFolderPrinter> printers, const QString& defaultName) {
        Printers::SetBackend(
            std::make_unique<Printers::PdfFolderBackend>(m_dir.path(), std::move(printers), defaultName));
    }

    void Setting(const QString& key, const QString& value) {
        QSettings settings(m_dir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
        settings.setValue(QStringLiteral("Options/") + key, value);
    }

    static Module1::PrintSettings& Result() { return Module1::State().PrintSettings; }

    // Shows the dialog as the preview's "Yazdır" does (orientation preset 1, modal, owned by the
    // owner window) and lets operate work on it while it is shown. operate must leave the dialog
    // hidden or closed; one that does not fails the test, and the dialog is hidden for it.
    void ShowDialog(const std::function<void(frmPrinterSetUp&)>& operate) {
        Result().PrintOrientation = std::int16_t{1};
        bool ran = false;
        QTimer::singleShot(0, [&] {
            ran = true;
            QPointer<frmPrinterSetUp> dialog = Shown();
            if (!dialog) {
                ADD_FAILURE() << "the dialog is not shown";
                return;
            }
            operate(*dialog);
            if (dialog && dialog->isVisible()) {
                ADD_FAILURE() << "the dialog is still shown";
                dialog->hide();
            }
        });
        Forms::ShowModal(QStringLiteral("frmPrinterSetUp"), m_owner);
        EXPECT_TRUE(ran);
        Flush();
    }

    // The loaded dialog, once it is shown modal and painted.
    static frmPrinterSetUp* Shown() {
        auto* dialog = static_cast<frmPrinterSetUp*>(Forms::Loaded(QStringLiteral("frmPrinterSetUp")));
        if (!dialog || !dialog->isVisible() || QApplication::activeModalWidget() != dialog ||
            !QTest::qWaitForWindowExposed(dialog)) {
            return nullptr;
        }
        return dialog;
    }

    static frmPrinterSetUp* Loaded() {
        return static_cast<frmPrinterSetUp*>(Forms::Loaded(QStringLiteral("frmPrinterSetUp")));
    }

    // ---- The operator's actions

    static void Click(QWidget* control) { QTest::mouseClick(control, Qt::LeftButton); }

    // An option button takes a click on its round indicator.
    static void ClickOption(QRadioButton* option) {
        QTest::mouseClick(option, Qt::LeftButton, Qt::NoModifier, QPoint(6, option->height() / 2));
    }

    // Types over the whole text of a box, as typing over a selection does.
    static void TypeOver(QLineEdit* box, const QString& text) {
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        if (text.isEmpty()) {
            QTest::keyClick(box, Qt::Key_Delete);
        } else {
            QTest::keyClicks(box, text);
        }
    }

    // Picks an entry of the printer list with the arrow keys, as the operator can.
    static void ChoosePrinter(frmPrinterSetUp& dialog, const QString& name) {
        dialog.cboPrinter->setFocus();
        const int target = dialog.cboPrinter->findText(name, Qt::MatchExactly);
        ASSERT_GE(target, 0) << name.toStdString();
        for (int step = 0; step < 10 && dialog.cboPrinter->currentIndex() != target; ++step) {
            QTest::keyClick(dialog.cboPrinter,
                            dialog.cboPrinter->currentIndex() < target ? Qt::Key_Down : Qt::Key_Up);
        }
        ASSERT_EQ(dialog.cboPrinter->currentIndex(), target) << name.toStdString();
    }

    static QImage Picture(const QLabel* label) { return label->pixmap().toImage(); }

    QTemporaryDir m_dir;
    QPointer<Forms::Form> m_owner;
    QStringList m_messages;
    QStringList m_messageTitles;
};
