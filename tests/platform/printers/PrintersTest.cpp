/*
 * Exercises choosing a printer, its orientation and printing, against a backend that turns each
 * job into a PDF in a temporary folder. The fixture installs that backend for the whole process
 * and removes it after the test. Jobs draw through a callback that records which pages were asked
 * for, and the finished file is then read back with the PdfFacts helpers. Page ranges are given to
 * Print counting from 1, while the callback receives indexes counting from 0.
 */
#include "platform/printers/Printers.h"
#include "PdfFacts.h"
#include "platform/printers/PdfFolderBackend.h"

#include <QFileInfo>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Printers;

namespace {

const PrinterInfo Office{QStringLiteral("Ofis"), QStringLiteral("Ofis PDF 1.0"),
                         QStringLiteral("file:/ofis")};
const PrinterInfo PortraitOnly{QStringLiteral("Dikey Yazıcı"), QStringLiteral("Dikey 2"),
                               QStringLiteral("usb://dikey")};
const PrinterInfo Archive{QStringLiteral("Arşiv"), QStringLiteral("Arşiv PDF"),
                          QStringLiteral("ipp://arsiv")};

class PrintersTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The default is the last printer on purpose: a Current() that simply took the first one
        // would fail the tests. Only the middle printer refuses landscape.
        Install({{Office, false}, {PortraitOnly, true}, {Archive, false}}, Archive.DeviceName);
    }
    void TearDown() override { SetBackend(nullptr); }

    void Install(QList<PdfFolderPrinter> printers, QString defaultName) {
        auto backend =
            std::make_unique<PdfFolderBackend>(m_dir.path(), std::move(printers), std::move(defaultName));
        // The pointer is taken before the move gives the backend away. It is for asking about job
        // files and removing printers; a further Install replaces both the backend and this
        // pointer.
        m_backend = backend.get();
        SetBackend(std::move(backend));
    }

    // Prints a job whose pages record their index, as the report's pages would be drawn.
    bool PrintRecording(int pageCount, int copies, int from, int to) {
        // Cleared before each job, so that after a refused one an empty list proves that nothing
        // was painted. m_rects is not cleared here and keeps growing across jobs.
        m_painted.clear();
        return Print(
            pageCount,
            [this](int page, QPainter& painter, const QRectF& rect) {
                m_painted.append(page);
                m_rects.append(rect);
                painter.drawText(rect, Qt::AlignCenter, QString::number(page));
            },
            copies, from, to);
    }

    QTemporaryDir m_dir;
    PdfFolderBackend* m_backend = nullptr;
    QList<int> m_painted;
    QList<QRectF> m_rects;
};

bool SamePrinter(const PrinterInfo& a, const PrinterInfo& b) {
    return a.DeviceName == b.DeviceName && a.DriverName == b.DriverName && a.Port == b.Port;
}

TEST_F(PrintersTest, ListsInstalledPrintersInTheBackendsOrderWithDriverAndPort) {
    const QList<PrinterInfo> installed = Installed();
    ASSERT_EQ(installed.size(), 3);
    EXPECT_TRUE(SamePrinter(installed[0], Office));
    EXPECT_TRUE(SamePrinter(installed[1], PortraitOnly));
    EXPECT_TRUE(SamePrinter(installed[2], Archive));
}

TEST_F(PrintersTest, CurrentPrinterIsTheDefaultUntilOneIsSetAndThenStaysSet) {
    EXPECT_TRUE(SamePrinter(Current(), Archive));
    EXPECT_TRUE(SetCurrent(Office.DeviceName));
    EXPECT_TRUE(SamePrinter(Current(), Office));
    // Names compare exactly; an unknown name leaves the current printer as it was.
    EXPECT_FALSE(SetCurrent(QStringLiteral("ofis")));
    EXPECT_FALSE(SetCurrent(QStringLiteral("Yok")));
    EXPECT_FALSE(SetCurrent(QString()));
    EXPECT_TRUE(SamePrinter(Current(), Office));
}

TEST_F(PrintersTest, WithoutADefaultTheFirstPrinterIsCurrentAndWithoutPrintersNone) {
    // The default names a printer that is not in the list, so the choice falls back to the first
    // entry.
    Install({{Office, false}, {Archive, false}}, QStringLiteral("Kaldırılmış"));
    EXPECT_TRUE(SamePrinter(Current(), Office));

    Install({}, {});
    EXPECT_TRUE(Current().DeviceName.isEmpty());
    // With no printer there is nothing to hold an orientation: setting even the valid value 1 is
    // refused, yet reading still gives 1, portrait.
    EXPECT_FALSE(SetOrientation(1));
    EXPECT_EQ(Orientation(), 1);
    EXPECT_FALSE(PrintRecording(3, 1, 1, 32767));
    EXPECT_TRUE(m_painted.isEmpty());
}

