/*
 * Repeats one sentence, with a line break about every 600 characters, and cuts the result to
 * exactly 2,000 characters.
 */
#pragma once

#include <QString>

namespace bench {

// 2,000 characters of words in paragraphs.
inline QString longText()
{
    const QString words = QStringLiteral("Screenshots tell what words cannot, so mark the part that matters. ");
    QString text;
    while (text.size() < 2000)
        text += words + (text.size() % 600 < words.size() ? QStringLiteral("\n") : QString());
    return text.left(2000);
}

} // namespace bench
