#include "rosterprint/RosterImport.h"

#include "rosterprint/BarcodeText.h"

#include "platform/basic/Numbers.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/excel/Workbook.h"

#include <algorithm>
#include <vector>

namespace {

// FieldTable rows that the alignment looks at; later rows are never coding rows of a layout
// that the preview can show.
constexpr int AlignmentRows = 30;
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
    Alignment alignment; // width 0: not aligned
};

bool ClosesRegion(const QString& value) {
    return value == QLatin1String("A") || value == QLatin1String("1") || value == QLatin1String("E") ||
           value == QLatin1String("x");
}

bool IsEmptyCell(const Variant& value) {
    return value.isEmpty() || (value.isText() && value.toText().isEmpty());
}

bool RowIsEmpty(const excel::FieldCollection& fields) {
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

void ImportRosterRows(excel::Recordset* roster, Dao::Database* database, Dao::Recordset* printTable,
                      const ColumnMapping& mapping, const Module1::PrintJobState& state) {
    if (!roster || !printTable) {
        return;
    }
    const excel::FieldCollection& cells = roster->Fields();
    const int mappedColumns = std::min(cells.Count(), ColumnMapping::MappedColumns);

    // A Field of the print table stands for its column in whichever row is being added.
    const Dao::Field none = printTable->Fields(-1);
    std::vector<ColumnPlan> plans;
    plans.reserve(static_cast<std::size_t>(mappedColumns));
    for (int k = 0; k < mappedColumns; ++k) {
        const QString& field = mapping.TargetField[static_cast<std::size_t>(k)];
        ColumnPlan plan{
            field.isEmpty() ? none : printTable->Fields(field), field.startsWith(ClosurePrefix), {}};
        if (!plan.closure && k < ColumnMapping::AlignableColumns &&
            mapping.RightAlign[static_cast<std::size_t>(k)]) {
            plan.alignment = AlignmentFor(field, state);
        }
        plans.push_back(plan);
    }

    Dao::Field photoTarget = none;
    const excel::Field* photoCell = nullptr;
    if (!mapping.PhotoTargetField.isEmpty() && !mapping.PhotoRosterColumn.isEmpty()) {
        photoCell = cells[QStringView(mapping.PhotoRosterColumn)];
        if (photoCell) {
            photoTarget = printTable->Fields(mapping.PhotoTargetField);
        }
    }
    Dao::Field barcodeTarget = none;
    const excel::Field* barcodeCell = nullptr;
    if (!mapping.BarcodeTargetField.isEmpty() && !mapping.BarcodeRosterColumn.isEmpty()) {
        barcodeTarget = printTable->Fields(mapping.BarcodeTargetField);
        barcodeCell = cells[QStringView(mapping.BarcodeRosterColumn)];
    }

    const Variant blank(QStringLiteral(" "));
    const Variant closed(QStringLiteral("1"));
    const Variant noCell;
    const int printColumns = printTable->FieldCount();

    const bool inTransaction = database && database->BeginTrans();
    for (roster->MoveFirst(); !roster->Eof(); roster->MoveNext()) {
        if (RowIsEmpty(cells)) {
            break;
        }
        if (!printTable->AddNew()) {
            continue;
        }
        for (int i = 0; i < printColumns; ++i) {
            printTable->Fields(i).SetValue(blank);
        }
        for (int k = 0; k < mappedColumns; ++k) {
            const ColumnPlan& plan = plans[static_cast<std::size_t>(k)];
            const Dao::Field& target = plan.target;
            if (!target.IsValid()) {
                continue;
            }
            QString value = RosterCellText(cells[k]->Value());
            if (plan.closure) {
                target.SetValue(ClosesRegion(value) ? closed : blank);
                continue;
            }
            if (value.size() < plan.alignment.width) {
                value.prepend(QString(plan.alignment.width - value.size(), plan.alignment.pad));
            }
            if (value.isEmpty()) {
                target.SetValue(blank);
            } else {
                target.SetValue(Variant(value));
            }
        }
        if (photoTarget.IsValid()) {
            photoTarget.SetValue(photoCell->Value());
        }
        if (barcodeTarget.IsValid()) {
            barcodeTarget.SetValue(Variant(BuildBarcodeText(barcodeCell ? barcodeCell->Value() : noCell)));
        }
        if (!printTable->Update()) {
            printTable->CancelUpdate();
        }
    }
    if (inTransaction && !database->CommitTrans()) {
        database->Rollback();
    }
}
