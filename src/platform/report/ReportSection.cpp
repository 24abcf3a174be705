/*
 * Holds a report section's objects in two views: an owning list reached by position, and a name
 * index of raw pointers into that list.
 */
#include "platform/report/ReportSection.h"

#include "platform/basic/TextCase.h"

ReportSection::ReportSection(QString name, QString shortName, double height, bool hidden)
    : m_name(std::move(name)), m_shortName(std::move(shortName)), m_height(height), m_suppress(hidden) {}

ReportObject* ReportSection::Object(int position) const {
    if (position < 1 || position > ObjectCount()) {
        return nullptr;
    }
    return m_objects[static_cast<std::size_t>(position - 1)].get();
}

ReportObject* ReportSection::Object(const QString& name) const {
    return m_byName.value(UCase(name), nullptr);
}

void ReportSection::RaiseFormat() const {
    if (m_format) {
        m_format();
    }
}

ReportObject& ReportSection::Append(std::unique_ptr<ReportObject> object) {
    ReportObject& added = *object;
    const QString key = UCase(added.Name());
    // The first object of a name keeps the index entry; a later duplicate is still stored, but
    // reachable by position only.
    if (!m_byName.contains(key)) {
        m_byName.insert(key, &added);
    }
    m_objects.push_back(std::move(object));
    return added;
}
