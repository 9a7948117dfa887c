/*
 * Turns address text into a QUrl by percent-escaping its UTF-8 bytes and giving the result to Qt's
 * strict parser; what the parser refuses becomes an empty QUrl.
 */
#include "app/webcapture/KLURLEncoder.h"

namespace {

bool staysAsItIs(char character)
{
    if ((character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z')
        || (character >= '0' && character <= '9'))
        return true;
    static const QByteArray kept("-_.!~*'();/?:@&=+$,#");
    return kept.contains(character);
}

bool isHexDigit(char character)
{
    return (character >= '0' && character <= '9') || (character >= 'a' && character <= 'f')
        || (character >= 'A' && character <= 'F');
}

} // namespace

QString KLURLEncoder::percentEscaped(const QString &address)
{
    const QByteArray bytes = address.toUtf8();
    QByteArray escaped;
    escaped.reserve(bytes.size());
    for (qsizetype index = 0; index < bytes.size(); ++index) {
        const char character = bytes.at(index);
        // A '%' before two hex digits is an escape already and is kept, so it is not escaped
        // twice: "a b%20c%" becomes "a%20b%20c%25".
        const bool isEscape = character == '%' && index + 2 < bytes.size() && isHexDigit(bytes.at(index + 1))
            && isHexDigit(bytes.at(index + 2));
        if (staysAsItIs(character) || isEscape) {
            escaped.append(character);
            continue;
        }
        escaped.append('%');
        // The cast keeps bytes from 0x80 up positive, so "é" gives "%C3%A9"; the padding turns a
        // byte of 0x0A into "0A".
        escaped.append(QByteArray::number(static_cast<unsigned char>(character), 16).toUpper().rightJustified(2, '0'));
    }
    return QString::fromLatin1(escaped);
}

QUrl KLURLEncoder::URLWithUTF8String(const QString &address)
{
    const QUrl url = QUrl::fromEncoded(percentEscaped(address).toLatin1(), QUrl::StrictMode);
    return url.isValid() && !url.isEmpty() ? url : QUrl();
}
