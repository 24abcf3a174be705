/*
 * Reuses a loaded picture while its file's absolute path, size and modification time are
 * unchanged; m_entries runs from most to least recently used, so eviction takes the back.
 */
#include "platform/report/PictureCache.h"

#include <QFileInfo>

std::optional<Picture> PictureCache::Load(const QString& path) {
    const QFileInfo info(path);
    if (!info.isFile()) {
        return std::nullopt;
    }
    const QString key = info.absoluteFilePath();
    const qint64 size = info.size();
    const QDateTime modified = info.lastModified();
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
        if (it->path == key) {
            if (it->fileSize == size && it->modified == modified) {
                m_entries.splice(m_entries.begin(), m_entries, it);
                return m_entries.front().picture;
            }
            m_bytes -= it->bytes;
            m_entries.erase(it);
            break;
        }
    }
    std::optional<Picture> loaded = Picture::Load(path);
    if (!loaded) {
        return std::nullopt;
    }
    qint64 bytes = loaded->Bytes();
    if (!loaded->Jpeg().isEmpty()) {
        // Image() decodes a kept JPEG later, into data the copies share, so the pixels are counted
        // in advance: 4000 x 3000 adds 48,000,000 bytes.
        bytes += static_cast<qint64>(loaded->Width()) * loaded->Height() * 4; // its pixels, once shown
    }
    m_entries.push_front(Entry{key, size, modified, *loaded, bytes});
    m_bytes += bytes;
    // The picture just loaded stays, even when it alone exceeds MaxBytes.
    while (m_bytes > MaxBytes && m_entries.size() > 1) {
        m_bytes -= m_entries.back().bytes;
        m_entries.pop_back();
    }
    return loaded;
}
