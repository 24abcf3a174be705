// A layout save killed at any moment (kill -9) leaves Sabit, Sabit2 and Sabit3 from one and the
// same save. The saving program is this test binary run again as a child, saving over and over.
#include "LayoutFolder.h"
#include "WindowInput.h"
#include "designer/SchemaSetup.h"
#include "designer/frmPencere.h"
#include "platform/forms/MessageBox.h"
#include "platform/forms/Program.h"
#include "shell/Module1.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRandomGenerator>
#include <QTest>
#include <cstdio>
#include <gtest/gtest.h>

namespace {

constexpr const char* ChildFolder = "SORVINTA_SAVE_CHILD";

} // namespace

TEST(KilledSaveChild, DISABLED_SavesOverAndOver) {
    const QString folder = qEnvironmentVariable(ChildFolder);
    ASSERT_FALSE(folder.isEmpty()) << "run by ALayoutSaveKilledAtAnyMoment only";
    Forms::SetProgramFolder(folder);
    Forms::MakeProgramFolderCurrent();
    Module1::ResetState();
    Forms::SetMessageBoxHandler([](const Forms::MessageBoxRequest& request) {
        std::printf("message %s\n", qPrintable(request.text));
        std::fflush(stdout);
        return QMessageBox::Ok;
    });
    auto* window = new frmPencere;
    window->Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    window->Combo2->setEditText(QStringLiteral("KILL"));
    // The same number goes into one column of each table, so that a later look tells whether
    // the three rows come from one save.
    for (int k = 0;; ++k) {
        const QString value = QString::number(10 + k % 90);
        window->Text1[0]->setText(value);
        window->Text4[0]->setText(value);
        window->Text1[41]->setText(value);
        Click(window->Command3);
        std::printf("saved %d\n", k);
        std::fflush(stdout);
    }
}

TEST(LayoutSaveKillTest, ALayoutSaveKilledAtAnyMomentLeavesTheThreeTablesFromOneSave) {
    LayoutFolder folder;
    ASSERT_TRUE(folder.MakeShippedDatabase());
    {
        auto db = folder.OpenDatabase();
        ASSERT_TRUE(db);
        RunSchemaSetup(db.get());
    }
    QRandomGenerator random(20270101);
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        QProcess saver;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(ChildFolder), folder.FilePath(QString()));
        saver.setProcessEnvironment(env);
        saver.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_also_run_disabled_tests"),
                     QStringLiteral("--gtest_filter=KilledSaveChild.*")});
        // Killed after some saves, at a moment that falls anywhere in a save.
        const int saves = random.bounded(1, 30);
        int saved = -1;
        QByteArray messages;
        while (saved < saves && (saver.canReadLine() || saver.waitForReadyRead(20000))) {
            while (saver.canReadLine()) {
                const QByteArray line = saver.readLine().trimmed();
                if (line.startsWith("saved ")) {
                    saved = line.mid(6).toInt();
                }
                if (line.startsWith("message ")) {
                    messages += line + '\n';
                }
            }
        }
        ASSERT_GE(saved, saves) << "the saving copy did not get going";
        QTest::qSleep(random.bounded(0, 4));
        saver.kill(); // SIGKILL: nothing of the program runs after it
        ASSERT_TRUE(saver.waitForFinished(10000));
        EXPECT_TRUE(messages.isEmpty()) << messages.toStdString();

        EXPECT_EQ(IntegrityCheck(folder.DatabasePath()), QStringLiteral("ok"));
        auto db = folder.OpenDatabase();
        ASSERT_TRUE(db);
        const QStringList left = ColumnOf(*db, QStringLiteral("Sabit"), QStringLiteral("WindowLeft1"));
        const QStringList font = ColumnOf(*db, QStringLiteral("Sabit2"), QStringLiteral("font1"));
        const QStringList photo = ColumnOf(*db, QStringLiteral("Sabit3"), QStringLiteral("ResimSol"));
        ASSERT_EQ(left.size(), 1);
        EXPECT_EQ(font, left);
        EXPECT_EQ(photo, left);
        EXPECT_EQ(ColumnOf(*db, QStringLiteral("Kod_001"), QStringLiteral("Sec_Ad")),
                  QStringList{QStringLiteral("KILL")});
    }
}
