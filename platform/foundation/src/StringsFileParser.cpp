/*
 * Parses entries of the form key = "value"; into a map, with blanks and both C++ comment styles
 * allowed between the tokens. parse alternates skipSpace and readEntry until the text ends, and
 * readEntry chains readToken and expect. They share one position, mPos, and take keeps mLine in
 * step with it. The first step that fails records message and line through fail, and its false
 * travels up and ends the parse, with entries read earlier still in the map.
 */
#include "StringsFileParser.h"

namespace platform {

namespace {

// These characters may stand in a token without quotes. "/" is not among them, so a comment can
// follow a bare word directly.
bool isWordCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'.' || c == u'-' || c == u'$' || c == u':';
}

// Returns -1 for other characters, including the null one that peek gives at the end of the text.
int hexDigitValue(QChar c)
{
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    return -1;
}

QString describe(QChar c)
{
    if (c.isPrint())
        return u'"' % QString(c) % u'"';
    // Characters that would not show in a message appear as their code: a tab gives "U+0009".
    return QStringLiteral("U+%1").arg(c.unicode(), 4, 16, QLatin1Char('0')).toUpper();
}

} // namespace

bool StringsFileParser::parse()
{
    while (true) {
        if (!skipSpace())
            return false;
        if (atEnd())
            return true;
        if (!readEntry())
            return false;
    }
}

// Gives a null character past the end, so callers can look ahead without checking the length.
QChar StringsFileParser::peek(qsizetype ahead) const
{
    return mPos + ahead < mText.size() ? mText.at(mPos + ahead) : QChar();
}

// Must not be called at the end of the text. Code that moves mPos directly may do so only over
// characters that are not newlines, or mLine falls behind.
QChar StringsFileParser::take()
{
    const QChar c = mText.at(mPos++);
    if (c == u'\n')
        ++mLine;
    return c;
}

bool StringsFileParser::skipSpace()
{
    while (!atEnd()) {
        if (peek().isSpace()) {
            take();
        } else if (peek() == u'/' && peek(1) == u'/') {
            // The newline itself is left for the next round, where it is taken as a blank and
            // counted.
            while (!atEnd() && peek() != u'\n')
                take();
        } else if (peek() == u'/' && peek(1) == u'*') {
            const int startLine = mLine;
            // Skips both opening characters at once, so that the "*" of the opening cannot also
            // serve in the closing pair.
            mPos += 2;
            while (!atEnd() && !(peek() == u'*' && peek(1) == u'/'))
                take();
            if (atEnd())
                return fail(QStringLiteral("comment not closed"), startLine);
            mPos += 2;
        } else {
            return true;
        }
    }
    return true;
}

bool StringsFileParser::readEntry()
{
    QString key;
    QString value;
    // The chain stops at the first failure, so the error of that step is the one reported. For
    // "a;" it is the missing "=".
    if (!readToken("key", key) || !skipSpace() || !expect(u'=') || !skipSpace() || !readToken("value", value)
        || !skipSpace() || !expect(u';'))
        return false;
    mEntries.insert(key, value);
    return true;
}

bool StringsFileParser::readToken(const char *what, QString &token)
{
    if (peek() == u'"')
        return readQuoted(token);
    const qsizetype start = mPos;
    // Word characters include no newline, so mPos may move here without take.
    while (!atEnd() && isWordCharacter(peek()))
        ++mPos;
    if (mPos == start) {
        const QString found = atEnd() ? QStringLiteral("the end of the file") : describe(peek());
        return fail(QStringLiteral("expected a %1, found %2").arg(QLatin1String(what), found), mLine);
    }
    token = mText.mid(start, mPos - start);
    return true;
}

bool StringsFileParser::readQuoted(QString &text)
{
    // Quoted text may run over several lines. If it is never closed, the line of the opening quote
    // is more help than the last line of the file.
    const int startLine = mLine;
    take(); // the opening quote
    text.clear();
    while (!atEnd() && peek() != u'"') {
        if (peek() == u'\\') {
            if (!readEscape(text))
                return false;
        } else {
            text.append(take());
        }
    }
    if (atEnd())
        return fail(QStringLiteral("quoted text not closed"), startLine);
    take(); // the closing quote
    // Checked once the text is complete, because an escape adds one UTF-16 unit and a pair needs
    // two escapes in a row.
    if (!text.isValidUtf16())
        return fail(QStringLiteral("\\U escapes of an incomplete surrogate pair"), mLine);
    return true;
}

bool StringsFileParser::readEscape(QString &text)
{
    // The escapes that stand for one character, and that character.
    static const QString escapes = QStringLiteral("\"\\'ntr");
    static const QString characters = QStringLiteral("\"\\'\n\t\r");

    take(); // the backslash
    if (atEnd())
        return fail(QStringLiteral("quoted text not closed"), mLine);
    const QChar c = take();
    // The index found in escapes is used in characters, so both strings must keep the same length
    // and order.
    const qsizetype simple = escapes.indexOf(c);
    if (simple >= 0) {
        text.append(characters.at(simple));
        return true;
    }
    if (c == u'U' || c == u'u')
        return readUnicodeEscape(text);
    return fail(QStringLiteral("unknown escape \\%1").arg(c), mLine);
}

bool StringsFileParser::readUnicodeEscape(QString &text)
{
    char16_t unit = 0;
    for (int i = 0; i < 4; ++i) {
        // At the end of the text peek gives a null character, which is no digit, so a cut-off
        // escape fails here before take is called.
        const int digit = hexDigitValue(peek());
        if (digit < 0)
            return fail(QStringLiteral("\\U must be followed by four hexadecimal digits"), mLine);
        // The digits shift in from the left: "00e9" ends with 14 * 16 + 9, which is 233.
        unit = char16_t(unit * 16 + digit);
        take();
    }
    text.append(QChar(unit));
    return true;
}

bool StringsFileParser::expect(QChar expected)
{
    if (peek() == expected) {
        take();
        return true;
    }
    const QString found = atEnd() ? QStringLiteral("the end of the file") : describe(peek());
    return fail(QStringLiteral("expected \"%1\", found %2").arg(expected, found), mLine);
}

// Returns false in every case, so a caller can record the error and give up in one statement.
bool StringsFileParser::fail(const QString &message, int line)
{
    mErrorMessage = message;
    mErrorLine = line;
    return false;
}

} // namespace platform
