#include "rosterprint/RosterImport.h"

#include "rosterprint/BarcodeText.h"

#include "platform/basic/Numbers.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/excel/Workbook.h"
#include "shell/LayoutColumns.h"

#include <QStringList>

#include <algorithm>
#include <vector>

namespace {

// FieldTable rows that the alignment looks at: those whose fields Step 2 offers for mapping.
constexpr int AlignmentRows = LayoutColumns::OfferedFieldRows;
// No region of a sheet map can be wider: its width comes from two 16-bit grid numbers.
constexpr double WidestRegion = 65536.0;

const QString ClosurePrefix = QStringLiteral("Kapama");

struct Alignment {
    int width = 0;
    QChar pad = u' ';
};

// The width a right-aligned value of the field is padded to: that of the region of the field's
// last coding among the first FieldTable rows. A field whose last row there is a text window
// has no region (the row holds the window's left edge), so its values keep their length.
Alignment AlignmentFor(const QString& field, const Module1::PrintJobState& state) {
    const int number = Module1::FieldNumber(field);
    if (number == 0) {
        return {};
    }
    int deciding = 0;
    for (int row = 1; row <= AlignmentRows; ++row) {
        const Variant& cell = state.FieldTable[static_cast<std::size_t>(row)][0];
        if (cell.isNumber() && cell.toDouble() == number) {
            deciding = row;
        }
    }
    if (deciding == 0 || deciding <= state.TextWindowCount) {
        return {};
    }
    const double region = RoundHalfEven(state.FieldTable[static_cast<std::size_t>(deciding)][2].toDouble());
    if (!(region >= 1 && region <= Module1::SheetMap::MaxRegions)) {
        return {};
    }
    const auto index = static_cast<std::size_t>(region);
    const double width = RoundHalfEven(LeadingNumber(state.SheetMap.FmtLength[index]));
    Alignment alignment;
    alignment.width = width >= 1 ? static_cast<int>(std::min(width, WidestRegion)) : 0;
    if (state.SheetMap.FmtCharacters[index].contains(u'0')) {
        alignment.pad = u'0';
    }
    return alignment;
}

// What the import does with one mapped roster column, worked out once for all rows.
struct ColumnPlan {
    Dao::Field target; // invalid when the column is not mapped or names no print-table column
    bool closure = false;
    Alignment alignment;     // width 0: not aligned
    bool firstWrite = false; // the row's first write into its target
};

// Every field of a row starts as a blank, and a write that does not fit leaves what the field
// held. Rather than blanking all fields of every row first, a field gets its blank only when
// nothing writes it or when its first write of the row does not fit.
class RowWriter {
public:
    explicit RowWriter(Dao::Recordset& printTable) : m_printTable(printTable) {}

    // Called for the row's writes in the order they happen; true for the first into its field.
    bool Claim(const Dao::Field& target) {
        if (!target.IsValid() || m_claimed.contains(target.Name())) {
            return false;
        }
        m_claimed.append(target.Name());
        return true;
    }
    // The fields no write claimed.
    std::vector<Dao::Field> Unclaimed() const {
        std::vector<Dao::Field> fields;
        for (int i = 0; i < m_printTable.FieldCount(); ++i) {
            if (!m_claimed.contains(m_printTable.Fields(i).Name())) {
                fields.push_back(m_printTable.Fields(i));
            }
        }
        return fields;
    }

