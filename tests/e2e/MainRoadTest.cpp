// The main road as an operator walks it: the main window, a new layout in Step 1 over a small
// sheet map, the roster mapped in Step 2, the preview, the printer setup dialog, and the printed
// PDF read back pixel by pixel.

#include "LayoutFolder.h"
#include "PdfFacts.h"
#include "WindowInput.h"
#include "designer/frmPencere.h"
#include "platform/dialogs/FileDialogs.h"
#include "platform/forms/FormRegistry.h"
#include "platform/forms/MessageBox.h"
#include "platform/forms/Program.h"
#include "platform/printers/PdfFolderBackend.h"
#include "platform/reportviewer/ReportViewer.h"
#include "platform/settings/Settings.h"
#include "rosterprint/frmPencere2.h"
#include "sheetreport/PreCevap.h"
#include "sheetreport/SheetReportForms.h"
#include "sheetreport/frmPrinterSetUp.h"
#include "shell/Ana.h"
#include "shell/Module1.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

const QString DataFolder = QStringLiteral(SORVINTA_TEST_DATA "/e2e/");
const QString SheetMapFile = DataFolder + QStringLiteral("answer-sheet.fmt");
const QString RosterFile = DataFolder + QStringLiteral("roster.xls");

const QString TestPrinter = QStringLiteral("Sınav PDF");
const QString OfficePrinter = QStringLiteral("Ofis");

// What answer-sheet.fmt holds, as the sheet's printed grid: region 1 the identity number,
// region 2 the name, region 3 the pupil number, region 4 a closure.
struct GridRegion {
    int number; // the region's "Pencere No"
    int firstColumn, firstRow;
    QString characters;
};
const GridRegion IdentityRegion{1, 3, 20, QStringLiteral("0123456789")};
const GridRegion NameRegion{2, 3, 32, QStringLiteral("ABCÇDEFGĞHIİJKLMNOÖPRSŞTUÜVYZ")};
const GridRegion NumberRegion{3, 16, 20, QStringLiteral("0123456789")};
const GridRegion ClosureRegion{4, 3, 40, QStringLiteral("1")};

// Twips on paper. A bubble of grid column c and row r: the per-sheet formatting sets a mark's
// corner 500 left of and 75 above the cell position 240 (c + 1), 240 (r + 2), and the mark's
// circle (196 across) stands 116 into it and 195 down; the bubble's cell is the 240 square
// around that centre.
constexpr double GridPitch = 240;
QPointF BubbleCentre(int column, int row) {
    return {GridPitch * (column + 1) - 500 + 116, GridPitch * (row + 2) - 75 + 195};
}

// A written character of a "D" region's position j: its box stands 450 left of the column's
// cell position and 75 above the row above the bubbles, 240 x 221.
QRectF CharacterBox(const GridRegion& region, int j) {
    return {GridPitch * (region.firstColumn + j) - 450, GridPitch * (region.firstRow + 1) - 75, 240, 221};
}

// The closure picture: 590 left of and 300 below the region's first cell position, as wide as
// the template's picture (1380) and as high as the region's one position.
const QRectF ClosureArea(GridPitch* ClosureRegion.firstColumn - 590, GridPitch* ClosureRegion.firstRow + 300,
                         1380, 240);

// The photo frame as typed in Step 1: left 15,5 cm, top 2 cm, 3 cm by 4 cm.
const QRectF PhotoFrame(8788, 1134, 1701, 2268);

// Text windows: "Ad" at 2,5 cm by 2 cm in 12 points, "Numara" at 2,5 cm by 3 cm in 10 points; the
// print job takes 1 cm off the left edge and 710 twips off the top.
const QRectF NameText(850.5, 2 * 567 - 710, 1500, 265);
const QRectF NumberText(850.5, 3 * 567 - 710, 1500, 221);

constexpr int Dpi = 200;

// One printed page as pixels, looked at in twips.
class PrintedPage {
public:
    explicit PrintedPage(QImage image) : m_image(image.convertToFormat(QImage::Format_RGB32)) {}

    bool IsNull() const { return m_image.isNull(); }

    QColor At(QPointF twips) const { return m_image.pixelColor(Pixel(twips)); }
    bool IsDark(QPointF twips) const { return qGray(At(twips).rgb()) < 96; }
    bool IsWhite(QPointF twips) const { return qGray(At(twips).rgb()) > 224; }

