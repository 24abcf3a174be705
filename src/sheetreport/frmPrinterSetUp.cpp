#include "sheetreport/frmPrinterSetUp.h"

#include "platform/basic/Numbers.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FormRegistry.h"
#include "platform/forms/MessageBox.h"
#include "platform/printers/Printers.h"
#include "platform/settings/Settings.h"
#include "shell/Module1.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QValidator>
#include <QWheelEvent>
#include <algorithm>
#include <cstdint>
#include <optional>

namespace {

constexpr int MaxCopies = 999;

// A counter's scroll bar: the arrow that points up, and the trough above the thumb, raise the
// number, and the thumb stands the higher the larger the number. The toolkit's vertical bars count
// the other way, as a page that scrolls down. The wheel follows the arrows.
// The wheel turned away from the operator raises the number too, a step per notch.
class WheelStepsUpwards : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Wheel) {
            return false;
        }
        auto* bar = static_cast<QScrollBar*>(watched);
        m_eighths += static_cast<QWheelEvent*>(event)->angleDelta().y();
        for (; m_eighths >= NotchEighths; m_eighths -= NotchEighths) {
            bar->triggerAction(QAbstractSlider::SliderSingleStepSub); // "▲"
        }
        for (; m_eighths <= -NotchEighths; m_eighths += NotchEighths) {
            bar->triggerAction(QAbstractSlider::SliderSingleStepAdd); // "▼"
        }
        event->accept();
        return true;
    }

private:
    static constexpr int NotchEighths = 120; // eighths of a degree in one notch
    int m_eighths = 0;
};

void CountUpwards(QScrollBar* bar) {
    bar->setInvertedAppearance(true);
    bar->installEventFilter(new WheelStepsUpwards(bar));
    QObject::connect(bar, &QAbstractSlider::actionTriggered, bar, [bar](int action) {
        int step = 0;
        switch (action) {
        case QAbstractSlider::SliderSingleStepAdd:
            step = -bar->singleStep();
            break;
        case QAbstractSlider::SliderSingleStepSub:
            step = bar->singleStep();
            break;
        case QAbstractSlider::SliderPageStepAdd:
            step = -bar->pageStep();
            break;
        case QAbstractSlider::SliderPageStepSub:
            step = bar->pageStep();
            break;
        default:
            return;
        }
        // The action has moved the thumb its own way already; it takes the value from here.
        bar->setSliderPosition(std::clamp(bar->value() + step, bar->minimum(), bar->maximum()));
    });
}

bool IsDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// Whatever reaches the copies box by another way than typing (pasted, dropped) keeps only its
// digits, as typed characters do.
class DigitsOnly : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int& position) const override {
        QString digits;
        int kept = 0;
        for (qsizetype i = 0; i < input.size(); ++i) {
            if (IsDigit(input[i])) {
                digits.append(input[i]);
                kept += i < position ? 1 : 0;
            }
        }
        input = digits;
        position = kept;
        return Acceptable;
    }
};

// ---- The dialog's pictures, drawn rather than shipped: a sheet of paper with a few lines of
// print on it, upright or on its side, and a small stack of sheets for the copies.

constexpr int PictureSize = 32;

void DrawSheet(QPainter& painter, const QRect& sheet) {
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    painter.drawRect(sheet);
    painter.setPen(Qt::gray);
    for (int y = sheet.top() + 4; y < sheet.bottom() - 2; y += 3) {
        painter.drawLine(sheet.left() + 3, y, sheet.right() - 3, y);
    }
}

QPixmap SheetPicture(const QList<QRect>& sheets) {
    QPixmap picture(PictureSize, PictureSize);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    for (const QRect& sheet : sheets) {
        DrawSheet(painter, sheet);
    }
    return picture;
}

QPixmap PortraitPicture() {
    return SheetPicture({QRect(7, 1, 18, 29)});
}

QPixmap LandscapePicture() {
    return SheetPicture({QRect(1, 7, 29, 18)});
}

QPixmap CopiesPicture() {
    return SheetPicture({QRect(11, 1, 16, 22), QRect(8, 4, 16, 22), QRect(5, 7, 16, 22)});
}

