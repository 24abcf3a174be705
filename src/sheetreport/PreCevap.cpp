#include "sheetreport/PreCevap.h"

#include "platform/basic/Numbers.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/FormRegistry.h"
#include "platform/forms/MessageBox.h"
#include "platform/forms/Program.h"
#include "platform/report/Report.h"
#include "platform/reportviewer/ReportViewer.h"
#include "sheetreport/CevapKagit2Report.h"
#include "sheetreport/CevapKagit2Template.h"
#include "sheetreport/RecordsetRows.h"
#include "sheetreport/SheetCells.h"
#include "shell/LayoutColumns.h"
#include "shell/Module1.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <algorithm>
#include <functional>
#include <optional>

namespace {

using SheetCells::GridPitch;
using SheetCells::LastFieldTableRow;
using SheetCells::WholeNumber;

constexpr int InnerWidth = 9315; // twips, at the first showing
constexpr int InnerHeight = 5640;
constexpr int ButtonSize = 615;
constexpr int PrintButtonLeft = 240;
constexpr int ExitButtonLeft = 840;
constexpr int PrintButton = 4;
constexpr int ExitButton = 7;

// 221 twips at 10 points: a text window's height follows its font size.
constexpr double TwipsPerPoint = 22.1;
constexpr int MaxRegion = Module1::SheetMap::MaxRegions;

const QString& PrintTable = LayoutColumns::PrintTableName;
const QString PrinterSetup = QStringLiteral("frmPrinterSetUp");

// A region's length as a number, only when its text is one (an empty length is not 0).
std::optional<double> Numeric(const QString& text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

// The print job leaves a connection that already reads the rows it stored; without one, the
// program's folder is current, so the relative name finds the program's database.
std::unique_ptr<Dao::Database> OpenSheetRows() {
    std::unique_ptr<Dao::Database> db = std::move(Module1::PrintTableView());
    if (!db) {
        db = Dao::OpenDatabase(Module1::LayoutDatabaseName);
    }
    return db;
}

// The font size each object of the detail section has in the template, before any layout sets
// its own.
void RememberTemplateFontSizes(const Report* report, QHash<QString, double>& sizes) {
    ReportSection* detail = report ? report->Section(QStringLiteral("D")) : nullptr;
    if (detail == nullptr) {
        return;
    }
    for (int position = 1; position <= detail->ObjectCount(); ++position) {
        const ReportObject* object = detail->Object(position);
        sizes.insert(object->Name(), object->Font().Size());
    }
}

// Every data field is hidden first, so that only those of text windows print; the photo stands
// where the layout put it, or is hidden when the layout has none.
void HideFieldsPlacePhoto(ReportSection& detail, const Module1::PrintJobState& state) {
    for (int position = 1; position <= detail.ObjectCount(); ++position) {
        ReportObject* object = detail.Object(position);
        if (object->Name().startsWith(u"Field")) {
            object->SetSuppress(true);
        } else if (object->Name() == u"Picture8") {
            if (state.PictureLeft == 0 && state.PictureTop == 0) {
                object->SetSuppress(true);
            } else {
                object->SetHeight(state.PictureHeight);
                object->SetWidth(state.PictureWidth);
                object->SetLeft(state.PictureLeft);
                object->SetTop(state.PictureTop);
                object->SetSuppress(false);
            }
        }
    }
}

// Each data field shown by a text window takes the window's place and font size.
void PlaceTextWindows(ReportSection& detail, const Module1::PrintJobState& state, int textWindows,
                      const QHash<QString, double>& templateFontSizes) {
    for (int position = 1; position <= detail.ObjectCount(); ++position) {
        ReportObject* object = detail.Object(position);
        if (!object->Name().startsWith(u"Field")) {
            continue;
        }
        const double n = LeadingNumber(QStringView(object->Name()).mid(5));
        // When two text windows show the same field, the later one decides.
        for (int row = 1; row <= textWindows; ++row) {
            const auto& cells = state.FieldTable[size_t(row)];
            if (cells[0].toDouble() != n) {
                continue;
            }
            object->SetSuppress(false);
            object->SetLeft(cells[2].toDouble());
            object->SetTop(cells[3].toDouble());
            if (!object->Font().SetSize(cells[4].toDouble())) {
                // A refused size leaves the template's, whatever an earlier opening set.
                object->Font().SetSize(templateFontSizes.value(object->Name(), object->Font().Size()));
            }
            object->SetHeight(object->Font().Size() * TwipsPerPoint);
        }
    }
}

// Each closure picture covers the height of its coding's region. The walk goes over every coding
// row up to the end of the list, as the per-sheet formatting does.
void SizeClosurePictures(const Report& report, const Module1::PrintJobState& state, int textWindows) {
    for (int row = textWindows + 1; row <= LastFieldTableRow; ++row) {
        const auto& cells = state.FieldTable[size_t(row)];
        const int field = WholeNumber(cells[0]);
        if (field == 0) {
            break;
        }
        const QString pictureName = CevapKagit2Template::ClosurePictureName(field);
        if (pictureName.isEmpty()) {
            continue; // not a closure field
        }
        const int k = WholeNumber(cells[2]);
        if (k < 0 || k > MaxRegion) {
            continue;
        }
        const std::optional<double> length = Numeric(state.SheetMap.FmtLength[size_t(k)]);
        ReportObject* picture = report.Object(pictureName);
        if (length && picture != nullptr) {
            picture->SetHeight(*length * GridPitch);
        }
    }
}

QPixmap Drawn(const std::function<void(QPainter&)>& draw) {
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
    return pixmap;
}

QIcon PrinterPicture() {
    return QIcon(Drawn([](QPainter& p) {
        p.setPen(QPen(Qt::black, 1.5));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(9, 3, 14, 10)); // paper going in
        p.setBrush(QColor(90, 90, 100));
        p.drawRoundedRect(QRectF(3, 12, 26, 11), 2, 2);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(8, 20, 16, 9)); // the sheet coming out
        p.setPen(QPen(Qt::black, 1));
        p.drawLine(QPointF(11, 24), QPointF(21, 24));
    }));
}

