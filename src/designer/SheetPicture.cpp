/*
 * Keeps a drawing in an image, copies it to the screen on every paint and passes mouse positions
 * on as signals in twips. Whoever draws into the image must ask for the repaint; Cls does so
 * itself.
 */
#include "designer/SheetPicture.h"

#include "platform/forms/Program.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace {

int ToTwips(double pixels) {
    return static_cast<int>(std::lround(pixels * Forms::TwipsPerPixel));
}

} // namespace

SheetPicture::SheetPicture(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    // Qt then leaves out erasing the background before a paint, so the image has to cover the
    // whole widget; resizeEvent keeps it at the widget's size.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void SheetPicture::Cls() {
    m_drawing.fill(Qt::white);
    update();
}

void SheetPicture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, m_drawing);
}

void SheetPicture::resizeEvent(QResizeEvent*) {
    if (m_drawing.size() == size()) {
        return;
    }
    // A bigger surface keeps what was drawn and shows white beyond it.
    QImage grown(size(), QImage::Format_RGB32);
    grown.fill(Qt::white);
    if (!m_drawing.isNull()) {
        QPainter painter(&grown);
        painter.drawImage(0, 0, m_drawing);
    }
    m_drawing = grown;
}

void SheetPicture::mouseMoveEvent(QMouseEvent* event) {
    emit MouseMove(ToTwips(event->position().x()), ToTwips(event->position().y()));
}

void SheetPicture::mouseReleaseEvent(QMouseEvent* event) {
    emit MouseUp(ToTwips(event->position().x()), ToTwips(event->position().y()));
}
