/*
 * Runs a report from bound rows to painted pages, with the record index doubling as the page
 * index. Printing and PDF export both get the callback from Pages(), which leads through
 * RenderPage to FormatRecord and then PaintPage. These steps share m_rows and m_current, so rows
 * must be bound first; without them the page count is 0 and no record can become current.
 */
#include "platform/report/Report.h"

#include "platform/basic/TextCase.h"
#include "platform/printers/PdfJob.h"
#include "platform/printers/Printers.h"
#include "platform/report/PageRenderer.h"
#include "platform/report/PictureCache.h"
#include "platform/report/ReportLoader.h"

#include <QFile>
#include <QPainter>
#include <algorithm>

namespace {
// Far above any template; keeps a wrong path from reading a disk image into memory.
constexpr qint64 MaxTemplateBytes = 64LL * 1024 * 1024;
} // namespace

Report::Report()
    : m_renderer(std::make_unique<PageRenderer>()), m_pictures(std::make_unique<PictureCache>()) {}

// Defined here because the header only forward-declares PageRenderer and PictureCache, and
// unique_ptr needs the complete types to delete them.
Report::~Report() = default;

std::unique_ptr<Report> Report::Load(const QString& path, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error != nullptr) {
            *error = QStringLiteral("%1: %2").arg(path, file.errorString());
        }
        return nullptr;
    }
    if (file.size() > MaxTemplateBytes) {
        if (error != nullptr) {
            *error = QStringLiteral("%1: too large for a template").arg(path);
        }
        return nullptr;
    }
    return FromJson(file.readAll(), error);
}

std::unique_ptr<Report> Report::FromJson(const QByteArray& json, QString* error) {
    return ReportLoader::Parse(json, error);
}

int Report::FieldSize(int index) const {
    // The bound comes from the name list although the sizes are read; the loader appends to both
    // for each field, which keeps their lengths equal.
    if (index < 0 || index >= FieldCount()) {
        return 0;
    }
    return m_fieldSizes[static_cast<std::size_t>(index)];
}

int Report::FieldIndex(const QString& name) const {
    return m_fieldByName.value(UCase(name), -1);
}

ReportSection* Report::Section(int position) const {
    if (position < 1 || position > SectionCount()) {
        return nullptr;
    }
    return m_sections[static_cast<std::size_t>(position - 1)].get();
}

ReportSection* Report::Section(const QString& nameOrShortName) const {
    for (const auto& section : m_sections) {
        if (SameText(section->Name(), nameOrShortName)) {
            return section.get();
        }
    }
    // Short names are tried only after every full name has failed, so a section named "D" wins
    // over an earlier one whose short name is "D". Empty short names are skipped so that an empty
    // argument cannot match them.
    for (const auto& section : m_sections) {
        if (!section->ShortName().isEmpty() && SameText(section->ShortName(), nameOrShortName)) {
            return section.get();
        }
    }
    return nullptr;
}

ReportObject* Report::Object(const QString& name) const {
    return m_objectByName.value(UCase(name), nullptr);
}

void Report::SetDataSource(std::shared_ptr<const RowSource> rows) {
    m_rows = std::move(rows);
    // An index kept from the earlier rows could lie beyond the end of the new ones.
    m_current = -1;
}

bool Report::CheckDataSource() const {
    return m_rows != nullptr;
}

int Report::RecordCount() const {
    return m_rows ? std::max(0, m_rows->RowCount()) : 0;
}

bool Report::SetCurrentRecord(int record) {
    if (record < 0 || record >= RecordCount()) {
        return false;
    }
    m_current = record;
    return true;
}

QString Report::FieldText(int fieldIndex) const {
    // A field object that was never bound carries index -1 and so shows empty text.
    if (!m_rows || m_current < 0 || fieldIndex < 0) {
        return {};
    }
    return m_rows->Text(m_current, fieldIndex);
}

QString Report::Value(const ReportObject& object) const {
    switch (object.Kind()) {
    case ObjectKind::Field:
        return FieldText(object.FieldIndex());
    case ObjectKind::Text:
        return object.Text();
    case ObjectKind::Picture:
        break;
    }
    return {};
}

bool Report::FormatRecord(int record) {
    if (!SetCurrentRecord(record)) {
        return false;
    }
    // The record is already current here, so format handlers read its values. Suppress is tested
    // as the loop reaches each section, and nothing resets it between records: a section hidden
    // once stays hidden, and gets no format event, until something shows it again.
    for (const auto& section : m_sections) {
        if (!section->Suppress()) {
            section->RaiseFormat();
        }
    }
    return true;
}

void Report::PaintPage(QPainter& painter, const QRectF& pageRect) {
    m_renderer->Paint(*this, painter, pageRect);
}

int Report::PageCount() {
    return RecordCount();
}

void Report::RenderPage(int pageIndex, QPainter& painter, const QRectF& pageRect) {
    if (FormatRecord(pageIndex)) {
        PaintPage(painter, pageRect);
    }
}

std::optional<Picture> Report::LoadPicture(const QString& path) {
    return m_pictures->Load(path);
}

bool Report::SelectPrinter(const QString& /*driver*/, const QString& device, const QString& /*port*/) {
    return Printers::SetCurrent(device);
}

bool Report::SetPrinterOrientation(int orientation) {
    return Printers::SetOrientation(orientation);
}

Printers::PagePainter Report::Pages() {
    // The callback holds a plain pointer to this report, which must outlive the job. Each page it
    // paints also moves the current record.
    return [this](int page, QPainter& painter, const QRectF& rect) { RenderPage(page, painter, rect); };
}

bool Report::PrintOut(int copies, int firstPage, int lastPage, Printers::PrintFailure* failure) {
    return Printers::Print(PageCount(), Pages(), copies, firstPage, lastPage, failure);
}

bool Report::ExportPdf(const QString& path, int firstPage, int lastPage) {
    const std::optional<std::pair<int, int>> range = Printers::PageRange(PageCount(), firstPage, lastPage);
    if (!range) {
        // The range is 1-based and the job takes 0-based pages, so pages 3 to 5 are passed as 2
        // and 4.
        return false;
    }
    // The very page loop that printing uses.
    return Printers::WritePdfJob(path, QString(), 1, range->first - 1, range->second - 1, 1, Pages());
}
