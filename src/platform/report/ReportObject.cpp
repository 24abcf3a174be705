/*
 * Guards the placement and content of a report object: the place and size setters share one
 * finiteness check, and the content setters test the kind fixed at construction. A refused call
 * returns before any assignment, so the earlier values stand.
 */
#include "platform/report/ReportObject.h"

#include <cmath>

ReportObject::ReportObject(ObjectKind kind, QString name) : m_kind(kind), m_name(std::move(name)) {}

namespace {
// Zero and negative values pass; only NaN and the infinities are refused.
bool SetFinite(double& target, double value) {
    if (!std::isfinite(value)) {
        return false;
    }
    target = value;
    return true;
}
} // namespace

bool ReportObject::SetLeft(double twips) {
    return SetFinite(m_left, twips);
}
bool ReportObject::SetTop(double twips) {
    return SetFinite(m_top, twips);
}
bool ReportObject::SetWidth(double twips) {
    return SetFinite(m_width, twips);
}
bool ReportObject::SetHeight(double twips) {
    return SetFinite(m_height, twips);
}

bool ReportObject::SetText(const QString& text) {
    if (m_kind != ObjectKind::Text) {
        return false;
    }
    m_text = text;
    return true;
}

bool ReportObject::SetField(int fieldIndex, const QString& fieldName) {
    // Refusing -1, the result of a failed name lookup, keeps index and name changing together.
    if (m_kind != ObjectKind::Field || fieldIndex < 0) {
        return false;
    }
    m_fieldIndex = fieldIndex;
    m_fieldName = fieldName;
    return true;
}

bool ReportObject::SetPicture(const Picture& picture) {
    if (m_kind != ObjectKind::Picture) {
        return false;
    }
    m_picture = picture;
    return true;
}
