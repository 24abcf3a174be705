// Every caption of every window reads in full: the windows are laid out in twips, so a caption
// that does not fit its control is cut off on the operator's screen.

#include "designer/frmPencere.h"
#include "platform/forms/Form.h"
#include "rosterprint/frmPencere2.h"
#include "sheetreport/PreCevap.h"
#include "sheetreport/frmPrinterSetUp.h"
#include "shell/Ana.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

QString Shown(QString caption) {
    return caption.remove(u'&');
}

// What does not fit, one line per control.
QStringList CutCaptions(const QWidget& window) {
    QStringList cut;
    for (const QWidget* control : window.findChildren<QWidget*>()) {
        const QFontMetrics metrics(control->font());
        QString text;
        int needed = 0;
        int room = 0;
        if (const auto* label = qobject_cast<const QLabel*>(control); label && !label->text().isEmpty()) {
            text = label->text();
            const QRect inside = label->contentsRect();
            if (label->wordWrap()) {
                // Every word on the width; the lines on the height, where the last line may lose
                // the tips of its descenders without becoming hard to read.
                const QRect wrapped = metrics.boundingRect(inside, Qt::TextWordWrap, text);
                if (wrapped.width() > inside.width()) {
                    needed = wrapped.width();
                    room = inside.width();
                } else {
                    needed = wrapped.height() - metrics.descent();
                    room = inside.height();
                }
            } else {
                needed = metrics.horizontalAdvance(text);
                room = inside.width();
            }
        } else if (const auto* box = qobject_cast<const QGroupBox*>(control);
                   box && !box->title().isEmpty()) {
            text = box->title();
            needed = metrics.horizontalAdvance(text);
            room = box->width();
        } else if (qobject_cast<const QCheckBox*>(control) || qobject_cast<const QRadioButton*>(control)) {
            const auto* button = static_cast<const QAbstractButton*>(control);
            if (button->text().isEmpty()) {
                continue;
            }
            text = button->text();
            needed = button->sizeHint().width();
            room = button->width();
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(control);
                   button && !button->text().isEmpty()) {
            text = Shown(button->text());
            // The text between the button's frame, as the style draws it.
            needed = metrics.horizontalAdvance(text) +
                     2 * button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
            room = button->width();
        }
        if (needed > room) {
            cut.append(QStringLiteral("%1 \"%2\": %3 px needed, %4 px there")
                           .arg(control->objectName(), text)
                           .arg(needed)
                           .arg(room));
        }
    }
    return cut;
}

TEST(WindowCaptions, EveryCaptionOfEveryWindowFitsItsControl) {
    const std::pair<const char*, std::function<Forms::Form*()>> windows[] = {
        {"Ana", [] { return new Ana; }},
        {"frmPencere", [] { return new frmPencere; }},
        {"frmPencere2", [] { return new frmPencere2; }},
        {"PreCevap", [] { return new PreCevap(std::make_shared<PreCevap::ReportStore>()); }},
        {"frmPrinterSetUp", [] { return new frmPrinterSetUp; }},
    };
    for (const auto& [name, make] : windows) {
        const std::unique_ptr<Forms::Form> window(make());
        const QStringList cut = CutCaptions(*window);
        EXPECT_TRUE(cut.isEmpty()) << name << ":\n  " << cut.join(QStringLiteral("\n  ")).toStdString();
    }
}

} // namespace