QIcon ExitPicture() {
    return QIcon(Drawn([](QPainter& p) {
        p.setPen(QPen(Qt::black, 1.5));
        p.setBrush(QColor(150, 100, 60));
        p.drawRect(QRectF(5, 3, 14, 26)); // the door
        p.setPen(QPen(QColor(180, 0, 0), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(QPointF(14, 16), QPointF(29, 16));
        p.drawLine(QPointF(24, 11), QPointF(29, 16));
        p.drawLine(QPointF(24, 21), QPointF(29, 16));
    }));
}

// An answer sheet with a few bubbles blackened.
QIcon SheetPicture() {
    return QIcon(Drawn([](QPainter& p) {
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(5, 2, 22, 28));
        for (int row = 0; row < 4; ++row) {
            for (int column = 0; column < 3; ++column) {
                p.setBrush(column == (row * 2) % 3 ? Qt::black : Qt::white);
                p.drawEllipse(QPointF(10 + 6 * column, 8 + 6 * row), 2, 2);
            }
        }
    }));
}

} // namespace

PreCevap::PreCevap(std::shared_ptr<ReportStore> store, QWidget* parent)
    : Forms::Form(parent), m_store(std::move(store)) {
    setWindowTitle(QStringLiteral("Cevap Kağıtları"));
    setWindowIcon(SheetPicture());
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    SetSizeTwips(InnerWidth, InnerHeight);

    Picture1 = new QFrame(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setFrameShape(QFrame::StyledPanel);
    const auto button = [this](int index, int left, const QIcon& icon, const QString& tip) {
        auto* b = new QToolButton(Picture1);
        b->setObjectName(QStringLiteral("Picture2_%1").arg(index));
        b->setIcon(icon);
        b->setIconSize(QSize(32, 32));
        b->setToolTip(tip);
        b->setAutoRaise(true);
        PlaceTwips(b, left, 0, ButtonSize, ButtonSize);
        connect(b, &QToolButton::clicked, this, [this, index] { Picture2_Click(index); });
        Picture2[size_t(index)] = b;
    };
    button(PrintButton, PrintButtonLeft, PrinterPicture(), QStringLiteral("Yazdır"));
    button(ExitButton, ExitButtonLeft, ExitPicture(), QStringLiteral("Çıkış"));

    CRViewer1 = new ReportViewer(this);
    CRViewer1->setObjectName(QStringLiteral("CRViewer1"));
}

PreCevap::~PreCevap() {
    // The report outlives the viewer, which only borrows it.
    CRViewer1->SetReportSource(nullptr);
}

void PreCevap::Load() {
    Forms::MakeProgramFolderCurrent();
    m_db = OpenSheetRows();
    if (!m_store->report) {
        m_store->report = CevapKagit2Report::Create();
        RememberTemplateFontSizes(m_store->report.get(), m_store->templateFontSizes);
    }
    Report* report = m_store->report.get();
    if (report != nullptr) {
        BindPrintTable(*report);
    }

    const Module1::PrintJobState& state = Module1::State();
    if (ReportSection* detail = report != nullptr ? report->Section(QStringLiteral("D")) : nullptr) {
        const int textWindows = std::clamp<int>(state.TextWindowCount, 0, LastFieldTableRow);
        HideFieldsPlacePhoto(*detail, state);
        PlaceTextWindows(*detail, state, textWindows, m_store->templateFontSizes);
        SizeClosurePictures(*report, state, textWindows);
    }

    setWindowState(windowState() | Qt::WindowMaximized);

    CRViewer1->SetReportSource(report);
    CRViewer1->ViewReport();
}

// The rows to show, read through a snapshot of the connection: a print job run while the window
// is open rebuilds the print table, and the open window keeps the rows of its opening. No rows
// (no database, no print table) leave the report unbound, with no sheet to show.
void PreCevap::BindPrintTable(Report& report) {
    std::shared_ptr<RecordsetRows> rows;
    if (m_db) {
        // A connection the print job handed over reads its snapshot already.
        m_db->BeginSnapshot();
        const Module1::PrintJobState& state = Module1::State();
        // The grouping column must be one of the print table's, and the value is bound, never
        // written into the selection.
        rows = RecordsetRows::Take(state.GroupField.isEmpty() ? m_db->OpenRecordset(PrintTable)
                                                              : m_db->OpenQuery(PrintTable, state.GroupField,
                                                                                Variant(state.GroupValue)));
    }
    report.SetDataSource(rows);
    report.CheckDataSource();
}

void PreCevap::Unload() {
    if (Report* report = SheetReport()) {
        report->SetDataSource(nullptr);
    }
    if (m_db) {
        m_db->Close();
    }
}

void PreCevap::resizeEvent(QResizeEvent* event) {
    Forms::Form::resizeEvent(event);
    const int toolbar = Forms::TwipsToPixels(ToolbarHeight);
    Picture1->setGeometry(0, 0, width(), toolbar);
    CRViewer1->setGeometry(0, toolbar, width(), std::max(height() - toolbar, 0));
}

void PreCevap::Picture2_Click(int index) {
    switch (index) {
    case PrintButton:
        PrintSheets();
        break;
    case ExitButton:
        Close();
        break;
    default:
        break;
    }
}

void PreCevap::PrintSheets() {
    Module1::PrintSettings& settings = Module1::State().PrintSettings;
    settings.PrintOrientation = Variant(std::int16_t(1));
    const QPointer<PreCevap> self(this);
    Forms::ShowModal(PrinterSetup, this);
    if (!self || settings.PrintCancelled) {
        return; // cancelled, or the program ended while the dialog was open
    }
    Report* report = SheetReport();
    if (report == nullptr) {
        return;
    }
    // A printer that cannot be selected leaves the current one, which then prints.
    report->SelectPrinter(settings.PrinterDriverName, settings.PrinterDeviceName.toText(),
                          settings.PrinterPort.toText());
    report->SetPrinterOrientation(int(settings.PrintOrientation.toDouble()));
    CRViewer1->PrepareToPrint();
    Printers::PrintFailure failure;
    // All pages start at the first, whatever first page the settings hold.
    const int fromPage = settings.PrintToPage == Report::AllPages ? 1 : settings.PrintFromPage;
    const bool printed = report->PrintOut(settings.PrintCopies, fromPage, settings.PrintToPage, &failure);
    if (!printed && self) {
        // Sheets that silently fail to print are only missed in the exam hall.
        const QString printer =
            failure.Printer.isEmpty() ? settings.PrinterDeviceName.toText() : failure.Printer;
        Forms::MsgBox(this, printer.isEmpty()
                                ? QStringLiteral("Yazdırılamadı (%1)").arg(failure.Reason)
                                : QStringLiteral("Yazdırılamadı: %1 (%2)").arg(printer, failure.Reason));
    }
}
