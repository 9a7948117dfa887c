/*
 * Applies one character rule to both reading and writing. firstUnwritable() holds the rule;
 * problem() words it as a refusal and writable() repairs the text, so the two cannot disagree
 * about a character.
 */
#include "PropertyListText.h"

#include <QStringDecoder>

#include <algorithm>

namespace platform {

namespace {

// Whether XML 1.0 can hold a character that is not a surrogate.
bool isXmlCharacter(char16_t c)
{
    if (c < 0x20)
        return c == u'\t' || c == u'\n' || c == u'\r';
    return c != 0xfffe && c != 0xffff;
}

} // namespace

qsizetype PropertyListText::firstUnwritable(QStringView text, PropertyList::Format form)
{
    const bool xml = form == PropertyList::Format::Xml;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // A complete surrogate pair is accepted as a whole; a half without its partner falls
        // through to the check below.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            ++i; // a pair
            continue;
        }
        if (c == 0 || QChar::isSurrogate(c) || (xml && !isXmlCharacter(c)))
            return i;
    }
    return -1;
}

QString PropertyListText::fromUtf8(QByteArrayView bytes)
{
    // Most text of a list is ASCII, which holds no byte-order mark and reads as it is.
    if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) < 0x80; }))
        return QString::fromLatin1(bytes);
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    return decoder.decode(bytes);
}

QString PropertyListText::writable(QString text, PropertyList::Format form)
{
    for (qsizetype i = firstUnwritable(text, form); i >= 0;) {
        text[i] = QChar::ReplacementCharacter;
        // The result counts from i + 1. With bad characters at 1 and 4, the search from 2 returns
        // 2, and 1 + 1 + 2 gives 4.
        const qsizetype next = firstUnwritable(QStringView(text).mid(i + 1), form);
        i = next < 0 ? -1 : i + 1 + next;
    }
    return text;
}

QString PropertyListText::problem(QStringView text, PropertyList::Format form)
{
    const qsizetype index = firstUnwritable(text, form);
    if (index < 0)
        return {};
    const char16_t c = text[index].unicode();
    if (c == 0)
        return QStringLiteral("text holding U+0000 cannot be stored");
    if (QChar::isSurrogate(c))
        return QStringLiteral("text holding an unpaired surrogate cannot be stored");
    // Padded to four digits: the character 0x1 is shown as U+0001.
    return QStringLiteral("the character U+%1 cannot be written in XML (the binary form can hold it)")
        .arg(QString::number(uint(c), 16).toUpper().rightJustified(4, QLatin1Char('0')));
}

} // namespace platform
