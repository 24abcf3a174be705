#pragma once

#include "platform/printers/Printers.h"
#include "platform/report/PageSource.h"
#include "platform/report/Picture.h"
#include "platform/report/ReportSection.h"
#include "platform/report/RowSource.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

class PageRenderer;
class PictureCache;

// A report made from a template: sections of objects, bound to rows of data, one page per
// record. The paper is A4 portrait; twips are measured from the paper's top-left corner. Only
// the visible sections print, stacked from the top of the paper in print order, so with every
// other section hidden the detail section begins at the top of each page.
//
// Nothing here throws. Operations that can fail return false, nullptr or nothing and leave the
// report as it was.
class Report : public PageSource {
public:
    static constexpr double PaperWidthTwips = 11906;  // A4, 210 mm
    static constexpr double PaperHeightTwips = 16838; // A4, 297 mm
    // A last page of this value (or beyond the last page) means up to the last page.
    static constexpr int AllPages = Printers::AllPages;

    // The template is one JSON document (UTF-8): name, table, the data definition "fields" (in
    // column order) and "sections" in print order with their "objects". A file path or a Qt
    // resource path (":/..."). nullptr, with the reason in *error when given, for a missing or
    // unreadable file or a document that is not of that shape (a section or object that is not
    // an object, an unknown object kind, a number given as text, a data field naming a field
    // that the data definition lacks, a blank picture above Picture::MaxSide pixels).
    static std::unique_ptr<Report> Load(const QString& path, QString* error = nullptr);
    static std::unique_ptr<Report> FromJson(const QByteArray& json, QString* error = nullptr);

    ~Report() override;
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    const QString& Name() const { return m_name; }
    const QString& TableName() const { return m_table; }

    // The data definition, in column order.
    int FieldCount() const { return static_cast<int>(m_fieldNames.size()); }
    const QStringList& FieldNames() const { return m_fieldNames; }
    // The largest number of characters of field index (0-based); 0 when not given or no field.
    int FieldSize(int index) const;
    // The 0-based index of a field by name without regard to letter case; -1 when none.
    int FieldIndex(const QString& name) const;

    int SectionCount() const { return static_cast<int>(m_sections.size()); }
    // By 1-based position in print order; nullptr outside 1..SectionCount().
    ReportSection* Section(int position) const;
    // By name ("Section3") or short name ("D"), without regard to letter case; nullptr when
    // none.
    ReportSection* Section(const QString& nameOrShortName) const;

    // Any object of any section by name, without regard to letter case (the first in print
    // order); nullptr when none.
    ReportObject* Object(const QString& name) const;

    // Binds rows: row r is record r, column c fills field c of the data definition. Replaces
    // an earlier binding; nullptr unbinds. No record is current afterwards.
    void SetDataSource(std::shared_ptr<const RowSource> rows);
    const std::shared_ptr<const RowSource>& DataSource() const { return m_rows; }
    // Made once after binding. True when rows are bound; never changes anything.
    bool CheckDataSource() const;

    // The number of bound rows (0 when unbound).
    int RecordCount() const;
    // The 0-based current record, or -1 when none.
    int CurrentRecord() const { return m_current; }
    // Makes a record current (data fields then read its values) without raising any format
    // event; false, and nothing changed, outside 0..RecordCount()-1.
    bool SetCurrentRecord(int record);
    // The current record's text of field index (0-based); empty when no record is current or the
    // rows lack the column.
    QString FieldText(int fieldIndex) const;
    // What an object shows now. A data field: the current record's text of its field, whether
    // the object is hidden or not (empty text when no record is current or the bound rows lack
    // that column). A text object: its text. A picture: empty text.
    QString Value(const ReportObject& object) const;

    // Makes record current and raises the format event of every visible section in print order.
    // False, and nothing raised, outside 0..RecordCount()-1.
    bool FormatRecord(int record);

    // Paints the objects as they stand now (the current record's values) onto painter, pageRect
    // being the whole paper in the painter's device coordinates. Any painter: screen image,
    // printer, PDF. The scale is taken from the long side of pageRect, so a landscape rectangle
    // keeps true distances from the paper's corner.
    void PaintPage(QPainter& painter, const QRectF& pageRect);

    // PageSource: one page per record. RenderPage formats the record (the format event runs
    // every time) and paints it; nothing for an index out of range.
    int PageCount() override;
    void RenderPage(int pageIndex, QPainter& painter, const QRectF& pageRect) override;

    // Loads a picture file as Picture::Load does, but loading the same unchanged file again
    // returns the very same picture, so a picture loaded once per record (a closure bitmap) is
    // stored once in a PDF. The files are told apart by path, size and modification time.
    std::optional<Picture> LoadPicture(const QString& path);

    // Makes the installed printer named device the current printer; driver and port (as the
    // printer list gives them) are informational. False, and the current printer unchanged,
    // when there is no such printer.
    bool SelectPrinter(const QString& driver, const QString& device, const QString& port);
    // 1 portrait, 2 landscape, on the current printer. False, and unchanged, for another value
    // or an orientation the printer refuses.
    bool SetPrinterOrientation(int orientation);
    // Prints pages firstPage..lastPage (1-based; lastPage AllPages or beyond the last page
    // means up to the last page) copies times on the current printer, formatting each record as
    // its page is printed. False when nothing could be printed (no records, an empty range,
    // no printer, a refused job); then *failure, when given, names the printer and the reason.
    bool PrintOut(int copies, int firstPage = 1, int lastPage = AllPages,
                  Printers::PrintFailure* failure = nullptr);

    // Writes pages firstPage..lastPage (1-based, as PrintOut) into a PDF file of A4 pages, page
    // after page, so memory does not grow with the number of pages. False when the file cannot
    // be written or the range holds no page.
    bool ExportPdf(const QString& path, int firstPage = 1, int lastPage = AllPages);

private:
    Report();
    friend class ReportLoader;
    // Paints page n of the bound records for a print or PDF job.
    Printers::PagePainter Pages();

    QString m_name;
    QString m_table;
    QStringList m_fieldNames;
    std::vector<int> m_fieldSizes;
    QHash<QString, int> m_fieldByName; // upper-cased name -> index
    std::vector<std::unique_ptr<ReportSection>> m_sections;
    QHash<QString, ReportObject*> m_objectByName; // upper-cased name -> first object
    std::shared_ptr<const RowSource> m_rows;
    int m_current = -1;
    std::unique_ptr<PageRenderer> m_renderer;
    std::unique_ptr<PictureCache> m_pictures;
};
