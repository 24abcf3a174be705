/*
 * Shows a page source one page at a time. Buttons, shortcuts and the zoom box all end in ShowPage
 * or SetZoom, which change the state and ask the page widget to repaint; rendering waits until
 * that paint calls PageImage. The rendered page is cached in m_image with its number in
 * m_imagePage, so a page change makes it stale by number, while a new source, a new count or a new
 * zoom drops it through Invalidate.
 */
#include "platform/reportviewer/ReportViewer.h"

#include "platform/report/PageSource.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QShortcut>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace {

constexpr std::array<int, 8> ZoomChoices = {50, 75, 100, 125, 150, 200, 300, 400};

// A4 at 100 percent, in device-independent pixels of 96 per inch.
constexpr double PageWidthAt100 = 210.0 / 25.4 * 96.0;
constexpr double PageHeightAt100 = 297.0 / 25.4 * 96.0;

// Rounds to whole pixels: 100 percent gives 794 x 1123 (from 793.7 x 1122.5), 150 percent 1191 x
// 1684. The widget's size and the image's size both come from here, so they agree.
QSize PageSizeAt(int zoom) {
    return QSize(static_cast<int>(std::lround(PageWidthAt100 * zoom / 100.0)),
                 static_cast<int>(std::lround(PageHeightAt100 * zoom / 100.0)));
}

} // namespace

// The surface inside the scroll area. It keeps no page state of its own and reads the viewer's at
// each paint.
class ReportViewer::PageWidget : public QWidget {
public:
    explicit PageWidget(ReportViewer& viewer) : m_viewer(viewer) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        if (m_viewer.m_page > 0) {
            painter.drawImage(QRect(QPoint(0, 0), size()), m_viewer.PageImage());
        } else {
            // No page to show: the widget paints all of itself, so it shows the area around the
            // pages instead of whatever the window held there before.
            painter.fillRect(rect(), palette().color(QPalette::Dark));
        }
    }

private:
    ReportViewer& m_viewer;
};

ReportViewer::ReportViewer(QWidget* parent) : QWidget(parent) {
    auto* toolbar = new QHBoxLayout;
    toolbar->setContentsMargins(4, 2, 4, 2);
    const auto button = [&](const char* name, QStyle::StandardPixmap icon, const QString& tip) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setIcon(style()->standardIcon(icon));
        b->setToolTip(tip);
        b->setAutoRaise(true);
        toolbar->addWidget(b);
        return b;
    };
    m_first = button("firstPage", QStyle::SP_MediaSkipBackward, QStringLiteral("İlk sayfa"));
    m_previous = button("previousPage", QStyle::SP_MediaSeekBackward, QStringLiteral("Önceki sayfa"));
    m_pageLabel = new QLabel(this);
    m_pageLabel->setObjectName(QStringLiteral("pageLabel"));
    toolbar->addWidget(m_pageLabel);
    m_next = button("nextPage", QStyle::SP_MediaSeekForward, QStringLiteral("Sonraki sayfa"));
    m_last = button("lastPage", QStyle::SP_MediaSkipForward, QStringLiteral("Son sayfa"));
    m_zoomBox = new QComboBox(this);
    m_zoomBox->setObjectName(QStringLiteral("zoom"));
    m_zoomBox->setToolTip(QStringLiteral("Yakınlaştırma"));
    for (int zoom : ZoomChoices) {
        m_zoomBox->addItem(QStringLiteral("%%1").arg(zoom), zoom);
    }
    // Selected before the signal is connected below, so SetZoom does not run while the page widget
    // it resizes does not exist yet.
    m_zoomBox->setCurrentIndex(m_zoomBox->findData(DefaultZoom));
    toolbar->addWidget(m_zoomBox);
    toolbar->addStretch();

    m_pageWidget = new PageWidget(*this);
    // Tells Qt not to clear the background before a paint, so paintEvent has to cover the whole
    // widget in both of its branches.
    m_pageWidget->setAttribute(Qt::WA_OpaquePaintEvent);
    m_scroll = new QScrollArea(this);
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_scroll->setWidget(m_pageWidget);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(toolbar);
    layout->addWidget(m_scroll, 1);

    connect(m_first, &QToolButton::clicked, this, [this] { ShowPage(1); });
    // No bounds check is needed here or in the shortcuts: ShowPage clamps, so page 0 becomes 1.
    connect(m_previous, &QToolButton::clicked, this, [this] { ShowPage(m_page - 1); });
    connect(m_next, &QToolButton::clicked, this, [this] { ShowPage(m_page + 1); });
    connect(m_last, &QToolButton::clicked, this, [this] { ShowPage(m_pageCount); });
    connect(m_zoomBox, &QComboBox::currentIndexChanged, this,
            [this](int index) { SetZoom(m_zoomBox->itemData(index).toInt()); });

    // The keys of a page viewer, beside the buttons, wherever the focus stands in its window.
    const auto keys = [this](std::initializer_list<QKeySequence> sequences, auto action) {
        for (const QKeySequence& sequence : sequences) {
            auto* shortcut = new QShortcut(sequence, this);
            shortcut->setContext(Qt::WindowShortcut);
            connect(shortcut, &QShortcut::activated, this, action);
        }
    };
    keys({QKeySequence(Qt::Key_PageDown)}, [this] { ShowPage(m_page + 1); });
    keys({QKeySequence(Qt::Key_PageUp)}, [this] { ShowPage(m_page - 1); });
    keys({QKeySequence(Qt::Key_Home), QKeySequence(Qt::CTRL | Qt::Key_Home)}, [this] { ShowPage(1); });
    keys({QKeySequence(Qt::Key_End), QKeySequence(Qt::CTRL | Qt::Key_End)},
         [this] { ShowPage(m_pageCount); });
    keys({QKeySequence(Qt::Key_Plus), QKeySequence(QKeySequence::ZoomIn)}, [this] { StepZoom(+1); });
    keys({QKeySequence(Qt::Key_Minus), QKeySequence(QKeySequence::ZoomOut)}, [this] { StepZoom(-1); });

    m_pageWidget->setFixedSize(PageSizeAt(m_zoom));
    UpdateControls();
}

