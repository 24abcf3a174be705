#pragma once

#include <QString>

// The font of a report object. Sizes are in points. The names "Wingdings" and "Code 128" are
// drawn by the report itself (filled circles and squares, Code 128 bars); "Arial",
// "Courier New" and "Times New Roman" fall back to their metric twins when not installed.
class ReportFont {
public:
    static constexpr double MinSize = 1.0;
    static constexpr double MaxSize = 1638.0;

    ReportFont() = default;
    ReportFont(QString name, double size, bool bold, bool italic, QString charset);

    const QString& Name() const { return m_name; }
    void SetName(const QString& name) { m_name = name; }

    // The size in points that is applied, as read back after SetSize.
    double Size() const { return m_size; }
    // Refuses (false, size unchanged) a size that is not a number or lies outside
    // MinSize..MaxSize points.
    bool SetSize(double points);

    bool Bold() const { return m_bold; }
    void SetBold(bool bold) { m_bold = bold; }
    bool Italic() const { return m_italic; }
    void SetItalic(bool italic) { m_italic = italic; }

    // "turkish", "western" or "symbol", as the template gives it; kept, not used for drawing.
    const QString& Charset() const { return m_charset; }

private:
    QString m_name;
    double m_size = 0.0;
    bool m_bold = false;
    bool m_italic = false;
    QString m_charset;
};
