/*
 * Checks how clsDialog and Module1::BrowseForFolder turn their arguments into dialog requests, and
 * what they make of the answers, without showing a dialog. The fixture installs a handler that
 * records the request and replies with the next queued answer. A test therefore queues m_answers
 * first, makes the call, then looks at the returned text, FileName and m_requests. With nothing
 * queued the reply is a cancel, which is enough for tests that look just at the request.
 */
#include "shell/clsDialog.h"
#include "shell/Module1.h"

#include "platform/dialogs/FileDialogs.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Answers the dialogs with the next of a list of answers (nothing for a cancel) and keeps the
// requests.
class clsDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The handler holds a pointer to this fixture, and gtest makes a new fixture for each
        // test, so TearDown has to take the handler away before the object goes.
        Dialogs::SetHandler([this](const Dialogs::Request& request) {
            m_requests.append(request);
            return m_answers.isEmpty() ? std::nullopt : m_answers.takeFirst();
        });
    }
    void TearDown() override { Dialogs::SetHandler({}); }

    QList<std::optional<QString>> m_answers;
    QList<Dialogs::Request> m_requests;
};

const QChar Nul(u'\0');

// The filter is one string of descriptions and patterns in turn, separated by NULs. An empty
// element ends it: in the row with two NULs in a row, "Hepsi" and "*.*" come after the end and are
// dropped. A description left without a pattern gives no entry.
TEST_F(clsDialogTest, FilterPairsUpToTheFirstEmptyElement) {
    const QString fmt = QStringLiteral("FMT Dosyaları (*.fmt)") + Nul + QStringLiteral("*.fmt");
    struct Case {
        QString filter;
        QList<std::pair<QString, QString>> entries;
    };
    const QList<Case> cases = {
        {fmt + Nul, {{QStringLiteral("FMT Dosyaları (*.fmt)"), QStringLiteral("*.fmt")}}},
        {fmt,
         {{QStringLiteral("FMT Dosyaları (*.fmt)"),
           QStringLiteral("*.fmt")}}}, // the closing NUL may be left out
        {fmt + Nul + QStringLiteral("Hepsi") + Nul + QStringLiteral("*.*") + Nul,
         {{QStringLiteral("FMT Dosyaları (*.fmt)"), QStringLiteral("*.fmt")},
          {QStringLiteral("Hepsi"), QStringLiteral("*.*")}}},
        {fmt + Nul + Nul + QStringLiteral("Hepsi") + Nul + QStringLiteral("*.*") + Nul,
         {{QStringLiteral("FMT Dosyaları (*.fmt)"), QStringLiteral("*.fmt")}}},
        {QStringLiteral("Tek"), {}}, // a description without a pattern
        {QString(), {}},
    };
    clsDialog dialog;
    for (const Case& c : cases) {
        // The handler appends, so without this the size check would fail from the second case on.
        m_requests.clear();
        dialog.ShowOpen(nullptr, QStringLiteral("Dosya Aç"), QString(), c.filter, Dialogs::PathMustExist);
        ASSERT_EQ(m_requests.size(), 1);
        // Copied into plain pairs so that the whole list is compared at once, order included.
        QList<std::pair<QString, QString>> entries;
        for (const auto& entry : m_requests[0].filter) {
            entries.append({entry.description, entry.pattern});
        }
        // replace() changes the string it is called on, hence the copy; the bars make the NULs
        // visible in a failure message.
        EXPECT_EQ(entries, c.entries) << QString(c.filter).replace(Nul, u'|').toStdString();
    }
}

TEST_F(clsDialogTest, OpenPassesTheRequestOn) {
    QWidget owner;
    clsDialog dialog;
    m_answers = {QStringLiteral("/data/x.xls")};
    dialog.ShowOpen(&owner, QStringLiteral("Dosya Aç"), QStringLiteral("/data"),
                    QStringLiteral("E") + Nul + QStringLiteral("*.xls") + Nul, 2048);
    ASSERT_EQ(m_requests.size(), 1);
    EXPECT_EQ(m_requests[0].kind, Dialogs::Kind::Open);
    EXPECT_EQ(m_requests[0].owner, &owner);
    EXPECT_EQ(m_requests[0].title, QStringLiteral("Dosya Aç"));
    EXPECT_EQ(m_requests[0].initialFolder, QStringLiteral("/data"));
    EXPECT_EQ(m_requests[0].flags, 2048u);
}

