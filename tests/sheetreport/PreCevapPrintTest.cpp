/*
 * Follows a click on the preview's print button through to the PDF on disk. A scripted form takes
 * the place of the printer setup dialog, writes its answer into the shared print settings and
 * closes, and the job lands in the folder of a PDF printer backend. A job is judged by the files
 * found there, by the page count and size read back from them, and by the message texts the
 * fixture collects. The script is one static object shared by fixture and dialog, so a test fills
 * it before the click and reads it afterwards.
 */
#include "PreviewFixture.h"
#include "SheetTestSupport.h"

#include "PdfFacts.h"
#include "platform/forms/FormRegistry.h"
#include "platform/forms/MessageBox.h"
#include "platform/printers/PdfFolderBackend.h"
#include "platform/reportviewer/ReportViewer.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <cmath>

namespace {

// What the stand-in for the printer setup dialog answers, and what it saw when it was shown.
struct DialogScript {
    bool confirm = true; // "Yazdır"; otherwise its close box
    Module1::PrintSettings chosen;

    int shows = 0;
    // Taken before the answer overwrites the settings, so it shows what the click itself had put
    // there.
    Variant orientationAtLoad;
    bool modal = false;
    bool ownedByPreview = false;
};

// The form's factory takes no arguments, so both sides meet at this function-local static. It
// outlives a single test, which is why SetUp assigns a fresh script.
DialogScript& Script() {
    static DialogScript script;
    return script;
}

// Stands in for the printer setup dialog: answers as scripted once the modal loop runs.
class PrinterSetupStandIn : public Forms::Form {
protected:
    void Load() override {
        ++Script().shows;
        Script().orientationAtLoad = Module1::State().PrintSettings.PrintOrientation;
        // The zero timer fires only once an event loop runs again, so the form has finished
        // loading and is modal by the time it answers. With the form as context, the call is
        // dropped if the form is destroyed first.
        QTimer::singleShot(0, this, [this] { Answer(); });
    }

private:
    void Answer() {
        Script().modal = QApplication::activeModalWidget() == this;
        const Forms::Form* preview = Forms::Loaded(QStringLiteral("PreCevap"));
        // Ownership is read from the native windows. A missing preview or a form without a window
        // handle gives false instead of a crash.
        Script().ownedByPreview =
            preview && windowHandle() && windowHandle()->transientParent() == preview->windowHandle();
        Module1::PrintSettings& settings = Module1::State().PrintSettings;
        settings.PrintCancelled = true; // as every repaint of the dialog does
        if (Script().confirm) {
            // The copy replaces the whole structure, the cancelled flag included, so the flag has
            // to be cleared after it. Without confirmation the true set above stands, and that is
            // the cancelled answer.
            settings = Script().chosen;
            settings.PrintCancelled = false;
        }
        Close();
    }
};

const QString Laser = QStringLiteral("Laser");
const QString NoLandscape = QStringLiteral("Dikey Yazıcı");

// A4 is 595.28 by 841.89 points; these are the rounded figures, so sizes are compared with a
// tolerance of one point.
constexpr QSizeF PortraitA4(595, 842); // points
constexpr QSizeF LandscapeA4(842, 595);

// Installs the scripted dialog, a message box handler and PDF printers around each test. All three
// are reached through global functions, not through the window under test.
class PreCevapPrintTest : public PreviewTest {
protected:
    void SetUp() override {
        PreviewTest::SetUp();
        Script() = DialogScript();
        Forms::RegisterForm(QStringLiteral("frmPrinterSetUp"), [] { return new PrinterSetupStandIn; });
        // Answering at once keeps a message box from waiting for a user, and the text is kept for
        // the test to compare.
        Forms::SetMessageBoxHandler([this](const Forms::MessageBoxRequest& request) {
            m_messages.append(request.text);
            return QMessageBox::Ok;
        });
        ASSERT_TRUE(QDir(m_folder.FilePath(QString())).mkpath(QStringLiteral("pdf")));
        NewPrinters();
    }

