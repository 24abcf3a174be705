// The drawn sheet as the operator sees it, pixel by pixel, against a committed picture. Set
// SORVINTA_REGENERATE_REFERENCES=1 to write the picture anew (see tests/data/README.md).

#include "Step1WindowFixture.h"

#include <QImage>

namespace {

const QString Reference = QStringLiteral(SORVINTA_SOURCE_DIR "/tests/data/step1-sheet.png");
const QString SheetMap = QStringLiteral(SORVINTA_TEST_DATA "/step1-sheet.fmt");

} // namespace

TEST_F(Step1WindowTest, TheDrawnSheetMatchesItsReferencePicture) {
    frmPencere* form = OpenFromMainWindow();
    ASSERT_TRUE(form);
    TypePath(*form, SheetMap);
    ASSERT_EQ(Module1::State().SheetMap.FmtRegionCount, 10);

    // What the surface shows, covered by the help picture and uncovered again on the way.
    QTest::mouseClick(form->Command9, Qt::LeftButton);
    QTest::mouseClick(form->Command9, Qt::LeftButton);
    const QImage shown = form->Picture1->grab().toImage().convertToFormat(QImage::Format_RGB32);

    if (qEnvironmentVariableIntValue("SORVINTA_REGENERATE_REFERENCES") == 1) {
        ASSERT_TRUE(shown.save(Reference, "PNG"));
        GTEST_SKIP() << "wrote " << Reference.toStdString();
    }
    const QImage expected = QImage(Reference).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(expected.isNull()) << "missing " << Reference.toStdString();
    ASSERT_EQ(shown.size(), expected.size());
    int differing = 0;
    QPoint first(-1, -1);
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            if (shown.pixel(x, y) != expected.pixel(x, y)) {
                if (differing++ == 0) {
                    first = {x, y};
                }
            }
        }
    }
    EXPECT_EQ(differing, 0) << "first at " << first.x() << ", " << first.y();
}
