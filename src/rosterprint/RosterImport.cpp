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
    QChar pad = QLatin1Char(' ');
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
    if (state.SheetMap.FmtCharacters[index].contains(QLatin1Char('0'))) {
        alignment.pad = QLatin1Char('0');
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
    return value == QLatin1String("A") || value == QLatin1String("1") || value == QLatin1String("E") ||
           value == QLatin1String("x");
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
    const Excel::FieldCollection& cells = roster->Fields();
    const int mappedColumns = std::min(cells.Count(), ColumnMapping::MappedColumns);

    // A Field of the print table stands for its column in whichever row is being added.
    const Dao::Field none = printTable->Fields(-1);
    std::vector<ColumnPlan> plans;
    plans.reserve(static_cast<std::size_t>(mappedColumns));
    for (int k = 0; k < mappedColumns; ++k) {
        const QString& field = mapping.TargetField[static_cast<std::size_t>(k)];
        ColumnPlan plan{printTable->Fields(field), field.startsWith(ClosurePrefix), {}};
        if (!plan.closure && k < ColumnMapping::AlignableColumns &&
            mapping.RightAlign[static_cast<std::size_t>(k)]) {
            plan.alignment = AlignmentFor(field, state);
        }
        plans.push_back(plan);
    }
    RowWriter writer(*printTable);
    for (ColumnPlan& plan : plans) {
        plan.firstWrite = writer.Claim(plan.target);
    }

    Dao::Field photoTarget = none;
    const Excel::Field* photoCell = nullptr;
    if (!mapping.PhotoTargetField.isEmpty() && !mapping.PhotoRosterColumn.isEmpty()) {
        photoCell = cells[QStringView(mapping.PhotoRosterColumn)];
        if (photoCell) {
            photoTarget = printTable->Fields(mapping.PhotoTargetField);
        }
    }
    Dao::Field barcodeTarget = none;
    const Excel::Field* barcodeCell = nullptr;
    if (!mapping.BarcodeTargetField.isEmpty() && !mapping.BarcodeRosterColumn.isEmpty()) {
        barcodeTarget = printTable->Fields(mapping.BarcodeTargetField);
        barcodeCell = cells[QStringView(mapping.BarcodeRosterColumn)];
    }

    const bool photoFirst = writer.Claim(photoTarget);
    const bool barcodeFirst = writer.Claim(barcodeTarget);
    const std::vector<Dao::Field> blankFields = writer.Unclaimed();

    const Variant blank(QStringLiteral(" "));
    const Variant closed(QStringLiteral("1"));
    const Variant noCell;

    const bool inTransaction = database && database->BeginTrans();
    bool stored = true;
    for (roster->MoveFirst(); stored && !roster->Eof(); roster->MoveNext()) {
        if (RowIsEmpty(cells)) {
            break;
        }
        if (!printTable->AddNew()) {
            stored = false;
            break;
        }
        for (const Dao::Field& field : blankFields) {
            field.SetValue(blank);
        }
        for (int k = 0; k < mappedColumns; ++k) {
            const ColumnPlan& plan = plans[static_cast<std::size_t>(k)];
            const Dao::Field& target = plan.target;
            if (!target.IsValid()) {
                continue;
            }
            const Variant& cell = cells[k]->Value();
            // A text cell that needs no padding is its own value and is written without a copy.
            if (!plan.closure && cell.isText() && !cell.heldText().isEmpty() &&
                cell.heldText().size() >= plan.alignment.width) {
                RowWriter::Write(target, cell, plan.firstWrite, blank);
                continue;
            }
            QString value = RosterCellText(cell);
            if (plan.closure) {
                RowWriter::Write(target, ClosesRegion(value) ? closed : blank, plan.firstWrite, blank);
                continue;
            }
            if (value.size() < plan.alignment.width) {
                value = PaddedLeft(value, plan.alignment);
            }
            RowWriter::Write(target, value.isEmpty() ? blank : Variant(std::move(value)), plan.firstWrite,
                             blank);
        }
        if (photoTarget.IsValid()) {
            RowWriter::Write(photoTarget, photoCell->Value(), photoFirst, blank);
        }
        if (barcodeTarget.IsValid()) {
            RowWriter::Write(barcodeTarget,
                             Variant(BuildBarcodeText(barcodeCell ? barcodeCell->Value() : noCell)),
                             barcodeFirst, blank);
        }
        if (!printTable->Update()) {
            printTable->CancelUpdate();
            stored = false;
        }
    }
    if (inTransaction && (!stored || !database->CommitTrans())) {
        database->Rollback();
        return false;
    }
    return stored;
}
