#pragma once

#include "platform/report/Picture.h"

#include <QDateTime>
#include <QString>
#include <list>
#include <optional>

// The pictures a report loaded last, so that the same unchanged file loaded again (a closure
// bitmap on every record) gives the same image rather than a fresh copy per page. Bounded by
// bytes; the newest picture is always kept.
class PictureCache {
public:
    static constexpr qint64 MaxBytes = 64LL * 1024 * 1024;

    std::optional<Picture> Load(const QString& path);

private:
    struct Entry {
        QString path;
        qint64 fileSize;
        QDateTime modified;
        Picture picture;
        qint64 bytes; // as counted when loaded
    };
    std::list<Entry> m_entries; // most recently used first
    qint64 m_bytes = 0;
};
