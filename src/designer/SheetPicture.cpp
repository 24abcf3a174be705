#include "designer/SheetPicture.h"

SheetPicture::SheetPicture(QWidget* parent) : QWidget(parent) {}
void SheetPicture::Cls() {}
void SheetPicture::paintEvent(QPaintEvent*) {}
void SheetPicture::resizeEvent(QResizeEvent*) {}
void SheetPicture::mouseMoveEvent(QMouseEvent*) {}
void SheetPicture::mouseReleaseEvent(QMouseEvent*) {}