QPixmap PrinterIcon() {
    QPixmap icon(PictureSize, PictureSize);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    DrawSheet(painter, QRect(8, 1, 16, 14));
    painter.setPen(Qt::black);
    painter.setBrush(QColor(160, 160, 160));
    painter.drawRoundedRect(QRect(1, 12, 29, 13), 3, 3);
    DrawSheet(painter, QRect(8, 21, 16, 10));
    return icon;
}

// A page number typed into a page box as the 16-bit page fields take it; nothing when the
// number does not fit them.
std::optional<std::int16_t> PageNumber(double number) {
    std::int16_t page = 0;
    if (!StoreInt16(page, number)) {
        return std::nullopt;
    }
    return page;
}

} // namespace

frmPrinterSetUp::frmPrinterSetUp(QWidget* parent) : Forms::Form(parent) {
    BuildControls();
}

frmPrinterSetUp::~frmPrinterSetUp() = default;

void frmPrinterSetUp::BuildControls() {
    setWindowTitle(QStringLiteral("Printer Setup"));
    setWindowIcon(PrinterIcon());
    // A fixed dialog border with only the close box; a dialog of its owner, not of the task bar.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    SetSizeTwips(6510, 4590);
    setFixedSize(size());

    // ---- The printer
    lblLabels[0] = Forms::NewCaptioned<QLabel>(this, QStringLiteral("Printer:"), 120, 180, 855, 255);
    lblLabels[1] = Forms::NewCaptioned<QLabel>(this, QStringLiteral("Type:"), 120, 600, 855, 255);
    lblLabels[2] = Forms::NewCaptioned<QLabel>(this, QStringLiteral("Port:"), 120, 900, 855, 255);
    for (QLabel* label : lblLabels) {
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    // What the operator types is the printer's name.
    cboPrinter = Forms::NewTypedList(this, 1080, 120, 5295, 315);
    txtDriver = Forms::NewControl<QLineEdit>(this, 1080, 600, 5295, 255);
    txtPort = Forms::NewControl<QLineEdit>(this, 1080, 900, 5295, 255);
    for (QLineEdit* box : {txtDriver, txtPort}) {
        box->setReadOnly(true);
        box->setFrame(false);
        QPalette face = box->palette();
        face.setColor(QPalette::Base, face.color(QPalette::Window));
        box->setPalette(face);
    }

    // ---- The orientation
    fraOrientation = Forms::NewFrame(this, QStringLiteral("Yönlendirme"), 120, 1260, 3015, 1455);
    imgOrien[0] = Forms::NewControl<QLabel>(fraOrientation, 240, 420, 720, 720);
    imgOrien[0]->setPixmap(PortraitPicture());
    imgOrien[1] = Forms::NewControl<QLabel>(fraOrientation, 240, 420, 720, 720);
    imgOrien[1]->setPixmap(LandscapePicture());
    imgPrinterOrien = Forms::NewControl<QLabel>(fraOrientation, 240, 420, 720, 720);
    imgPrinterOrien->setPixmap(imgOrien[0]->pixmap());
    for (QLabel* picture : {imgOrien[0], imgOrien[1], imgPrinterOrien}) {
        picture->setAlignment(Qt::AlignCenter);
    }
    imgOrien[0]->hide();
    imgOrien[1]->hide();
    optOrien[0] =
        Forms::NewCaptioned<QRadioButton>(fraOrientation, QStringLiteral("Dikey"), 1200, 420, 1695, 255);
    optOrien[1] =
        Forms::NewCaptioned<QRadioButton>(fraOrientation, QStringLiteral("Yatay"), 1200, 840, 1695, 255);
    optOrien[0]->setChecked(true);

    // ---- The copies
    fraCopies = Forms::NewFrame(this, QStringLiteral("Kopya Sayısı"), 3240, 1260, 3135, 1455);
    imgCopies = Forms::NewControl<QLabel>(fraCopies, 240, 420, 720, 720);
    imgCopies->setPixmap(CopiesPicture());
    imgCopies->setAlignment(Qt::AlignCenter);
    txtCopies = Forms::NewControl<QLineEdit>(fraCopies, 1200, 600, 855, 315);
    txtCopies->setText(QStringLiteral("1"));
    VScroll = Forms::NewControl<QScrollBar>(fraCopies, 2055, 600, 255, 315);
    VScroll->setOrientation(Qt::Vertical);
    VScroll->setRange(0, 32767);
    VScroll->setValue(1);
    CountUpwards(VScroll);

    // ---- The page range
    Frame1 = Forms::NewFrame(this, QStringLiteral("Yazdırma Aralığı"), 120, 2820, 6255, 1095);
    Option1[0] = Forms::NewCaptioned<QRadioButton>(Frame1, QStringLiteral("Tümü"), 240, 360, 1215, 255);
    Option1[1] = Forms::NewCaptioned<QRadioButton>(Frame1, QStringLiteral("Sayfalar"), 240, 690, 1215, 255);
    Option1[0]->setChecked(true);
    Label1[0] = Forms::NewCaptioned<QLabel>(Frame1, QStringLiteral("İlk"), 1680, 510, 495, 255);
    Text1[0] = Forms::NewControl<QLineEdit>(Frame1, 2220, 480, 975, 315);
    Label1[1] = Forms::NewCaptioned<QLabel>(Frame1, QStringLiteral("Son"), 3480, 510, 495, 255);
    Text1[1] = Forms::NewControl<QLineEdit>(Frame1, 4020, 480, 975, 315);

    // ---- The buttons
    cmdPrint = Forms::NewCaptioned<QPushButton>(this, QStringLiteral("Yazdır"), 3480, 4080, 1335, 375);
    cmdQuit = Forms::NewCaptioned<QPushButton>(this, QStringLiteral("İptal"), 4980, 4080, 1335, 375);
    SetDefaultButton(cmdPrint);
    SetCancelButton(cmdQuit);

    // ---- Events
    connect(cboPrinter, &QComboBox::activated, this, &frmPrinterSetUp::cboPrinter_Click);
    for (std::size_t i = 0; i < optOrien.size(); ++i) {
        const int index = static_cast<int>(i);
        connect(optOrien[i], &QRadioButton::toggled, this, [this, index](bool checked) {
            if (checked) {
                optOrien_Click(index);
            }
        });
    }
    for (QLineEdit* box : Text1) {
        connect(box, &QLineEdit::textChanged, this, &frmPrinterSetUp::Text1_Change);
    }
    connect(txtCopies, &QLineEdit::textChanged, this, &frmPrinterSetUp::txtCopies_Change);
    txtCopies->installEventFilter(this);
    connect(VScroll, &QScrollBar::valueChanged, this, &frmPrinterSetUp::VScroll_Change);
    connect(cmdQuit, &QPushButton::clicked, this, &frmPrinterSetUp::cmdQuit_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &frmPrinterSetUp::cmdPrint_Click);
}

void frmPrinterSetUp::Load() {
    // The base window centres the dialog on the screen at its first showing.
    VScroll->setMaximum(MaxCopies);
    VScroll->setMinimum(1);
    SavedPrinterName = Settings::GetSetting(QStringLiteral("Printer"), QStringLiteral("None"));
    txtCopies->setText(Settings::GetSetting(QStringLiteral("Copies"), QStringLiteral("1")));
    // After the setting, which the box shows as it is stored.
    txtCopies->setValidator(new DigitsOnly(txtCopies));

    // The saved printer wins wherever it stands; the current one only stands in for it.
    const QString currentName = Printers::Current().DeviceName;
    int candidate = -1;
    for (const Printers::PrinterInfo& printer : Printers::Installed()) {
        cboPrinter->addItem(printer.DeviceName);
        const int entry = cboPrinter->count() - 1;
        if (printer.DeviceName == SavedPrinterName) {
            candidate = entry;
        } else if (printer.DeviceName == currentName && candidate < 0) {
            candidate = entry;
        }
    }
    // The first entry added would otherwise be selected without being chosen.
    cboPrinter->setCurrentIndex(candidate);
    if (candidate >= 0) {
        cboPrinter_Click();
    }
    ApplyPrintOrientation();
}

void frmPrinterSetUp::ApplyPrintOrientation() {
    std::int16_t wanted = 0;
    StoreInt16(wanted, Module1::State().PrintSettings.PrintOrientation.toDouble());
    Printers::SetOrientation(wanted);
    const int reported = Printers::Orientation();
    if (reported == 1 || reported == 2) {
        optOrien[static_cast<std::size_t>(reported - 1)]->setChecked(true);
    }
}

void frmPrinterSetUp::cboPrinter_Click() {
    if (!Printers::SetCurrent(cboPrinter->currentText())) {
        return;
    }
    const Printers::PrinterInfo printer = Printers::Current();
    txtDriver->setText(printer.DriverName);
    txtPort->setText(printer.Port);
    ApplyPrintOrientation();
}

void frmPrinterSetUp::optOrien_Click(int index) {
    if (!Printers::SetOrientation(index + 1)) {
        optOrien[0]->setChecked(true);
        index = 0;
    }
    imgPrinterOrien->setPixmap(imgOrien[static_cast<std::size_t>(index)]->pixmap());
}

void frmPrinterSetUp::Text1_Change() {
    Option1[1]->setChecked(true);
}

void frmPrinterSetUp::txtCopies_Change() {
    const double number = LeadingNumber(txtCopies->text());
    // Each correction changes the box again, and that change moves the scroll bar.
    if (number > MaxCopies) {
        txtCopies->setText(QString::number(MaxCopies));
        return;
    }
    if (number < 1) {
        txtCopies->setText(QStringLiteral("1"));
        return;
    }
    VScroll->setValue(static_cast<int>(RoundHalfEven(number)));
}

void frmPrinterSetUp::VScroll_Change() {
    // Writing the same text again would only throw the operator's cursor to the end.
    const QString shown = QString::number(VScroll->value());
    if (txtCopies->text() != shown) {
        txtCopies->setText(shown);
    }
}

void frmPrinterSetUp::cmdQuit_Click() {
    Module1::State().PrintSettings.PrintCancelled = true;
    hide();
}

void frmPrinterSetUp::cmdPrint_Click() {
    Module1::PrintSettings& settings = Module1::State().PrintSettings;
    std::int16_t fromPage = 1;
    std::int16_t toPage = Printers::AllPages;
    if (Option1[1]->isChecked()) {
        const double first = LeadingNumber(Text1[0]->text());
        double last = LeadingNumber(Text1[1]->text());
        if (last < 1) {
            last = first;
        }
        // A page beyond the 16-bit page fields is refused like a missing one, and so is a
        // range that ends before it begins, which would print nothing.
        const std::optional<std::int16_t> firstPage = PageNumber(first);
        const std::optional<std::int16_t> lastPage = PageNumber(last);
        if (first < 1 || !firstPage || !lastPage || *lastPage < *firstPage) {
            Forms::MsgBox(this, QStringLiteral("Lütfen sayfa numarasını yazın"), QMessageBox::Ok);
            return;
        }
        fromPage = *firstPage;
        toPage = *lastPage;
    }

    const Printers::PrinterInfo printer = Printers::Current();
    settings.PrintFromPage = fromPage;
    settings.PrintToPage = toPage;
    settings.PrintCancelled = false;
    settings.PrinterDriverName = printer.DriverName;
    settings.PrinterDeviceName = cboPrinter->currentText();
    settings.PrinterPort = printer.Port;
    settings.PrintOrientation = static_cast<std::int16_t>(Printers::Orientation());
    const double copies = LeadingNumber(txtCopies->text());
    StoreInt16(settings.PrintCopies, copies < 1 ? 1 : copies);
    Close();
}

bool frmPrinterSetUp::eventFilter(QObject* watched, QEvent* event) {
    // Only digits may be typed into the copies box. Backspace counts as a typed character and is
    // dropped too, while Delete, the arrows and the editing shortcuts are keys, not characters.
    if (watched == txtCopies && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Backspace) {
            return true;
        }
        const bool shortcut =
            (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != 0;
        const QString typed = key->text();
        if (!shortcut && !typed.isEmpty() && typed.at(0).isPrint() &&
            !std::all_of(typed.begin(), typed.end(), IsDigit)) {
            return true;
        }
    }
    return Forms::Form::eventFilter(watched, event);
}

void frmPrinterSetUp::paintEvent(QPaintEvent* event) {
    // Every repaint counts the dialog as cancelled again, so that only "Yazdır" leaves the
    // choices to be printed, however else the dialog goes away.
    if (QGuiApplication::platformName() != u"offscreen") { // it has no stacking order, and says so
        raise();
    }
    Module1::State().PrintSettings.PrintCancelled = true;
    Forms::Form::paintEvent(event);
}

void RegisterPrinterSetupForms() {
    Forms::RegisterForm(QStringLiteral("frmPrinterSetUp"), [] { return new frmPrinterSetUp; });
}