    // The message handler captures this fixture and the backend writes into its folder, so both
    // are taken out before the base class tears down.
    void TearDown() override {
        Forms::SetMessageBoxHandler({});
        Printers::SetBackend(nullptr);
        PreviewTest::TearDown();
    }

    // Fresh printers, so that the next job is job 1 again.
    void NewPrinters() {
        auto backend = std::make_unique<Printers::PdfFolderBackend>(
            m_folder.FilePath(QStringLiteral("pdf")),
            QList<Printers::PdfFolderPrinter>{
                {{Laser, QStringLiteral("PDF Laser"), QStringLiteral("pdf:/laser")}, false},
                {{NoLandscape, QStringLiteral("PDF Dikey"), QStringLiteral("pdf:/dikey")}, true}},
            Laser);
        // The pointer is taken before the move empties the unique_ptr. The installed backend is
        // not owned here, so the pointer holds only until that backend is replaced.
        m_printers = backend.get();
        Printers::SetBackend(std::move(backend));
    }

    // Fills the script only; the shared settings change when the dialog answers. The narrowing
    // casts fit because the largest page used, 32767, is the top of the 16-bit range.
    void Choose(const QString& device, int orientation, int from, int to, int copies) {
        Module1::PrintSettings& chosen = Script().chosen;
        chosen.PrinterDriverName = QStringLiteral("PDF");
        chosen.PrinterDeviceName = device;
        chosen.PrinterPort = QStringLiteral("pdf:/");
        chosen.PrintOrientation = static_cast<std::int16_t>(orientation);
        chosen.PrintFromPage = static_cast<std::int16_t>(from);
        chosen.PrintToPage = static_cast<std::int16_t>(to);
        chosen.PrintCopies = static_cast<std::int16_t>(copies);
    }

    void ClickPrint() {
        QTest::mouseClick(m_preview->Picture2[4], Qt::LeftButton);
        QApplication::processEvents();
    }

    // Every PDF the printers have written.
    QStringList PrintedFiles() const {
        // Gives bare file names without the folder, so an expected path must be cut down to its
        // file name before comparing.
        return QDir(m_folder.FilePath(QStringLiteral("pdf")))
            .entryList({QStringLiteral("*.pdf")}, QDir::Files);
    }

