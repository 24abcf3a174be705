/*
 * Folds and compares text by one Turkish upper-casing rule, so that comparison and capitals cannot
 * disagree, and strips spaces from the ends.
 */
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

QString TrimBlanks(const QString& text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first] == u' ') {
        ++first;
    }
    while (last > first && text[last - 1] == u' ') {
        --last;
    }
    return text.mid(first, last - first);
}