TEST_F(PrintersTest, OrientationIsKeptPerPrinterAndRefusedValuesChangeNothing) {
    struct Case {
        PrinterInfo printer;
        int requested;
        bool accepted;
        int after;
    };
    // The order of the rows matters, since each starts from what the earlier ones left. Office
    // goes to 2 and back to 1, which shows that both values take effect; the refused rows must
    // then still read 1.
    const Case cases[] = {
        {Office, 2, true, 2},       {Office, 1, true, 1},   {PortraitOnly, 2, false, 1},
        {PortraitOnly, 1, true, 1}, {Archive, 0, false, 1}, {Archive, 3, false, 1},
        {Archive, -2, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.printer.DeviceName.toStdString() + " " + std::to_string(c.requested));
        ASSERT_TRUE(SetCurrent(c.printer.DeviceName));
        EXPECT_EQ(SetOrientation(c.requested), c.accepted);
        EXPECT_EQ(Orientation(), c.after);
    }

    ASSERT_TRUE(SetCurrent(Office.DeviceName));
    ASSERT_TRUE(SetOrientation(2));
    // Office is now landscape. Archive must not pick that up, and returning to Office must find
    // its 2 again.
    ASSERT_TRUE(SetCurrent(Archive.DeviceName));
    EXPECT_EQ(Orientation(), 1);
    ASSERT_TRUE(SetCurrent(Office.DeviceName));
    EXPECT_EQ(Orientation(), 2);
}

TEST_F(PrintersTest, PrintsTheRangeOncePerCopyIntoOneFile) {
    struct Case {
        int pageCount, copies, from, to;
        QList<int> painted;
    };
    // Painted indexes are one less than page numbers: pages 2 to 3 in two copies give 1, 2, 1, 2,
    // not 1, 1, 2, 2. The upper bound 32767 stands for an open end, cut back to the page count.
    const Case cases[] = {
        {5, 1, 1, 32767, {0, 1, 2, 3, 4}}, // every page
        {5, 1, 2, 3, {1, 2}},
        {5, 1, 3, 3, {2}},
        {5, 1, 4, 99, {3, 4}},      // a range past the end stops at the last page
        {5, 1, 0, 2, {0, 1}},       // a range before the first page starts at the first
        {5, 2, 2, 3, {1, 2, 1, 2}}, // copies as whole sets
        {1, 3, 1, 32767, {0, 0, 0}},
    };
    ASSERT_TRUE(SetCurrent(Office.DeviceName));
    int job = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.pageCount << " pages, " << c.copies << " copies, " << c.from << " to " << c.to);
        ASSERT_TRUE(PrintRecording(c.pageCount, c.copies, c.from, c.to));
        EXPECT_EQ(m_painted, c.painted);
        // Job files are numbered from 1 and every row here prints successfully, so the counter
        // moves once per row. The file's page count includes the copies: three copies of one page
        // make three pages.
        const std::optional<PdfFacts> facts = ReadPdfFacts(m_backend->JobFile(Office.DeviceName, ++job));
        ASSERT_TRUE(facts);
        EXPECT_EQ(facts->pages, c.painted.size());
    }
}

TEST_F(PrintersTest, NothingToPrintIsAFailureAndWritesNoFile) {
    struct Case {
        int pageCount, copies, from, to;
    };
    const Case cases[] = {
        {5, 1, 6, 32767}, // starts past the end
        {5, 1, 5, 2},     // last before first
        {0, 1, 1, 32767}, // no pages
        {5, 0, 1, 5},     // no copies
        {5, -1, 1, 5},
    };
    ASSERT_TRUE(SetCurrent(Office.DeviceName));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.pageCount << " pages, " << c.copies << " copies, " << c.from << " to " << c.to);
        EXPECT_FALSE(PrintRecording(c.pageCount, c.copies, c.from, c.to));
        EXPECT_TRUE(m_painted.isEmpty());
    }
    // Checked once after all the refused jobs: not even an empty PDF may be left, so a job has to
    // be refused before its file is created.
    EXPECT_TRUE(QDir(m_dir.path()).isEmpty());
}

TEST_F(PrintersTest, APrinterThatDisappearedFailsTheJobWithoutPainting) {
    ASSERT_TRUE(SetCurrent(Office.DeviceName));
    m_backend->Remove(Office.DeviceName);
    // The chosen name outlives the printer. Current() does not quietly move to another one, so the
    // job fails instead of coming out somewhere the user did not pick.
    EXPECT_EQ(Current().DeviceName, Office.DeviceName);
    EXPECT_FALSE(PrintRecording(3, 1, 1, 32767));
    EXPECT_TRUE(m_painted.isEmpty());
    EXPECT_FALSE(SetOrientation(2));
    EXPECT_TRUE(QDir(m_dir.path()).isEmpty());
}