    static void Write(const Dao::Field& target, const Variant& value, bool first, const Variant& blank) {
        if (!target.SetValue(value) && first) {
            target.SetValue(blank);
        }
    }
    // A value made for this write is handed over, not shared.
    static void Write(const Dao::Field& target, Variant&& value, bool first, const Variant& blank) {
        if (!target.SetValue(std::move(value)) && first) {
            target.SetValue(blank);
        }
    }

private:
    Dao::Recordset& m_printTable;
    QStringList m_claimed;
};

// value padded on the left up to the alignment's width, built in one allocation. An empty text
// counts as an empty cell for the roster's end, and so pads like one: from its single blank.
QString PaddedLeft(const QString& value, const Alignment& alignment) {
    static const QString blank = QStringLiteral(" ");
    const QString& from = value.isEmpty() ? blank : value;
    QString padded(alignment.width, alignment.pad);
    std::copy(from.cbegin(), from.cend(), padded.begin() + (alignment.width - from.size()));
    return padded;
}

bool ClosesRegion(const QString& value) {
    return value == u"A" || value == u"1" || value == u"E" || value == u"x";
}

bool IsEmptyCell(const Variant& value) {
    return value.isEmpty() || (value.isText() && value.toText().isEmpty());
}

bool RowIsEmpty(const Excel::FieldCollection& fields) {
    for (int k = 0; k < fields.Count(); ++k) {
        if (!IsEmptyCell(fields[k]->Value())) {
            return false;
        }
    }
    return true;
}

// A print-table column that the roster fills outside the mapping: the photo's or the barcode's.
struct SideColumn {
    Dao::Field target;                  // invalid when not asked for
    const Excel::Field* cell = nullptr; // the roster column it reads, when the roster has it
    bool firstWrite = false;
};

// Everything the import writes into one row, worked out before the first row.
struct RowPlan {
    std::vector<ColumnPlan> columns; // one per mapped roster column, in the roster's order
    SideColumn photo;
    SideColumn barcode;
    std::vector<Dao::Field> blankFields; // the fields no write claims
};

// The values the rows are written with.
struct RowValues {
    const Variant blank{QStringLiteral(" ")};
    const Variant closed{QStringLiteral("1")};
    const Variant noCell{};
};

// A Field of the print table stands for its column in whichever row is being added.
std::vector<ColumnPlan> PlanColumns(int mappedColumns, Dao::Recordset& printTable,
                                    const ColumnMapping& mapping, const Module1::PrintJobState& state) {
    std::vector<ColumnPlan> plans;
    plans.reserve(static_cast<std::size_t>(mappedColumns));
    for (int k = 0; k < mappedColumns; ++k) {
        const QString& field = mapping.TargetField[static_cast<std::size_t>(k)];
        ColumnPlan plan{printTable.Fields(field), field.startsWith(ClosurePrefix), {}};
        if (!plan.closure && k < ColumnMapping::AlignableColumns &&
            mapping.RightAlign[static_cast<std::size_t>(k)]) {
            plan.alignment = AlignmentFor(field, state);
        }
        plans.push_back(plan);
    }
    return plans;
}

// The photo column is written only when the roster has the column it names.
SideColumn PhotoColumn(const Excel::FieldCollection& cells, Dao::Recordset& printTable,
                       const ColumnMapping& mapping) {
    SideColumn photo{printTable.Fields(-1)};
    if (!mapping.PhotoTargetField.isEmpty() && !mapping.PhotoRosterColumn.isEmpty()) {
        photo.cell = cells[QStringView(mapping.PhotoRosterColumn)];
        if (photo.cell) {
            photo.target = printTable.Fields(mapping.PhotoTargetField);
        }
    }
    return photo;
}

// The barcode column is written even when the roster lacks the column it names.
SideColumn BarcodeColumn(const Excel::FieldCollection& cells, Dao::Recordset& printTable,
                         const ColumnMapping& mapping) {
    SideColumn barcode{printTable.Fields(-1)};
    if (!mapping.BarcodeTargetField.isEmpty() && !mapping.BarcodeRosterColumn.isEmpty()) {
        barcode.target = printTable.Fields(mapping.BarcodeTargetField);
        barcode.cell = cells[QStringView(mapping.BarcodeRosterColumn)];
    }
    return barcode;
}

RowPlan PlanRows(const Excel::FieldCollection& cells, Dao::Recordset& printTable,
                 const ColumnMapping& mapping, const Module1::PrintJobState& state) {
    std::vector<ColumnPlan> columns =
        PlanColumns(std::min(cells.Count(), ColumnMapping::MappedColumns), printTable, mapping, state);
    RowWriter writer(printTable);
    for (ColumnPlan& column : columns) {
        column.firstWrite = writer.Claim(column.target);
    }
    SideColumn photo = PhotoColumn(cells, printTable, mapping);
    SideColumn barcode = BarcodeColumn(cells, printTable, mapping);
    photo.firstWrite = writer.Claim(photo.target);
    barcode.firstWrite = writer.Claim(barcode.target);
    return RowPlan{std::move(columns), photo, barcode, writer.Unclaimed()};
}

void WriteMappedCell(const ColumnPlan& plan, const Variant& cell, const RowValues& values) {
    const Dao::Field& target = plan.target;
    // A text cell that needs no padding is its own value and is written without a copy; one that
    // does is padded from the cell's own text.
    if (!plan.closure && cell.isText() && !cell.heldText().isEmpty()) {
        if (cell.heldText().size() >= plan.alignment.width) {
            RowWriter::Write(target, cell, plan.firstWrite, values.blank);
        } else {
            RowWriter::Write(target, Variant(PaddedLeft(cell.heldText(), plan.alignment)), plan.firstWrite,
                             values.blank);
        }
        return;
    }
    QString value = RosterCellText(cell);
    if (plan.closure) {
        RowWriter::Write(target, ClosesRegion(value) ? values.closed : values.blank, plan.firstWrite,
                         values.blank);
        return;
    }
    if (value.size() < plan.alignment.width) {
        value = PaddedLeft(value, plan.alignment);
    }
    if (value.isEmpty()) {
        RowWriter::Write(target, values.blank, plan.firstWrite, values.blank);
    } else {
        RowWriter::Write(target, Variant(std::move(value)), plan.firstWrite, values.blank);
    }
}

// The fields of the row being added, from the roster's current row.
void WriteRow(const Excel::FieldCollection& cells, const RowPlan& plan, const RowValues& values) {
    for (const Dao::Field& field : plan.blankFields) {
        field.SetValue(values.blank);
    }
    for (std::size_t k = 0; k < plan.columns.size(); ++k) {
        const ColumnPlan& column = plan.columns[k];
        if (column.target.IsValid()) {
            WriteMappedCell(column, cells[static_cast<int>(k)]->Value(), values);
        }
    }
    if (plan.photo.target.IsValid()) {
        RowWriter::Write(plan.photo.target, plan.photo.cell->Value(), plan.photo.firstWrite, values.blank);
    }
    if (plan.barcode.target.IsValid()) {
        RowWriter::Write(
            plan.barcode.target,
            Variant(BuildBarcodeText(plan.barcode.cell ? plan.barcode.cell->Value() : values.noCell)),
            plan.barcode.firstWrite, values.blank);
    }
}

// One row of the print table per roster row, up to the first empty roster row; all or none when
// the database takes a transaction.
bool StoreRows(Excel::Recordset& roster, Dao::Database* database, Dao::Recordset& printTable,
               const RowPlan& plan) {
    const Excel::FieldCollection& cells = roster.Fields();
    const RowValues values;
    const bool inTransaction = database && database->BeginTrans();
    bool stored = true;
    for (roster.MoveFirst(); stored && !roster.Eof(); roster.MoveNext()) {
        if (RowIsEmpty(cells)) {
            break;
        }
        if (!printTable.AddNew()) {
            stored = false;
            break;
        }
        WriteRow(cells, plan, values);
        if (!printTable.Update()) {
            printTable.CancelUpdate();
            stored = false;
        }
    }
    if (inTransaction && (!stored || !database->CommitTrans())) {
        database->Rollback();
        return false;
    }
    return stored;
}

} // namespace

QString RosterCellText(const Variant& cell) {
    if (cell.isEmpty()) {
        return QStringLiteral(" ");
    }
    return cell.toText();
}

bool ImportRosterRows(Excel::Recordset* roster, Dao::Database* database, Dao::Recordset* printTable,
                      const ColumnMapping& mapping, const Module1::PrintJobState& state) {
    if (!roster || !printTable) {
        return true;
    }
    const RowPlan plan = PlanRows(roster->Fields(), *printTable, mapping, state);
    return StoreRows(*roster, database, *printTable, plan);
}