    Printers::PdfFolderBackend* m_printers = nullptr;
    QStringList m_messages;
};

// Three sheets make a three-page report, and each case prints some part of it through a full click
// and dialog.
TEST_F(PreCevapPrintTest, YazdirPrintsTheChosenPagesAndCopiesOnTheChosenPrinter) {
    for (const char* name : {"ALİ", "AYŞE", "CAN"}) {
        AddSheet({{QStringLiteral("Ad"), QString::fromUtf8(name)}});
    }
    ASSERT_TRUE(OpenPreview());

    struct Case {
        const char* what;
        QString device;
        int orientation, from, to, copies;
        QString file; // the job's file; empty for none, and then the message that says so
        int pages;
        QSizeF size;
    };
    const QString noPages = QStringLiteral("Yazdırılamadı: Laser (yazdırılacak sayfa yok)");
    // Copies go into the same file: pages 2 to 3 are two pages, and two copies make the four
    // expected. From 3 to 32767 only page 3 is left, so one might expect one page, but three are
    // expected here.
    const Case cases[] = {
        {"every page", Laser, 1, 1, 32767, 1, Laser, 3, PortraitA4},
        {"a last page of 32767 drops the first", Laser, 1, 3, 32767, 1, Laser, 3, PortraitA4},
        {"a range, twice", Laser, 1, 2, 3, 2, Laser, 4, PortraitA4},
        {"landscape", Laser, 2, 1, 32767, 1, Laser, 3, LandscapeA4},
        {"a printer that refuses landscape keeps portrait", NoLandscape, 2, 1, 1, 1, NoLandscape, 1,
         PortraitA4},
        {"no such printer: the current one prints", QStringLiteral("Kayıp"), 1, 2, 2, 1, Laser, 1,
         PortraitA4},
        {"a range past the last page", Laser, 1, 5, 9, 1, QString(), 0, {}},
        {"a range backwards", Laser, 1, 3, 2, 1, QString(), 0, {}},
    };
    for (const Case& c : cases) {
        // New printers restart the job numbers and the old files are deleted, so job 1 and the
        // folder listing both belong to this case alone.
        NewPrinters();
        for (const QString& file : PrintedFiles()) {
            QFile::remove(m_folder.FilePath(QStringLiteral("pdf/") + file));
        }
        Choose(c.device, c.orientation, c.from, c.to, c.copies);
        // Landscape is planted here so that finding 1 when the dialog loads proves the click had
        // set the orientation back to portrait.
        Module1::State().PrintSettings.PrintOrientation = static_cast<std::int16_t>(2);
        Script().shows = 0;
        m_messages.clear();
        ClickPrint();

        EXPECT_EQ(Script().shows, 1) << c.what;
        EXPECT_EQ(Script().orientationAtLoad, Variant(static_cast<std::int16_t>(1))) << c.what;
        EXPECT_TRUE(Script().modal) << c.what;
        EXPECT_TRUE(Script().ownedByPreview) << c.what;
        if (c.file.isEmpty()) {
            EXPECT_EQ(PrintedFiles(), QStringList()) << c.what;
            EXPECT_EQ(m_messages, QStringList{noPages}) << c.what;
            // Without a job there is no file to measure, so the page count and size of such a case
            // are never read.
            continue;
        }
        EXPECT_EQ(m_messages, QStringList()) << c.what;
        const QString file = m_printers->JobFile(c.file, 1);
        EXPECT_EQ(PrintedFiles(), QStringList{QFileInfo(file).fileName()}) << c.what;
        const std::optional<PdfFacts> facts = ReadPdfFacts(file);
        ASSERT_TRUE(facts) << c.what << ": pdfinfo (poppler-utils) reads the job";
        EXPECT_EQ(facts->pages, c.pages) << c.what;
        EXPECT_NEAR(facts->pageSize.width(), c.size.width(), 1) << c.what;
        EXPECT_NEAR(facts->pageSize.height(), c.size.height(), 1) << c.what;
    }
}

// Three failures in a row, each with its own reason in the message: the printer is gone, the file
// cannot be written, no printer exists.
TEST_F(PreCevapPrintTest, APrintThatFailsSaysWhichPrinterAndWhyAndChangesNothing) {
    AddSheet({{QStringLiteral("Ad"), QStringLiteral("ALİ")}});
    AddTextWindow(QStringLiteral("Ad"), 1000, 1000, 10);
    ASSERT_TRUE(OpenPreview());
    const double left = Object(QStringLiteral("Field3")).Left();

    // The printer is chosen, then deleted before the job reaches it.
    Choose(Laser, 1, 1, 32767, 1);
    ASSERT_TRUE(Printers::SetCurrent(Laser));
    m_printers->Remove(Laser);
    ClickPrint();
    EXPECT_EQ(m_messages, QStringList{QStringLiteral("Yazdırılamadı: Laser (yazıcı bulunamadı)")});
    EXPECT_EQ(PrintedFiles(), QStringList());

    // A job whose file cannot be written, as in a full temporary folder.
    NewPrinters();
    m_messages.clear();
    // A plain file takes the folder's name, so no PDF can be created beneath it. The temporary
    // QFile closes at the end of its statement and leaves the empty file behind. The script still
    // names the laser printer from the first failure.
    ASSERT_TRUE(QDir(m_folder.FilePath(QStringLiteral("pdf"))).removeRecursively());
    ASSERT_TRUE(QFile(m_folder.FilePath(QStringLiteral("pdf"))).open(QIODevice::WriteOnly)); // not a folder
    ClickPrint();
    EXPECT_EQ(m_messages, QStringList{QStringLiteral("Yazdırılamadı: Laser (geçici dosya yazılamadı)")});

    // No printer installed at all.
    Printers::SetBackend(std::make_unique<Printers::PdfFolderBackend>(m_folder.FilePath(QString()),
                                                                      QList<Printers::PdfFolderPrinter>{}));
    m_messages.clear();
    Choose(QString(), 1, 1, 32767, 1);
    ClickPrint();
    EXPECT_EQ(m_messages, QStringList{QStringLiteral("Yazdırılamadı (yazıcı yok)")});

    // Neither the layout nor the rows changed, and the window stays.
    EXPECT_TRUE(m_preview->isVisible());
    EXPECT_EQ(Object(QStringLiteral("Field3")).Left(), left);
    EXPECT_EQ(m_preview->CRViewer1->PageCount(), 1);
}

// Landscape is chosen but never copied into the settings, because the dialog is not confirmed.
TEST_F(PreCevapPrintTest, ACancelledDialogPrintsNothingAndLeavesPortrait) {
    AddSheet({{QStringLiteral("Ad"), QStringLiteral("ALİ")}});
    ASSERT_TRUE(OpenPreview());
    Choose(Laser, 2, 1, 32767, 1);
    Script().confirm = false;
    ClickPrint();
    EXPECT_EQ(Script().shows, 1);
    EXPECT_EQ(PrintedFiles(), QStringList());
    EXPECT_EQ(Module1::State().PrintSettings.PrintOrientation, Variant(static_cast<std::int16_t>(1)));
    EXPECT_TRUE(m_preview->isVisible());
}

TEST_F(PreCevapPrintTest, APrintedPageCarriesTheMarksOfItsOwnPupil) {
    // "Numara" coded down the digit rows of a "D" region at grid row 10, column 5.
    const int region =
        AddSheetRegion(QStringLiteral("D"), 10, 5, QStringLiteral("0123456789"), QStringLiteral("3"));
    AddCoding(QStringLiteral("Numara"), region);
    // The three numbers differ in every position (4, 1, 9, then 0, 2, 5, then 7, 3, 0), so marks
    // taken from a neighbouring pupil would show up in each column.
    for (const char* number : {"407", "123", "950"}) {
        AddSheet({{QStringLiteral("Numara"), QString::fromLatin1(number)}});
    }
    ASSERT_TRUE(OpenPreview());
    Choose(Laser, 1, 2, 2, 1);
    ClickPrint();

    const QString file = m_printers->JobFile(Laser, 1);
    const std::optional<PdfFacts> facts = ReadPdfFacts(file);
    ASSERT_TRUE(facts) << "pdfinfo (poppler-utils) reads the job";
    EXPECT_EQ(facts->pages, 1);
    constexpr int Dpi = 150;
    const QImage page = RenderFirstPdfPage(file, Dpi).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(page.isNull()) << "pdftoppm (poppler-utils) renders the job";

    // Position j of the region is grid column 5 + j, digit d grid row 12 + d.
    const double scale = Dpi / 1440.0;
    const auto darkShare = [&](int column, int row) {
        return DarkShare(page, BubbleCentre(column, row, scale), 80 * scale);
    };
    const QString printed = QStringLiteral("123");
    for (int j = 1; j <= 3; ++j) {
        for (int d = 0; d <= 9; ++d) {
            const double share = darkShare(5 + j, 12 + d);
            // Positions count from 1 and the string from 0. For "123", position 2 must be dark
            // only at digit 2, which is column 7, row 14; the other nine bubbles of that column
            // must hold no dark pixel at all.
            if (printed[j - 1].digitValue() == d) {
                EXPECT_GT(share, 0.9) << "position " << j << " digit " << d;
            } else {
                EXPECT_EQ(share, 0.0) << "position " << j << " digit " << d;
            }
        }
    }
}

} // namespace