// The three calls pass an empty folder, so the folder in a request comes from the path the dialog
// remembers. The first answer, /sheets/2024/form.fmt, sets it to /sheets/2024. The cancel returns
// empty text but leaves FileName alone, so the third dialog still opens in /sheets/2024, and its
// own answer then replaces FileName.
TEST_F(clsDialogTest, CancelKeepsFileNameAndTheNextDialogOpensInItsFolder) {
    clsDialog dialog;
    EXPECT_EQ(dialog.FileName(), QString());
    m_answers = {QStringLiteral("/sheets/2024/form.fmt"), std::nullopt, QStringLiteral("/sheets/other.fmt")};

    EXPECT_EQ(dialog.ShowOpen(nullptr, QStringLiteral("Dosya Aç"), QString(), QString(), 0),
              QStringLiteral("/sheets/2024/form.fmt"));
    EXPECT_EQ(dialog.ShowOpen(nullptr, QStringLiteral("Dosya Aç"), QString(), QString(), 0), QString());
    EXPECT_EQ(dialog.FileName(), QStringLiteral("/sheets/2024/form.fmt"));
    EXPECT_EQ(dialog.ShowOpen(nullptr, QStringLiteral("Dosya Aç"), QString(), QString(), 0),
              QStringLiteral("/sheets/other.fmt"));
    EXPECT_EQ(dialog.FileName(), QStringLiteral("/sheets/other.fmt"));

    ASSERT_EQ(m_requests.size(), 3);
    EXPECT_EQ(m_requests[0].initialFolder, QString()) << "the first dialog opens where the platform likes";
    EXPECT_EQ(m_requests[1].initialFolder, QStringLiteral("/sheets/2024"));
    EXPECT_EQ(m_requests[2].initialFolder, QStringLiteral("/sheets/2024"));
}

TEST_F(clsDialogTest, ResultLosesOuterBlanksAndAClosingNulInBothDialogs) {
    struct Case {
        QString answer;
        QString result;
    };
    // The third row has blanks after the NUL, so taking off just the last character, or just the
    // blanks, would not be enough. The blank inside "b c.fmt" has to survive.
    const QList<Case> cases = {
        {QStringLiteral("  /a/b c.fmt  "), QStringLiteral("/a/b c.fmt")},
        {QStringLiteral("/a/b.fmt") + Nul, QStringLiteral("/a/b.fmt")},
        {QStringLiteral(" /a/b.fmt") + Nul + QStringLiteral("   "), QStringLiteral("/a/b.fmt")},
        {QStringLiteral("   "), QString()}, // nothing left: FileName keeps its path
    };
    for (bool save : {false, true}) {
        for (const Case& c : cases) {
            // A new dialog for each case, so that a FileName set by one case cannot pass for the
            // result of the next.
            clsDialog dialog;
            dialog.SetFileName(QStringLiteral("/before.fmt"));
            m_answers = {c.answer};
            const QString result =
                save ? dialog.ShowSave(nullptr, QStringLiteral("Kaydet"), QString(), QString(),
                                       QStringLiteral("fmt"), 0)
                     : dialog.ShowOpen(nullptr, QStringLiteral("Aç"), QString(), QString(), 0);
            EXPECT_EQ(result, c.result) << save;
            // An answer of nothing but blanks acts like a cancel: the result is empty and the path
            // set beforehand stays.
            EXPECT_EQ(dialog.FileName(), c.result.isEmpty() ? QStringLiteral("/before.fmt") : c.result)
                << save;
        }
    }
}

TEST_F(clsDialogTest, SaveAsksForTheDefaultExtension) {
    clsDialog dialog;
    // No answer is queued, so this save is cancelled; the request is recorded before the handler
    // replies and can still be checked.
    dialog.ShowSave(nullptr, QStringLiteral("Kaydet"), QString(),
                    QStringLiteral("T") + Nul + QStringLiteral("*.txt"), QStringLiteral("txt"), 2);
    ASSERT_EQ(m_requests.size(), 1);
    EXPECT_EQ(m_requests[0].kind, Dialogs::Kind::Save);
    EXPECT_EQ(m_requests[0].defaultExtension, QStringLiteral("txt"));
    EXPECT_EQ(m_requests[0].flags, 2u);
}

TEST_F(clsDialogTest, FolderBrowserHasNoOwnerAndGivesEmptyTextOnCancel) {
    // The folder browser goes through the same handler as the file dialogs, so the queue serves it
    // too: first the cancel, then the path.
    m_answers = {std::nullopt, QStringLiteral("/home/resimler")};
    EXPECT_EQ(Module1::BrowseForFolder(QStringLiteral("Klasör seç")), QString());
    EXPECT_EQ(Module1::BrowseForFolder(QStringLiteral("Klasör seç")), QStringLiteral("/home/resimler"));
    ASSERT_EQ(m_requests.size(), 2);
    EXPECT_EQ(m_requests[0].kind, Dialogs::Kind::Folder);
    EXPECT_EQ(m_requests[0].owner, nullptr);
    EXPECT_EQ(m_requests[0].title, QStringLiteral("Klasör seç"));
}

} // namespace
