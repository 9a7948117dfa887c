/*
 * Strips a source text down to bare code in one pass, so that a later search for a name can't hit
 * a comment or a string. A branch that skips text leaves the index on the last character it
 * consumed, and the loop's own increment steps past it.
 */
#include "SourceText.h"

#include <QFile>

namespace layers {

QString codeOnly(const QString &text)
{
    QString code;
    code.reserve(text.size());
    const qsizetype size = text.size();
    bool lineStart = true;
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text.at(i);
        const QChar next = i + 1 < size ? text.at(i + 1) : QChar();
        if (c == u'/' && next == u'/') {
            while (i + 1 < size && text.at(i + 1) != u'\n')
                ++i;
        } else if (c == u'/' && next == u'*') {
            const qsizetype end = text.indexOf(QStringLiteral("*/"), i + 2);
            i = end < 0 ? size : end + 1;
        } else if (c == u'#' && lineStart) {
            // Stops before the newline, so the next round copies it and sets lineStart again; a
            // newline after a backslash continues the directive.
            while (i + 1 < size && !(text.at(i + 1) == u'\n' && text.at(i) != u'\\'))
                ++i;
        } else if (c == u'"' || c == u'\'') {
            qsizetype j = i + 1;
            // A backslash takes the next character with it, so an escaped quote does not end the
            // literal.
            while (j < size && text.at(j) != c)
                j += text.at(j) == u'\\' ? 2 : 1;
            code += c;
            code += c;
            i = j;
            lineStart = false;
        } else {
            code += c;
            lineStart = c == u'\n' || (lineStart && c.isSpace());
        }
    }
    return code;
}

QString readSource(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly | QIODevice::Text) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace layers
