#pragma once

#include "platform/report/Picture.h"
#include "platform/report/ReportFont.h"

#include <QString>

// What an object of a report section is.
enum class ObjectKind {
    Text,    // a fixed text, changed by SetText
    Field,   // shows one field of the data definition for the current record
    Picture, // draws its picture stretched to its box
};

// One object of a report section: plain mutable state. What is set on it stays until it is set
// again, across records and renders. Places and sizes are twips (1/1440 inch) from the top-left
// corner of the object's section, held as double; a box of zero or negative width or height
// draws nothing. Setters that do not apply to the object's kind change nothing and return false.
class ReportObject {
public:
    ReportObject(ObjectKind kind, QString name);
    ReportObject(const ReportObject&) = delete;
    ReportObject& operator=(const ReportObject&) = delete;

    const QString& Name() const { return m_name; }
    ObjectKind Kind() const { return m_kind; }

    // True hides the object: it prints nothing.
    bool Suppress() const { return m_suppress; }
    void SetSuppress(bool hidden) { m_suppress = hidden; }

    double Left() const { return m_left; }
    double Top() const { return m_top; }
    double Width() const { return m_width; }
    double Height() const { return m_height; }
    // Each refuses (false, unchanged) a value that is not a finite number.
    bool SetLeft(double twips);
    bool SetTop(double twips);
    bool SetWidth(double twips);
    bool SetHeight(double twips);

    // Text objects and data fields draw in this font; a picture has one but does not use it.
    ReportFont& Font() { return m_font; }
    const ReportFont& Font() const { return m_font; }

    // A text object's text; empty for the other kinds.
    const QString& Text() const { return m_text; }
    // Text objects only.
    bool SetText(const QString& text);

    // A data field: the 0-based position of its field in the data definition, and that field's
    // name; -1 and empty text for the other kinds.
    int FieldIndex() const { return m_fieldIndex; }
    const QString& FieldName() const { return m_fieldName; }
    // Used by the loader; data fields only.
    bool SetField(int fieldIndex, const QString& fieldName);

    // A picture object's picture; the empty picture for the other kinds.
    const Picture& CurrentPicture() const { return m_picture; }
    // Picture objects only. The picture is shared, not copied.
    bool SetPicture(const Picture& picture);

private:
    ObjectKind m_kind;
    QString m_name;
    bool m_suppress = false;
    double m_left = 0.0;
    double m_top = 0.0;
    double m_width = 0.0;
    double m_height = 0.0;
    ReportFont m_font;
    QString m_text;
    int m_fieldIndex = -1;
    QString m_fieldName;
    Picture m_picture;
};
