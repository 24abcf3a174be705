/*
 * Tests printing from a report without a real printer. SetUp installs a RecordingBackend in the
 * printers module, loads the small template and binds three records, which makes three pages.
 * Report::PrintOut passes through the module to the backend, which paints each page and appends a
 * Job to the fixture's m_jobs. The tests compare that list, and the records seen by the format
 * handler, with what was asked for.
 */
#include "ReportTestSupport.h"

#include "platform/printers/Printers.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

struct Job {
    QString device;
    int orientation;
    // Page numbers count from 0, in the order painted, with the pages of each copy listed again.
    QList<int> pagesPainted;
};

// Two printers; "Narrow" prints portrait only; "Broken" refuses every job.
class RecordingBackend : public Printers::Backend {
public:
    // The list belongs to the fixture and is only referred to here, so the backend must be gone
    // before the fixture is.
    explicit RecordingBackend(QList<Job>& jobs) : m_jobs(jobs) {}
    QList<Printers::PrinterInfo> Installed() override {
        return {{"Office", "Office Driver", "ipp://office"},
                {"Narrow", "Narrow Driver", "usb://narrow"},
                {"Broken", "Broken Driver", "usb://broken"}};
    }
    bool PrintJob(const Printers::PrinterInfo& printer, int orientation, int firstPage, int lastPage,
                  int copies, const Printers::PagePainter& paint, QString* /*reason*/) override {
        // Returns before anything is recorded, so a refused job leaves the list as it was.
        if (printer.DeviceName == QStringLiteral("Broken")) {
            return false;
        }
        Job job{printer.DeviceName, orientation, {}};
        // Only the calls to paint matter; the sheet is neither cleared nor looked at, and all
        // pages share it.
        QImage sheet(62, 88, QImage::Format_RGB32);
        for (int copy = 0; copy < copies; ++copy) {
            // Both ends are included and count from 0: two copies of pages 0 to 2 paint 0, 1, 2,
            // 0, 1, 2.
            for (int page = firstPage; page <= lastPage; ++page) {
                QPainter painter(&sheet);
                paint(page, painter, QRectF(0, 0, 62, 88));
                job.pagesPainted.append(page);
            }
        }
        m_jobs.append(job);
        return true;
    }
    bool SupportsOrientation(const Printers::PrinterInfo& printer, int orientation) override {
        return orientation == 1 || printer.DeviceName != QStringLiteral("Narrow");
    }

private:
    QList<Job>& m_jobs;
};

class PrintOut : public ::testing::Test {
protected:
    void SetUp() override {
        Printers::SetBackend(std::make_unique<RecordingBackend>(m_jobs));
        m_report = ReportTest::LoadMiniSheet();
        ReportTest::Bind(*m_report, {{"A"}, {"B"}, {"C"}});
        // The handler notes the current record, which equals the zero-based page since each record
        // fills one page.
        m_report->Section(QStringLiteral("D"))->SetFormatHandler([this] {
            m_formatted.append(m_report->CurrentRecord());
        });
    }
    // Destroys the backend while m_jobs still exists, and resets the module's printer and
    // orientation for the next test.
    void TearDown() override { Printers::SetBackend(nullptr); }

    QList<Job> m_jobs;
    QList<int> m_formatted;
    std::unique_ptr<Report> m_report;
};

} // namespace

TEST_F(PrintOut, SelectsThePrinterAndItsOrientation) {
    EXPECT_FALSE(
        m_report->SelectPrinter(QStringLiteral("x"), QStringLiteral("Nowhere"), QStringLiteral("y")));
    ASSERT_TRUE(m_report->SelectPrinter(QStringLiteral("Narrow Driver"), QStringLiteral("Narrow"),
                                        QStringLiteral("usb://narrow")));
    EXPECT_EQ(Printers::Current().DeviceName, QStringLiteral("Narrow"));
    // Orientation 2 is refused by the chosen printer, while 3 is no valid orientation for any
    // printer.
    EXPECT_FALSE(m_report->SetPrinterOrientation(2));
    EXPECT_FALSE(m_report->SetPrinterOrientation(3));
    EXPECT_TRUE(m_report->SetPrinterOrientation(1));

    // The device name alone is enough; driver and port may be empty.
    ASSERT_TRUE(m_report->SelectPrinter(QString(), QStringLiteral("Office"), QString()));
    EXPECT_TRUE(m_report->SetPrinterOrientation(2));
    ASSERT_TRUE(m_report->PrintOut(1));
    ASSERT_EQ(m_jobs.size(), 1);
    EXPECT_EQ(m_jobs[0].device, QStringLiteral("Office"));
    EXPECT_EQ(m_jobs[0].orientation, 2);
}

TEST_F(PrintOut, PrintsCopiesAndRangesFormattingEveryPrintedRecord) {
    ASSERT_TRUE(m_report->SelectPrinter(QString(), QStringLiteral("Office"), QString()));
    struct Case {
        int copies;
        int first;
        int last;
        QList<int> pages;
    };
    // Callers count pages from 1 and the backend from 0, so 2 to 3 arrives as {1, 2}. A last page
    // of 99 is cut to the third page, which leaves {2}.
    const Case cases[] = {
        {1, 1, Report::AllPages, {0, 1, 2}},
        {2, 1, Report::AllPages, {0, 1, 2, 0, 1, 2}},
        {1, 2, 3, {1, 2}},
        {1, 3, 99, {2}},
    };
    for (const Case& c : cases) {
        m_jobs.clear();
        m_formatted.clear();
        ASSERT_TRUE(m_report->PrintOut(c.copies, c.first, c.last)) << c.first << ".." << c.last;
        ASSERT_EQ(m_jobs.size(), 1);
        EXPECT_EQ(m_jobs[0].pagesPainted, c.pages);
        EXPECT_EQ(m_formatted, c.pages); // the format event runs for every printed page
    }
}

TEST_F(PrintOut, FailuresAreReported) {
    ASSERT_TRUE(m_report->SelectPrinter(QString(), QStringLiteral("Office"), QString()));
    EXPECT_FALSE(m_report->PrintOut(1, 4, Report::AllPages)); // past the last page
    ASSERT_TRUE(m_report->SelectPrinter(QString(), QStringLiteral("Broken"), QString()));
    EXPECT_FALSE(m_report->PrintOut(1));
    ASSERT_TRUE(m_report->SelectPrinter(QString(), QStringLiteral("Office"), QString()));
    // Without a data source there are no pages, even though the selected printer would take the
    // job.
    m_report->SetDataSource(nullptr);
    EXPECT_FALSE(m_report->PrintOut(1));
    EXPECT_TRUE(m_jobs.isEmpty());
}