TEST_F(PrintersTest, PagesAreTheWholePaperInTheChosenOrientation) {
    struct Case {
        PrinterInfo printer;
        int orientation;
        bool landscape;
    };
    // The portrait-only printer keeps portrait when asked for landscape.
    const Case cases[] = {{Office, 1, false}, {Office, 2, true}, {PortraitOnly, 2, false}};
    int job = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.printer.DeviceName.toStdString() + " " + std::to_string(c.orientation));
        ASSERT_TRUE(SetCurrent(c.printer.DeviceName));
        // The result is ignored because the last case is refused; what counts is the orientation
        // that the page ends up with.
        SetOrientation(c.orientation);
        m_rects.clear();
        // A black inch square at the painter's origin must land in the paper's corner.
        ASSERT_TRUE(Print(
            1,
            [this](int, QPainter& painter, const QRectF& rect) {
                m_rects.append(rect);
                // One inch in the painter's own units, whatever resolution the backend draws at.
                const double inch = painter.device()->logicalDpiX();
                painter.fillRect(QRectF(rect.topLeft(), QSizeF(inch, inch)), Qt::black);
            },
            1, 1, 32767));
        // The counter runs on across printers: the third job is number 3 although it is the first
        // for the portrait-only printer.
        const QString file = m_backend->JobFile(c.printer.DeviceName, ++job);
        const std::optional<PdfFacts> facts = ReadPdfFacts(file);
        ASSERT_TRUE(facts);
        // A4 in points, 1/72 inch, with the sides swapped for landscape.
        const QSizeF a4 = c.landscape ? QSizeF(842, 595) : QSizeF(595, 842);
        EXPECT_NEAR(facts->pageSize.width(), a4.width(), 1);
        EXPECT_NEAR(facts->pageSize.height(), a4.height(), 1);
        ASSERT_EQ(m_rects.size(), 1);
        EXPECT_EQ(m_rects[0].topLeft(), QPointF(0, 0));
        // The rectangle is in device units and the paper in points, so only their proportions can
        // be compared: about 0.707 upright and 1.415 across.
        EXPECT_NEAR(m_rects[0].width() / m_rects[0].height(), a4.width() / a4.height(), 0.01);

        const QImage page = RenderFirstPdfPage(file, 20); // 20 pixels per inch
        ASSERT_FALSE(page.isNull());
        // At 20 pixels per inch the square covers pixels 0 to 19. Pixel 18 is just inside and 22
        // just outside, which leaves room for a blurred edge; a margin or a wrong scale would move
        // one of the three colours.
        EXPECT_EQ(page.pixelColor(0, 0), QColor(Qt::black));
        EXPECT_EQ(page.pixelColor(18, 18), QColor(Qt::black));
        EXPECT_EQ(page.pixelColor(22, 22), QColor(Qt::white));
    }
}

TEST_F(PrintersTest, EachPageIsWrittenBeforeTheNextIsPainted) {
    ASSERT_TRUE(SetCurrent(Office.DeviceName));
    // The name of the first job's file is known before the job runs, so the callback can watch the
    // file while it is being written.
    const QString file = m_backend->JobFile(Office.DeviceName, 1);
    QList<qint64> sizeBeforePage;
    ASSERT_TRUE(Print(
        6,
        [&](int, QPainter& painter, const QRectF& rect) {
            // Measured on entry, so the value covers what the pages before this one have put on
            // disk.
            sizeBeforePage.append(QFileInfo(file).size());
            // Noise does not compress, so every page adds its own bulk to the file.
            QImage noise(256, 256, QImage::Format_RGB32);
            for (int y = 0; y < noise.height(); ++y) {
                auto* line = reinterpret_cast<quint32*>(noise.scanLine(y));
                // An RGB32 row is 256 pixels of 4 bytes, so it can be filled as 256 whole 32-bit
                // numbers.
                QRandomGenerator::global()->fillRange(line, noise.width());
            }
            painter.drawImage(rect, noise);
        },
        1, 1, 32767));
    ASSERT_EQ(sizeBeforePage.size(), 6);
    // Each image holds 256 x 256 x 3 = 196608 bytes of colour, far above the 20000 asked for. A
    // writer that kept pages in memory until the end would show the same size before every page
    // and fail here.
    for (int page = 1; page < 6; ++page) {
        EXPECT_GT(sizeBeforePage[page], sizeBeforePage[page - 1] + 20000) << "before page " << page;
    }
}

} // namespace
