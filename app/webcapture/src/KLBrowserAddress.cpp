/*
 * Turns what is typed into the address field into an address to load: text that passes as a URL,
 * or begins with a host and port, is completed with a scheme, and the rest becomes a query to the
 * chosen search engine. The functions keep no state.
 */
#include "app/webcapture/KLBrowserAddress.h"

#include "app/webcapture/KLURLValidator.h"

#include <QRegularExpression>
#include <QUrl>

namespace {

const QString kScheme = QStringLiteral("http");

// A host and a port with no scheme before them: "127.0.0.1:8060/page.html".
bool beginsWithHostAndPort(const QString &text)
{
    // The port must be followed by a slash, a question mark, a hash or the end: "localhost:8060/a"
    // matches, "localhost:80a" does not.
    static const QRegularExpression hostAndPort(QStringLiteral("^[^/:?#]+:[0-9]+([/?#]|$)"));
    return hostAndPort.match(text).hasMatch();
}

} // namespace

qint32 KLBrowserAddress::searchEngine(qint64 storedIndex)
{
    // An unknown stored index falls back to Google, so the switches below need no error case.
    return storedIndex == kYahoo || storedIndex == kBing ? qint32(storedIndex) : kGoogle;
}

QString KLBrowserAddress::searchEngineName(qint32 engine)
{
    switch (searchEngine(engine)) {
    case kYahoo:
        return QStringLiteral("Yahoo!");
    case kBing:
        return QStringLiteral("Bing");
    default:
        return QStringLiteral("Google");
    }
}

QString KLBrowserAddress::activeQueryFormat(qint32 engine)
{
    switch (searchEngine(engine)) {
    case kYahoo:
        return QStringLiteral("https://search.yahoo.com/search?p=%@&ie=UTF-8&fr=moz35");
    case kBing:
        return QStringLiteral("https://www.bing.com/search?q=%@&form=MOZSBR&pc=MOZI");
    default:
        return QStringLiteral("https://www.google.com/search?q=%@&ie=UTF-8&oe=UTF-8");
    }
}

QString KLBrowserAddress::getRedirectURLString(const QString &text)
{
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    // The port's colon must not be taken for the end of a scheme, hence the second test.
    if (colon < 0 || beginsWithHostAndPort(text))
        return QStringLiteral("http://") + text;
    if (text.left(colon).compare(kScheme, Qt::CaseInsensitive) != 0)
        return text;
    const QString rest = text.mid(colon + 1);
    if (rest.startsWith(QStringLiteral("//")))
        return text;
    if (rest.startsWith(QLatin1Char('/')))
        return QStringLiteral("http:/") + rest;
    return QStringLiteral("http://") + rest;
}

QString KLBrowserAddress::queryAddress(const QString &text, qint32 engine)
{
    // Encoded as a form value: "C#" searches "C#", "&" adds no parameter.
    QString value = QString::fromLatin1(QUrl::toPercentEncoding(text, QByteArray(" ")));
    // Spaces were left out of the encoding for this step; a typed plus is already "%2B", so "a+b
    // c" becomes "a%2Bb+c".
    value.replace(QLatin1Char(' '), QLatin1Char('+'));
    QString query = activeQueryFormat(engine);
    return query.replace(QStringLiteral("%@"), value);
}

QString KLBrowserAddress::addressForText(const QString &text, qint32 engine)
{
    const bool isAddress = KLURLValidator::isValidURL(text) || beginsWithHostAndPort(text);
    return isAddress ? getRedirectURLString(text) : queryAddress(text, engine);
}
