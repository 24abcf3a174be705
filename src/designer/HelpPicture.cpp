#include "designer/HelpPicture.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace {

constexpr int Width = 350;
constexpr int Height = 500;

// A measure with an arrow head at each end.
void Measure(QPainter& painter, QPointF from, QPointF to) {
    painter.drawLine(from, to);
    const QPointF along = (to - from) / QLineF(from, to).length();
    const QPointF across(-along.y(), along.x());
    const qreal head = 7;
    for (auto [tip, back] : {std::pair{from, along}, std::pair{to, -along}}) {
        painter.drawPolygon(
            QPolygonF{tip, tip + back * head + across * head / 2, tip + back * head - across * head / 2});
    }
}

} // namespace

QImage HelpPicture() {
    QImage image(Width, Height, QImage::Format_RGB888);
    image.fill(QColor(200, 200, 200)); // the desk around the sheet
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);

    // The sheet runs off the picture to the right and below.
    const QRectF sheet(14, 14, Width, Height);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::white);
    painter.drawRect(sheet);

    // Timing marks down the left edge, from the height of the first answer row.
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    for (int i = 0; i < 22; ++i) {
        painter.drawRect(QRectF(22, 190 + 14.0 * i, 12, 5));
    }

    // A few rows of answer bubbles so that the sheet reads as one.
    painter.setPen(QPen(QColor(220, 60, 110), 1));
    painter.setBrush(Qt::NoBrush);
    for (const double blockLeft : {60.0, 210.0}) {
        for (int row = 0; row < 22; ++row) {
            for (int col = 0; col < 10; ++col) {
                painter.drawEllipse(QPointF(blockLeft + 14.0 * col, 192.5 + 14.0 * row), 4.5, 4.5);
            }
        }
    }

    // The sample text starts where the two measures meet.
    const QPointF corner(150, 120);
    QFont nameFont(QStringLiteral("Arial"));
    nameFont.setPixelSize(20);
    nameFont.setBold(true);
    painter.setFont(nameFont);
    painter.setPen(Qt::black);
    painter.drawText(QRectF(corner.x(), corner.y(), 190, 28), Qt::AlignLeft | Qt::AlignTop,
                     QStringLiteral("AHMET YILMAZ"));

    const QColor measureColour(0, 0, 200);
    painter.setPen(QPen(measureColour, 1.5));
    painter.setBrush(measureColour);
    Measure(painter, QPointF(sheet.left(), corner.y()), corner);
    Measure(painter, QPointF(corner.x(), sheet.top()), corner);
    painter.setPen(QPen(measureColour, 1, Qt::DotLine));
    painter.drawLine(corner, corner + QPointF(0, 30));
    painter.drawLine(corner, corner + QPointF(180, 0));

    QFont labelFont(QStringLiteral("Arial"));
    labelFont.setPixelSize(13);
    painter.setFont(labelFont);
    painter.setPen(measureColour);
    painter.drawText(QRectF(sheet.left() + 4, corner.y() - 22, corner.x() - sheet.left(), 18),
                     Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Sol kenar (cm)"));
    painter.drawText(QRectF(corner.x() + 8, sheet.top() + 30, 150, 18), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Üst kenar (cm)"));
    painter.end();
    return image;
}
