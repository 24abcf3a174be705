#include "platform/basic/TextCase.h"

QString UCase(const QString& text) {
    QString result = text;
    for (QChar& c : result) {
        if (c == u'i') {
            c = u'\u0130';
        } else if (c == u'\u0131') {
            c = u'I';
        }
    }
    return result.toUpper();
}

bool SameText(const QString& a, const QString& b) {
    return UCase(a) == UCase(b);
}