ReportViewer::~ReportViewer() = default;

// Resets count and page to 0, so nothing is asked of the new source before ViewReport or Refresh,
// and no image of the old one survives.
void ReportViewer::SetReportSource(PageSource* source) {
    m_source = source;
    m_pageCount = 0;
    m_page = 0;
    Invalidate();
    UpdateControls();
}

void ReportViewer::ViewReport() {
    m_pageCount = m_source ? std::max(m_source->PageCount(), 0) : 0;
    m_page = m_pageCount > 0 ? 1 : 0;
    Invalidate();
    UpdateControls();
}

void ReportViewer::Refresh() {
    m_pageCount = m_source ? std::max(m_source->PageCount(), 0) : 0;
    // The count is applied last so that it wins: page 7 of a source now 5 long becomes 5, and an
    // empty source gives 0. With nothing shown before, page 1 is taken.
    m_page = std::min(std::max(m_page, 1), m_pageCount);
    Invalidate();
    UpdateControls();
}

void ReportViewer::ShowPage(int page) {
    // The empty case is split off because std::clamp requires its lower bound not to exceed the
    // upper, and 1..0 would break that.
    const int wanted = m_pageCount > 0 ? std::clamp(page, 1, m_pageCount) : 0;
    if (wanted == m_page) {
        return;
    }
    m_page = wanted;
    m_scroll->ensureVisible(0, 0); // a new page is read from its top
    UpdateControls();
    m_pageWidget->update();
}

void ReportViewer::SetZoom(int percent) {
    int nearest = ZoomChoices.front();
    for (int zoom : ZoomChoices) {
        // The strict comparison leaves a tie with the smaller choice: 175 is 25 away from both 150
        // and 200 and becomes 150.
        if (std::abs(zoom - percent) < std::abs(nearest - percent)) {
            nearest = zoom;
        }
    }
    // When this changes the index, the box's signal calls SetZoom again before returning. That
    // nested call does the resizing, and this one then finds the zoom already set and stops below.
    m_zoomBox->setCurrentIndex(m_zoomBox->findData(nearest));
    if (nearest == m_zoom) {
        return;
    }
    m_zoom = nearest;
    m_pageWidget->setFixedSize(PageSizeAt(m_zoom));
    Invalidate();
}

void ReportViewer::PrepareToPrint() {
    if (m_source != nullptr && m_page > 0) {
        // Called only to fill the cache; the next paint then finds the image and does not call
        // RenderPage.
        PageImage();
    }
}

void ReportViewer::StepZoom(int steps) {
    // The search succeeds because m_zoom starts at a listed choice and SetZoom stores only listed
    // ones. From 100 (index 2) one step up gives 125; at 400 the index stays 7.
    const auto shown = std::find(ZoomChoices.begin(), ZoomChoices.end(), m_zoom);
    const auto index = std::clamp<std::ptrdiff_t>((shown - ZoomChoices.begin()) + steps, 0,
                                                  static_cast<std::ptrdiff_t>(ZoomChoices.size()) - 1);
    SetZoom(ZoomChoices[static_cast<std::size_t>(index)]);
}

const QImage& ReportViewer::PageImage() {
    // A page above 0 implies a source, since the count is 0 without one.
    if (m_page > 0 && (m_image.isNull() || m_imagePage != m_page)) {
        const qreal ratio = m_pageWidget->devicePixelRatioF();
        const QSize size = PageSizeAt(m_zoom);
        QImage image(QSize(static_cast<int>(std::lround(size.width() * ratio)),
                           static_cast<int>(std::lround(size.height() * ratio))),
                     QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setRenderHint(QPainter::TextAntialiasing);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            // RenderPage counts pages from 0, the viewer from 1. The target is in real pixels: 794
            // wide at ratio 1.5 is 1191.
            m_source->RenderPage(m_page - 1, painter, QRectF(QPointF(0, 0), QSizeF(image.size())));
        }
        // Set only after painting; set earlier, it would scale the painter's coordinates and the
        // pixel-sized target would overshoot the image.
        image.setDevicePixelRatio(ratio);
        m_image = std::move(image);
        m_imagePage = m_page;
    }
    return m_image;
}

void ReportViewer::Invalidate() {
    m_image = QImage();
    m_imagePage = 0;
    m_pageWidget->update();
}

// With nothing shown both numbers are 0, so all four buttons are disabled.
void ReportViewer::UpdateControls() {
    m_pageLabel->setText(QStringLiteral("Sayfa %1 / %2").arg(m_page).arg(m_pageCount));
    m_first->setEnabled(m_page > 1);
    m_previous->setEnabled(m_page > 1);
    m_next->setEnabled(m_page < m_pageCount);
    m_last->setEnabled(m_page < m_pageCount);
}
