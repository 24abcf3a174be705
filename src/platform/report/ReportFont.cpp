/*
 * Stores a font's attributes as given and accepts a later size change only when it is finite and
 * within the inclusive bounds.
 */
#include "platform/report/ReportFont.h"

#include <cmath>

ReportFont::ReportFont(QString name, double size, bool bold, bool italic, QString charset)
    : m_name(std::move(name)), m_size(size), m_bold(bold), m_italic(italic), m_charset(std::move(charset)) {}

bool ReportFont::SetSize(double points) {
    if (!std::isfinite(points) || points < MinSize || points > MaxSize) {
        return false;
    }
    m_size = points;
    return true;
}
