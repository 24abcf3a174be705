#pragma once

#include <QImage>
#include <QWidget>

// The drawing surface of the Step 1 window. What is drawn on it is kept in an image and
// painted again whenever the surface is uncovered. Coordinates are twips from its top left.
// It reports the mouse in twips; while it is disabled it reports nothing.
class SheetPicture : public QWidget {
    Q_OBJECT
public:
    explicit SheetPicture(QWidget* parent = nullptr);

    // The kept drawing; draw on it, then call update() to show the change.
    QImage& Drawing() { return m_drawing; }
    const QImage& Drawing() const { return m_drawing; }

    // Clears the kept drawing to the surface's white background.
    void Cls();

signals:
    void MouseMove(int xTwips, int yTwips);
    void MouseUp(int xTwips, int yTwips);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage m_drawing;
};
