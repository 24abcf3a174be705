#pragma once

#include "shell/LayoutColumns.h"

#include <QString>
#include <array>

// A form type's layout as the Step 1 window shows it: what the window hands to the layout store
// and to "İleri", and what a load hands back to the window. Every text is as typed or stored
// (lengths in centimetres with a decimal comma); a field is a name of Module1::MasterFieldList or
// empty for no choice. The window reads and writes its controls by the rule of
// shell/ControlValues.h.
struct LayoutValues {
    struct TextWindow {
        QString Field;
        QString Left; // edges
        QString Top;
        QString FontSize;
        bool operator==(const TextWindow&) const = default;
    };
    struct Coding {
        QString Field;
        QString Region; // the sheet-map region number
        QString Hidden; // the row's hidden value
        bool ShowsText = false;
        bool operator==(const Coding&) const = default;
    };
    struct Picture {
        QString Top;
        QString Left;
        QString Height;
        QString Width;
        QString Folder;
        bool operator==(const Picture&) const = default;
    };

    // The form-type name as typed or chosen, and its three-digit code (empty until a name has
    // been typed or chosen).
    QString FormTypeName;
    QString Code;
    std::array<TextWindow, LayoutColumns::TextWindows> TextWindows;
    std::array<Coding, LayoutColumns::CodingRows> Codings;
    Picture Photo;
    QString FmtPath; // the sheet-map file

    bool operator==(const LayoutValues&) const = default;
};
