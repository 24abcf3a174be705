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
        Dialogs::SetHandler([this](const Dialogs::Request& request) {
            requests.append(request);
            return answers.isEmpty() ? std::nullopt : answers.takeFirst();
        });
    }
    void TearDown() override { Dialogs::SetHandler({}); }

    QList<std::optional<QString>> answers;
    QList<Dialogs::Request> requests;
};

const QChar Nul(u'\0');

TEST_F(clsDialogTest, FilterPairsUpToTheFirstEmptyElement) {
    const QString fmt = u"FMT Dosyaları (*.fmt)"_qs + Nul + u"*.fmt"_qs;
    struct Case {
        QString filter;
        QList<std::pair<QString, QString>> entries;
    };
    const QList<Case> cases = {
        {fmt + Nul, {{u"FMT Dosyaları (*.fmt)"_qs, u"*.fmt"_qs}}},
        {fmt, {{u"FMT Dosyaları (*.fmt)"_qs, u"*.fmt"_qs}}}, // the closing NUL may be left out
        {fmt + Nul + u"Hepsi"_qs + Nul + u"*.*"_qs + Nul,
         {{u"FMT Dosyaları (*.fmt)"_qs, u"*.fmt"_qs}, {u"Hepsi"_qs, u"*.*"_qs}}},
        {fmt + Nul + Nul + u"Hepsi"_qs + Nul + u"*.*"_qs + Nul, {{u"FMT Dosyaları (*.fmt)"_qs, u"*.fmt"_qs}}},
        {u"Tek"_qs, {}}, // a description without a pattern
        {QString(), {}},
    };
    clsDialog dialog;
    for (const Case& c : cases) {
        requests.clear();
        dialog.ShowOpen(nullptr, u"Dosya Aç"_qs, QString(), c.filter, Dialogs::PathMustExist);
        ASSERT_EQ(requests.size(), 1);
        QList<std::pair<QString, QString>> entries;
        for (const auto& entry : requests[0].filter) {
            entries.append({entry.Description, entry.Pattern});
        }
        EXPECT_EQ(entries, c.entries) << QString(c.filter).replace(Nul, u'|').toStdString();
    }
}

TEST_F(clsDialogTest, OpenPassesTheRequestOn) {
    QWidget owner;
    clsDialog dialog;
    answers = {u"/data/x.xls"_qs};
    dialog.ShowOpen(&owner, u"Dosya Aç"_qs, u"/data"_qs, u"E"_qs + Nul + u"*.xls"_qs + Nul, 2048);
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].kind, Dialogs::Kind::Open);
    EXPECT_EQ(requests[0].owner, &owner);
    EXPECT_EQ(requests[0].title, u"Dosya Aç"_qs);
    EXPECT_EQ(requests[0].initialFolder, u"/data"_qs);
    EXPECT_EQ(requests[0].flags, 2048u);
}

TEST_F(clsDialogTest, CancelKeepsFileNameAndTheNextDialogOpensInItsFolder) {
    clsDialog dialog;
    EXPECT_EQ(dialog.FileName(), QString());
    answers = {u"/sheets/2024/form.fmt"_qs, std::nullopt, u"/sheets/other.fmt"_qs};

    EXPECT_EQ(dialog.ShowOpen(nullptr, u"Dosya Aç"_qs, QString(), QString(), 0), u"/sheets/2024/form.fmt"_qs);
    EXPECT_EQ(dialog.ShowOpen(nullptr, u"Dosya Aç"_qs, QString(), QString(), 0), QString());
    EXPECT_EQ(dialog.FileName(), u"/sheets/2024/form.fmt"_qs);
    EXPECT_EQ(dialog.ShowOpen(nullptr, u"Dosya Aç"_qs, QString(), QString(), 0), u"/sheets/other.fmt"_qs);
    EXPECT_EQ(dialog.FileName(), u"/sheets/other.fmt"_qs);

    ASSERT_EQ(requests.size(), 3);
    EXPECT_EQ(requests[0].initialFolder, QString()) << "the first dialog opens where the platform likes";
    EXPECT_EQ(requests[1].initialFolder, u"/sheets/2024"_qs);
    EXPECT_EQ(requests[2].initialFolder, u"/sheets/2024"_qs);
}

TEST_F(clsDialogTest, ResultLosesOuterBlanksAndAClosingNulInBothDialogs) {
    struct Case {
        QString answer;
        QString result;
    };
    const QList<Case> cases = {
        {u"  /a/b c.fmt  "_qs, u"/a/b c.fmt"_qs},
        {u"/a/b.fmt"_qs + Nul, u"/a/b.fmt"_qs},
        {u" /a/b.fmt"_qs + Nul + u"   "_qs, u"/a/b.fmt"_qs},
        {u"   "_qs, QString()}, // nothing left: FileName keeps its path
    };
    for (bool save : {false, true}) {
        for (const Case& c : cases) {
            clsDialog dialog;
            dialog.SetFileName(u"/before.fmt"_qs);
            answers = {c.answer};
            const QString result =
                save ? dialog.ShowSave(nullptr, u"Kaydet"_qs, QString(), QString(), u"fmt"_qs, 0)
                     : dialog.ShowOpen(nullptr, u"Aç"_qs, QString(), QString(), 0);
            EXPECT_EQ(result, c.result) << save;
            EXPECT_EQ(dialog.FileName(), c.result.isEmpty() ? u"/before.fmt"_qs : c.result) << save;
        }
    }
}

TEST_F(clsDialogTest, SaveAsksForTheDefaultExtension) {
    clsDialog dialog;
    dialog.ShowSave(nullptr, u"Kaydet"_qs, QString(), u"T"_qs + Nul + u"*.txt"_qs, u"txt"_qs, 2);
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].kind, Dialogs::Kind::Save);
    EXPECT_EQ(requests[0].defaultExtension, u"txt"_qs);
    EXPECT_EQ(requests[0].flags, 2u);
}

TEST_F(clsDialogTest, FolderBrowserHasNoOwnerAndGivesEmptyTextOnCancel) {
    answers = {std::nullopt, u"/home/resimler"_qs};
    EXPECT_EQ(Module1::BrowseForFolder(u"Klasör seç"_qs), QString());
    EXPECT_EQ(Module1::BrowseForFolder(u"Klasör seç"_qs), u"/home/resimler"_qs);
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[0].kind, Dialogs::Kind::Folder);
    EXPECT_EQ(requests[0].owner, nullptr);
    EXPECT_EQ(requests[0].title, u"Klasör seç"_qs);
}

} // namespace