    int DarkPixels(const QRectF& twips) const {
        const QPoint from = Pixel(twips.topLeft());
        const QPoint to = Pixel(twips.bottomRight());
        int dark = 0;
        for (int y = from.y(); y <= to.y(); ++y) {
            for (int x = from.x(); x <= to.x(); ++x) {
                dark += qGray(m_image.pixel(x, y)) < 128 ? 1 : 0;
            }
        }
        return dark;
    }

private:
    static QPoint Pixel(QPointF twips) {
        return {int(twips.x() * Dpi / 1440.0), int(twips.y() * Dpi / 1440.0)};
    }
    QImage m_image;
};

// A coded value marks exactly the bubble of each of its characters, inside that bubble's cell:
// the cell's centre and its inner disc are black, its border is white, and every other bubble of
// the position stays white. Position j takes grid column firstColumn + j - 1 in a "D" region,
// grid row firstRow + j - 1 in a "Y" region.
void ExpectCoded(const PrintedPage& page, const GridRegion& region, bool down, int positions,
                 const QString& value, const char* what) {
    for (int j = 1; j <= positions; ++j) {
        const QString ch = value.mid(j - 1, 1);
        const int marked = ch.isEmpty() ? -1 : int(region.characters.indexOf(ch));
        for (int p = 0; p < region.characters.size(); ++p) {
            const QPointF centre = down ? BubbleCentre(region.firstColumn + j - 1, region.firstRow + p)
                                        : BubbleCentre(region.firstColumn + p, region.firstRow + j - 1);
            const std::string where = std::string(what) + ", position " + std::to_string(j) + ", bubble " +
                                      region.characters.mid(p, 1).toStdString();
            if (p != marked) {
                EXPECT_TRUE(page.IsWhite(centre)) << where << " is marked";
                continue;
            }
            EXPECT_TRUE(page.IsDark(centre)) << where << " is not marked";
            for (const QPointF inside : {QPointF(60, 0), QPointF(-60, 0), QPointF(0, 60), QPointF(0, -60)}) {
                EXPECT_TRUE(page.IsDark(centre + inside)) << where << ": the mark is off its bubble";
            }
            for (const QPointF border : {QPointF(115, 0), QPointF(-115, 0), QPointF(0, 115), QPointF(0, -115),
                                         QPointF(100, 100), QPointF(-100, -100)}) {
                EXPECT_TRUE(page.IsWhite(centre + border)) << where << ": the mark leaves its cell";
            }
        }
    }
}

class MainRoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_folder.IsValid());
        ASSERT_TRUE(m_folder.MakeShippedDatabase());
        ASSERT_TRUE(QFile::copy(QStringLiteral(SORVINTA_SOURCE_DIR "/resources/bualani.bmp"),
                                m_folder.FilePath(QStringLiteral("bualani.bmp"))));
        m_photoFolder = m_folder.FilePath(QStringLiteral("Fotoğraflar"));
        ASSERT_TRUE(QDir().mkpath(m_photoFolder));
        ASSERT_TRUE(QFile::copy(DataFolder + QStringLiteral("foto/1001.jpg"),
                                m_photoFolder + QStringLiteral("/1001.jpg")));
        ASSERT_TRUE(QDir().mkpath(m_folder.FilePath(QStringLiteral("pdf"))));

        Module1::ResetState();
        Forms::ClearRegistry();
        // As the program registers its windows at start-up.
        Forms::RegisterForm(QStringLiteral("Ana"), [] { return new Ana; });
        RegisterDesignerForms();
        RegisterRosterPrintForms();
        RegisterSheetReportForms();

        Forms::SetMessageBoxHandler([this](const Forms::MessageBoxRequest& request) {
            m_messages.append(request.text);
            return QMessageBox::Ok;
        });
        // The operator's answers to the Open dialogs and the folder browser.
        Dialogs::SetHandler([this](const Dialogs::Request& request) -> std::optional<QString> {
            m_dialogs.append(request);
            if (request.kind == Dialogs::Kind::Folder) {
                return m_photoFolder;
            }
            const QString pattern = request.filter.isEmpty() ? QString() : request.filter.first().pattern;
            if (request.kind == Dialogs::Kind::Open && pattern == QStringLiteral("*.fmt")) {
                return SheetMapFile;
            }
            if (request.kind == Dialogs::Kind::Open && pattern == QStringLiteral("*.xls")) {
                return RosterFile;
            }
            return std::nullopt;
        });
        Settings::SetSettingsFile(m_folder.FilePath(QStringLiteral("settings.ini")));
        auto printers = std::make_unique<Printers::PdfFolderBackend>(
            m_folder.FilePath(QStringLiteral("pdf")),
            QList<Printers::PdfFolderPrinter>{
                {{OfficePrinter, QStringLiteral("Ofis Lazer"), QStringLiteral("ipp://ofis")}, false},
                {{TestPrinter, QStringLiteral("PDF Yazıcı"), QStringLiteral("pdf:/sinav")}, false}},
            OfficePrinter);
        m_printers = printers.get();
        Printers::SetBackend(std::move(printers));
    }

    void TearDown() override {
        Forms::EndProgram();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        Forms::SetMessageBoxHandler({});
        Dialogs::SetHandler({});
        Settings::SetSettingsFile({});
        Printers::SetBackend(nullptr);
        Forms::ClearRegistry();
    }

    template <typename W> static W* Active(const QString& name) {
        auto* form = static_cast<W*>(Forms::Loaded(name));
        EXPECT_TRUE(form != nullptr) << name.toStdString() << " is not open";
        EXPECT_TRUE(form && QTest::qWaitForWindowActive(form)) << name.toStdString() << " is not active";
        return form;
    }

    // A region of the Step 1 drawing clicked in its middle cell.
    static void ClickRegion(frmPencere& step1, int column, int row) {
        const DrawingConstants& d = step1.Drawing;
        const int x = d.DrawingOriginX + d.DrawingPitch * (column - 1) + d.DrawingCellSize / 2;
        const int y = d.DrawingOriginY + d.DrawingPitch * (row - 1) + d.DrawingCellSize / 2;
        QTest::mouseClick(step1.Picture1, Qt::LeftButton, Qt::NoModifier,
                          QPoint(Forms::TwipsToPixels(x), Forms::TwipsToPixels(y)));
    }

    // Step 1: a new form type over the sheet map, two text windows, four codings (the identity
    // number with its written characters), the photo area; both "Kaydet"; then "İleri".
    void DesignTheLayout() {
        Forms::Show(QStringLiteral("Ana"));
        Ana* ana = Active<Ana>(QStringLiteral("Ana"));
        ASSERT_TRUE(ana);
        Click(ana->Command1); // "Bilgi"
        frmPencere* step1 = Active<frmPencere>(QStringLiteral("frmPencere"));
        ASSERT_TRUE(step1);

        step1->Combo2->setFocus();
        Type(step1->Combo2->lineEdit(), QStringLiteral("Deneme Sınavı"));
        EXPECT_EQ(step1->Text2->text(), QStringLiteral("001")) << "a new form type takes the first free code";

        Click(step1->Command6); // "Seç": the sheet map
        EXPECT_EQ(step1->Text3->text(), SheetMapFile);
        EXPECT_EQ(Module1::State().SheetMap.FmtRegionCount, 4);

        Choose(step1->Combo1[0], QStringLiteral("Ad"));
        Replace(step1->Text1[0], QStringLiteral("2,5"));
        Replace(step1->Text1[1], QStringLiteral("2"));
        Replace(step1->Text4[0], QStringLiteral("12"));
        Choose(step1->Combo1[1], QStringLiteral("Numara"));
        Replace(step1->Text1[2], QStringLiteral("2,5"));
        Replace(step1->Text1[3], QStringLiteral("3"));

        Click(step1->Command2); // "Kodlamalar"
        ASSERT_EQ(step1->Command2->text(), QStringLiteral("Metin"));
        const struct {
            QString field;
            GridRegion region;
        } codings[] = {{QStringLiteral("TC"), IdentityRegion},
                       {QStringLiteral("Ad"), NameRegion},
                       {QStringLiteral("Numara"), NumberRegion},
                       {QStringLiteral("Kapama 1"), ClosureRegion}};
        for (std::size_t k = 0; k < std::size(codings); ++k) {
            Choose(step1->Combo1[20 + k], codings[k].field);
            ClickRegion(*step1, codings[k].region.firstColumn + 1, codings[k].region.firstRow);
            EXPECT_EQ(step1->Text1[80 + 2 * k]->text(), QString::number(codings[k].region.number))
                << codings[k].field.toStdString();
        }
        QTest::mouseClick(step1->Check1[0], Qt::LeftButton); // "Başlık" of the identity number
        ASSERT_TRUE(step1->Check1[0]->isChecked());

        Click(step1->Command11); // "Resim Bilgi Aç"
        ASSERT_TRUE(step1->Frame3->isVisible());
        Replace(step1->Text1[41], QStringLiteral("15,5"));
        Replace(step1->Text1[40], QStringLiteral("2"));
        Replace(step1->Text1[43], QStringLiteral("3"));
        Replace(step1->Text1[42], QStringLiteral("4"));
        Click(step1->Command10); // "Seç": the photo folder
        EXPECT_EQ(step1->Text1[44]->text(), m_photoFolder);

        Click(step1->Command1); // the upper "Kaydet" registers the form type
        Click(step1->Command3); // the lower "Kaydet" saves the layout
        auto db = m_folder.OpenDatabase();
        ASSERT_TRUE(db);
        EXPECT_EQ(ColumnOf(*db, QStringLiteral("Kod_001"), QStringLiteral("Sec_Ad")),
                  QStringList{QStringLiteral("DENEME SINAVI")});
        EXPECT_EQ(ColumnOf(*db, QStringLiteral("Sabit"), QStringLiteral("FMT")), QStringList{SheetMapFile});

        Click(step1->Command5); // "İleri"
    }

    // Step 2: the roster's columns onto the handed-over fields, the photo key from the pupil
    // number into "rezerve1"; then "Yazdır".
    void MapTheRoster() {
        frmPencere2* step2 = Active<frmPencere2>(QStringLiteral("frmPencere2"));
        ASSERT_TRUE(step2);
        ASSERT_EQ(step2->RosterPath, RosterFile);
        EXPECT_EQ(step2->Text1[0]->text(), QStringLiteral("TC Kimlik"));
        EXPECT_EQ(step2->Text1[3]->text(), QStringLiteral("Kapalı"));

        Choose(step2->Combo1[0], QStringLiteral("TC"));
        Choose(step2->Combo1[1], QStringLiteral("Numara"));
        Choose(step2->Combo1[2], QStringLiteral("Ad"));
        Choose(step2->Combo1[3], QStringLiteral("Kapama 1"));
        ASSERT_TRUE(step2->Combo2->isEnabled()) << "the layout has a photo area";
        Choose(step2->Combo2, QStringLiteral("Numara"));
        Choose(step2->Combo1[32], QStringLiteral("rezerve1"));

        Click(step2->Command3); // "Yazdır"
    }

    // The preview's "Yazdır", the printer setup dialog answered by choosing the test printer and
    // pressing its "Yazdır".
    void PrintFromThePreview(PreCevap& preview) {
        bool answered = false;
        QTimer::singleShot(0, [&] {
            QPointer<frmPrinterSetUp> dialog;
            const bool shown = QTest::qWaitFor(
                [&] {
                    dialog = static_cast<frmPrinterSetUp*>(Forms::Loaded(QStringLiteral("frmPrinterSetUp")));
                    return dialog && dialog->isVisible() && QApplication::activeModalWidget() == dialog;
                },
                5000);
            if (!shown) {
                ADD_FAILURE() << "the printer setup dialog is not shown modal";
                return;
            }
            EXPECT_EQ(dialog->cboPrinter->currentText(), OfficePrinter) << "the current printer comes first";
            Choose(dialog->cboPrinter, TestPrinter);
            EXPECT_EQ(dialog->txtPort->text(), QStringLiteral("pdf:/sinav"));
            Click(dialog->cmdPrint);
            answered = true;
        });
        // Never leave a modal loop waiting for a person.
        QTimer watchdog;
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                modal->close();
            }
        });
        watchdog.start(15000);
        QTest::mouseClick(preview.Picture2[4], Qt::LeftButton);
        watchdog.stop();
        EXPECT_TRUE(answered);
    }

    LayoutFolder m_folder;
    QString m_photoFolder;
    Printers::PdfFolderBackend* m_printers = nullptr;
    QStringList m_messages;
    QList<Dialogs::Request> m_dialogs;
};

