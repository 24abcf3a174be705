#pragma once

#include "platform/report/ReportObject.h"

#include <QHash>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

// One section of a report: its objects in drawing order (later ones on top) and its format
// event. Heights are twips.
class ReportSection {
public:
    // Raised once per record, before that record's page is painted, every time it is painted
    // (viewing and printing alike), on the painting thread. Only visible sections raise it.
    using FormatHandler = std::function<void()>;

    ReportSection(QString name, QString shortName, double height, bool hidden);
    ReportSection(const ReportSection&) = delete;
    ReportSection& operator=(const ReportSection&) = delete;

    const QString& Name() const { return m_name; }
    const QString& ShortName() const { return m_shortName; }

    // The stored height; objects placed below it still print on the same page.
    double Height() const { return m_height; }

    // A hidden section prints nothing and takes no room on the page.
    bool Suppress() const { return m_suppress; }
    void SetSuppress(bool hidden) { m_suppress = hidden; }

    int ObjectCount() const { return static_cast<int>(m_objects.size()); }
    // By 1-based position; nullptr outside 1..ObjectCount().
    ReportObject* Object(int position) const;
    // By name, without regard to letter case (the first of that name); nullptr when none.
    ReportObject* Object(const QString& name) const;

    // An empty handler removes it.
    void SetFormatHandler(FormatHandler handler) { m_format = std::move(handler); }
    // Runs the handler, if any.
    void RaiseFormat() const;

    // Used by the loader: appends an object and returns it.
    ReportObject& Append(std::unique_ptr<ReportObject> object);

private:
    QString m_name;
    QString m_shortName;
    double m_height;
    bool m_suppress;
    std::vector<std::unique_ptr<ReportObject>> m_objects;
    QHash<QString, ReportObject*> m_byName; // keyed by the upper-cased name
    FormatHandler m_format;
};
