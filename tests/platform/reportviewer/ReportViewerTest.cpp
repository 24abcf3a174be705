/*
 * Drives a real ReportViewer through its toolbar and zoom box and checks, with a page source that
 * logs its calls, which pages are rendered, when and at what size. Open attaches a source and
 * shows the viewer, Click presses a toolbar button found by its object name, and both end in
 * Settle, so the log is up to date when a test compares it. Page indexes in the log start at 0
 * while the label counts from 1, so page 9 is logged as 8.
 */
#include "platform/reportviewer/ReportViewer.h"
#include "platform/report/PageSource.h"

#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Pages that say which they are: page i paints a black block whose width grows with i, so a
// picture tells the pages apart. Every call is counted.
class CountingSource : public PageSource {
public:
    explicit CountingSource(int pages) : m_pages(pages) {}

    int PageCount() override {
        ++CountCalls;
        return m_pages;
    }
    void RenderPage(int pageIndex, QPainter& painter, const QRectF& pageRect) override {
        Rendered.append(pageIndex);
        Rects.append(pageRect);
        // The block is one to ten twentieths of the page wide. The width repeats after ten pages,
        // so page index 10 looks like index 0.
        const double unit = pageRect.width() / 20;
        painter.fillRect(QRectF(pageRect.topLeft(), QSizeF(unit * (1 + pageIndex % 10), unit)), Qt::black);
    }
    void SetPages(int pages) { m_pages = pages; }

    QList<int> Rendered;
    QList<QRectF> Rects;
    int CountCalls = 0;

private:
    int m_pages;
};

class ReportViewerTest : public ::testing::Test {
protected:
    void Open(CountingSource& source) {
        m_viewer.resize(900, 700);
        m_viewer.SetReportSource(&source);
        m_viewer.ViewReport();
        m_viewer.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_viewer));
        Settle();
    }

    // Lets the viewer paint what it would show a person.
    void Settle() {
        QCoreApplication::processEvents();
        // grab() paints the widget at once, so a page that is rendered only on painting is in the
        // log even if no paint event has arrived yet.
        m_viewer.grab();
    }

    void Click(const char* name) {
        auto* button = m_viewer.findChild<QToolButton*>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        QTest::mouseClick(button, Qt::LeftButton);
        Settle();
    }

    bool Enabled(const char* name) const {
        return m_viewer.findChild<QToolButton*>(QString::fromLatin1(name))->isEnabled();
    }

    QString Label() const { return m_viewer.findChild<QLabel*>(QStringLiteral("pageLabel"))->text(); }

    ReportViewer m_viewer;
};

TEST_F(ReportViewerTest, OpeningRendersTheFirstPageOnlyHoweverManyThereAre) {
    // With 100000 pages, a viewer that rendered ahead or walked the pages to count them would show
    // up in the log.
    for (int pages : {1, 10, 100000}) {
        SCOPED_TRACE(pages);
        CountingSource source(pages);
        Open(source);
        EXPECT_EQ(source.Rendered, QList<int>{0});
        EXPECT_EQ(source.CountCalls, 1);
        EXPECT_EQ(Label(), QStringLiteral("Sayfa 1 / %1").arg(pages));
        EXPECT_FALSE(Enabled("firstPage"));
        EXPECT_FALSE(Enabled("previousPage"));
        EXPECT_EQ(Enabled("nextPage"), pages > 1);
        EXPECT_EQ(Enabled("lastPage"), pages > 1);
        // The source is destroyed at the end of this pass while the viewer lives on in the
        // fixture, so it has to be detached first.
        m_viewer.SetReportSource(nullptr);
    }
}

TEST_F(ReportViewerTest, ToolbarButtonsPageThroughRenderingEachShownPageOnce) {
    CountingSource source(100000);
    Open(source);

    Click("nextPage");
    Click("nextPage");
    EXPECT_EQ(Label(), QStringLiteral("Sayfa 3 / 100000"));
    Click("lastPage");
    EXPECT_EQ(Label(), QStringLiteral("Sayfa 100000 / 100000"));
    EXPECT_FALSE(Enabled("nextPage"));
    EXPECT_FALSE(Enabled("lastPage"));
    Click("nextPage"); // disabled: nothing happens
    Click("previousPage");
    Click("firstPage");
    EXPECT_EQ(Label(), QStringLiteral("Sayfa 1 / 100000"));

    // Going back to the first page renders index 0 a second time: the image of a page that was
    // left is not reused. The click on the disabled button adds no entry.
    EXPECT_EQ(source.Rendered, (QList<int>{0, 1, 2, 99999, 99998, 0}));
    EXPECT_EQ(source.CountCalls, 1);

    // Repainting the page shown draws the kept image.
    m_viewer.repaint();
    Settle();
    EXPECT_EQ(source.Rendered.size(), 6);
}