TEST_F(MainRoadTest, ALayoutAndARosterPrintCodedSheetsWithClosurePhotoAndWrittenCharacters) {
    ASSERT_NO_FATAL_FAILURE(DesignTheLayout());
    ASSERT_NO_FATAL_FAILURE(MapTheRoster());

    PreCevap* preview = Active<PreCevap>(QStringLiteral("PreCevap"));
    ASSERT_TRUE(preview);
    const auto* pageLabel = preview->CRViewer1->findChild<QLabel*>(QStringLiteral("pageLabel"));
    ASSERT_TRUE(pageLabel);
    EXPECT_EQ(pageLabel->text(), QStringLiteral("Sayfa 1 / 2"));

    ASSERT_NO_FATAL_FAILURE(PrintFromThePreview(*preview));
    EXPECT_TRUE(m_messages.isEmpty()) << m_messages.join(QStringLiteral(" | ")).toStdString();

    const QString pdf = m_printers->JobFile(TestPrinter, 1);
    ASSERT_TRUE(QFile::exists(pdf)) << "nothing was printed on the chosen printer";
    const std::optional<PdfFacts> facts = ReadPdfFacts(pdf);
    ASSERT_TRUE(facts) << "pdfinfo cannot read the printed file";
    EXPECT_EQ(facts->pages, 2) << "one sheet per pupil";

    const PrintedPage first(RenderPdfPage(pdf, 1, Dpi));
    const PrintedPage second(RenderPdfPage(pdf, 2, Dpi));
    ASSERT_FALSE(first.IsNull());
    ASSERT_FALSE(second.IsNull());

    // The codings: identity number and pupil number down the rows, the name (upper-cased by
    // Turkish rules) across.
    ExpectCoded(first, IdentityRegion, true, 11, QStringLiteral("12345678901"), "pupil 1, TC");
    ExpectCoded(first, NumberRegion, true, 4, QStringLiteral("1001"), "pupil 1, Numara");
    ExpectCoded(first, NameRegion, false, 6, QStringLiteral("ÇAĞRI"), "pupil 1, Ad");
    ExpectCoded(second, IdentityRegion, true, 11, QStringLiteral("98765432109"), "pupil 2, TC");
    ExpectCoded(second, NumberRegion, true, 4, QStringLiteral("1002"), "pupil 2, Numara");
    ExpectCoded(second, NameRegion, false, 6, QStringLiteral("İSMAİL"), "pupil 2, Ad");

    // "Başlık" was ticked for the identity number only: its characters are written over it.
    for (const PrintedPage* page : {&first, &second}) {
        for (int j = 1; j <= 11; ++j) {
            EXPECT_GT(page->DarkPixels(CharacterBox(IdentityRegion, j)), 8) << "TC character " << j;
        }
        for (int j = 1; j <= 4; ++j) {
            EXPECT_EQ(page->DarkPixels(CharacterBox(NumberRegion, j)), 0) << "Numara character " << j;
        }
    }

    // The closure: the first pupil's region is closed, the second's is not.
    for (const QPointF point : {ClosureArea.center(), ClosureArea.topLeft() + QPointF(40, 40),
                                ClosureArea.bottomRight() - QPointF(40, 40)}) {
        EXPECT_TRUE(first.IsDark(point)) << "no closure picture at " << point.x() << ", " << point.y();
        EXPECT_TRUE(second.IsWhite(point)) << "a closure picture for an open region";
    }

    // The photo: the first pupil's picture (blue above, orange below) fills its frame; the second
    // pupil has no photo file, so the frame stays empty.
    const QPointF upper = PhotoFrame.topLeft() + QPointF(PhotoFrame.width() / 2, PhotoFrame.height() / 4);
    const QPointF lower = PhotoFrame.topLeft() + QPointF(PhotoFrame.width() / 2, PhotoFrame.height() * 3 / 4);
    const QColor blue = first.At(upper);
    const QColor orange = first.At(lower);
    EXPECT_GT(blue.blue(), blue.red() + 80) << "the photo's upper half";
    EXPECT_GT(orange.red(), orange.blue() + 80) << "the photo's lower half";
    EXPECT_TRUE(first.IsWhite(PhotoFrame.topLeft() - QPointF(60, 60))) << "the photo runs out of its frame";
    EXPECT_TRUE(first.IsWhite(PhotoFrame.bottomRight() + QPointF(60, 60)))
        << "the photo runs out of its frame";
    EXPECT_TRUE(second.IsWhite(upper));
    EXPECT_TRUE(second.IsWhite(lower));

    // The text windows print where Step 1 placed them.
    for (const PrintedPage* page : {&first, &second}) {
        EXPECT_GT(page->DarkPixels(NameText), 30) << "the name's text window";
        EXPECT_GT(page->DarkPixels(NumberText), 30) << "the number's text window";
        EXPECT_EQ(page->DarkPixels(NameText.translated(-850, 0).adjusted(0, 0, -700, 0)), 0)
            << "text left of its window";
    }
}

} // namespace
