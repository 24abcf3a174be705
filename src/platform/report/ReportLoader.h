#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

class Report;

// Builds a report from its JSON template; the one place that knows the template's keys.
class ReportLoader {
public:
    // nullptr, with the reason in *error when given, for a document that is not a template.
    static std::unique_ptr<Report> Parse(const QByteArray& json, QString* error);
};
