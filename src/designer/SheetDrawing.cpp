#include "designer/SheetDrawing.h"

QColor RegionColor(int) {
    return {};
}
void DrawSheetPreview(QImage&, const Module1::SheetMap&, const DrawingConstants&, RegionBoxArray&) {}
int RegionAt(const RegionBoxArray&, int, int, int) {
    return 0;
}
