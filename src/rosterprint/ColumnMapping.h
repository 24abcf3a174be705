#pragma once

#include "shell/LayoutColumns.h"

#include <QString>
#include <array>

// The operator's Step 2 choices as the roster import takes them. Field names are names of the
// print table's columns (those of Module1::MasterFieldList); empty text means "not chosen".
struct ColumnMapping {
    // Only the leftmost roster columns can be mapped, and only the first of those right-aligned.
    static constexpr int MappedColumns = LayoutColumns::HeadingMaps;
    static constexpr int AlignableColumns = 20;

    // Target field of roster column k (0 is the leftmost), or empty when the column is not mapped.
    std::array<QString, MappedColumns> TargetField;
    // Right-align flag of roster column k.
    std::array<bool, AlignableColumns> RightAlign{};

    // The photo key: the roster column is named by its heading.
    QString PhotoTargetField;
    QString PhotoRosterColumn;

    // The barcode string: the roster column is named by its heading.
    QString BarcodeTargetField;
    QString BarcodeRosterColumn;
};
