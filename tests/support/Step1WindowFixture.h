#pragma once

// Opens the Step 1 window as the operator does, from the main window's "Bilgi", in a program
// folder of its own, and leaves nothing behind for the next test.

#include "LayoutFolder.h"
#include "designer/frmPencere.h"
#include "platform/dao/Database.h"
#include "platform/dialogs/FileDialogs.h"
#include "platform/forms/FormRegistry.h"
#include "platform/forms/MessageBox.h"
#include "platform/forms/Program.h"
#include "shell/Ana.h"
#include "shell/Module1.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

class Step1WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_folder.IsValid());
        Module1::ResetState();
        Forms::ClearRegistry();
        Forms::RegisterForm(QStringLiteral("Ana"), [] { return new Ana; });
        RegisterDesignerForms();
        // No test expects a message unless it says so.
        Forms::SetMessageBoxHandler([this](const Forms::MessageBoxRequest& request) {
            m_messages.append(request.text);
            return QMessageBox::Ok;
        });
        Dialogs::SetHandler([](const Dialogs::Request&) { return std::optional<QString>(); });
    }

    void TearDown() override {
        Forms::EndProgram();
        Flush();
        Forms::SetMessageBoxHandler({});
        Dialogs::SetHandler({});
        Forms::ClearRegistry();
    }

    static void Flush() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    QString ProgramFile(const QString& name) const { return m_folder.FilePath(name); }

    // The shipped database in the program folder, its Kod_001 holding these form types
    // (code, name) in order.
    void MakeDatabase(const ColumnValues& formTypes) {
        ASSERT_TRUE(m_folder.MakeShippedDatabase());
        auto db = m_folder.OpenDatabase();
        ASSERT_TRUE(db);
        ASSERT_TRUE(AddFormTypes(*db, formTypes));
    }

    // A sheet-map file in the program folder.
    QString WriteFmt(const QString& name, const QByteArray& bytes) {
        QFile file(ProgramFile(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }

    // The main window, then its "Bilgi".
    frmPencere* OpenFromMainWindow() {
        if (!Forms::Loaded(QStringLiteral("Ana"))) {
            Forms::Show(QStringLiteral("Ana"));
        }
        auto* ana = static_cast<Ana*>(Forms::Loaded(QStringLiteral("Ana")));
        // The operator comes back to the main window to click it.
        ana->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(ana));
        QTest::mouseClick(ana->Command1, Qt::LeftButton);
        auto* form = static_cast<frmPencere*>(Forms::Loaded(QStringLiteral("frmPencere")));
        // The window activates once the event loop delivers the platform's activation.
        EXPECT_TRUE(form && QTest::qWaitForWindowActive(form));
        return form;
    }

    // Replaces the path box's text as typing over a selection does: one change, to the new text.
    static void TypePath(frmPencere& form, const QString& path) {
        form.Text3->setFocus();
        form.Text3->selectAll();
        QTest::keyClick(form.Text3, Qt::Key_Delete);
        QTest::keyClicks(form.Text3, path);
    }

    // The pixel of the drawing at a point in twips.
    static QColor DrawnAt(const frmPencere& form, int xTwips, int yTwips) {
        return form.Picture1->Drawing().pixelColor(Forms::TwipsToPixels(xTwips),
                                                   Forms::TwipsToPixels(yTwips));
    }

    static QPoint PixelOf(int xTwips, int yTwips) {
        return {Forms::TwipsToPixels(xTwips), Forms::TwipsToPixels(yTwips)};
    }

    LayoutFolder m_folder;
    QStringList m_messages;
};