TEST_F(ReportViewerTest, TheShownPictureIsThePageAtTheChosenZoom) {
    CountingSource source(10);
    Open(source);
    Click("nextPage"); // page 2: a block two twentieths of the page wide

    const QImage atHundred = m_viewer.PageImage();
    ASSERT_EQ(source.Rects.size(), 2);
    EXPECT_EQ(source.Rects.last(), QRectF(QPointF(0, 0), QSizeF(atHundred.size())));
    EXPECT_NEAR(double(atHundred.height()) / atHundred.width(), 297.0 / 210.0, 0.01);
    // Page 2 has index 1, so its block is two units wide and one unit high. The samples lie three
    // pixels to either side of an edge, which leaves room for rounding and smoothing.
    const int unit = atHundred.width() / 20;
    EXPECT_EQ(atHundred.pixelColor(2 * unit - 3, unit / 2), QColor(Qt::black));
    EXPECT_EQ(atHundred.pixelColor(2 * unit + 3, unit / 2), QColor(Qt::white));
    EXPECT_EQ(atHundred.pixelColor(unit, unit + 3), QColor(Qt::white));

    // A zoom chosen with the keyboard on the zoom box, as a person would.
    auto* zoom = m_viewer.findChild<QComboBox*>(QStringLiteral("zoom"));
    ASSERT_NE(zoom, nullptr);
    zoom->setFocus();
    while (m_viewer.Zoom() < 200) {
        QTest::keyClick(zoom, Qt::Key_Down);
    }
    Settle();
    EXPECT_EQ(zoom->currentText(), QStringLiteral("%200"));
    const QImage atTwoHundred = m_viewer.PageImage();
    EXPECT_NEAR(atTwoHundred.width(), 2 * atHundred.width(), 1);
    EXPECT_NEAR(atTwoHundred.height(), 2 * atHundred.height(), 1);
    // Each zoom step on the way rendered page 2 at most once more, and no other page.
    for (int page : source.Rendered.mid(1)) {
        EXPECT_EQ(page, 1);
    }
    // The unit was measured at 100, so at 200 the block ends near 4 * unit and is about 2 * unit
    // high. The margin of three pixels doubles to six.
    EXPECT_EQ(atTwoHundred.pixelColor(4 * unit - 6, unit), QColor(Qt::black));
    EXPECT_EQ(atTwoHundred.pixelColor(4 * unit + 6, unit), QColor(Qt::white));
}

TEST_F(ReportViewerTest, ASourceWithoutPagesShowsNothingAndRendersNothing) {
    CountingSource source(0);
    Open(source);
    EXPECT_EQ(Label(), QStringLiteral("Sayfa 0 / 0"));
    for (const char* name : {"firstPage", "previousPage", "nextPage", "lastPage"}) {
        EXPECT_FALSE(Enabled(name)) << name;
    }
    EXPECT_TRUE(source.Rendered.isEmpty());

    // No source at all must look the same as a source with no pages.
    m_viewer.SetReportSource(nullptr);
    m_viewer.ViewReport();
    Settle();
    EXPECT_EQ(Label(), QStringLiteral("Sayfa 0 / 0"));
}

TEST_F(ReportViewerTest, RefreshKeepsTheShownPageAndRendersItAfresh) {
    CountingSource source(10);
    Open(source);
    Click("lastPage");
    Click("previousPage"); // page 9
    m_viewer.Refresh();
    Settle();
    EXPECT_EQ(Label(), QStringLiteral("Sayfa 9 / 10"));
    // Index 8 appears twice because Refresh drops the kept image, unlike a plain repaint.
    EXPECT_EQ(source.Rendered, (QList<int>{0, 9, 8, 8}));

    // Page 9 is shown at this point and no longer exists among three pages, so the viewer has to
    // fall back to index 2.
    source.SetPages(3); // fewer pages now: the last one is shown
    m_viewer.Refresh();
    Settle();
    EXPECT_EQ(Label(), QStringLiteral("Sayfa 3 / 3"));
    EXPECT_EQ(source.Rendered.last(), 2);
    EXPECT_FALSE(Enabled("nextPage"));
}

} // namespace
