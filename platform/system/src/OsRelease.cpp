#include "OsRelease.h"

#include <optional>

namespace platform {

namespace {

bool isValidKey(const QByteArray &key)
{
    if (key.isEmpty() || (key.front() >= '0' && key.front() <= '9'))
        return false;
    for (const char c : key) {
        const bool valid = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
        if (!valid)
            return false;
    }
    return true;
}

bool isEscapableInDoubleQuotes(char c)
{
    return c == '$' || c == '"' || c == '\\' || c == '`';
}

// The value of one assignment; nullopt when a quote is left open.
std::optional<QString> unquote(const QByteArray &text)
{
    QByteArray value;
    enum class Quote { None,
                       Single,
                       Double } quote
        = Quote::None;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text.at(i);
        const bool hasNext = i + 1 < text.size();
        switch (quote) {
        case Quote::None:
            if (c == '\'')
                quote = Quote::Single;
            else if (c == '"')
                quote = Quote::Double;
            else if (c == '\\' && hasNext)
                value += text.at(++i);
            else
                value += c;
            break;
        case Quote::Single:
            if (c == '\'')
                quote = Quote::None;
            else
                value += c;
            break;
        case Quote::Double:
            if (c == '"')
                quote = Quote::None;
            else if (c == '\\' && hasNext && isEscapableInDoubleQuotes(text.at(i + 1)))
                value += text.at(++i);
            else
                value += c;
            break;
        }
    }
    if (quote != Quote::None)
        return std::nullopt;
    return QString::fromUtf8(value);
}

} // namespace

QHash<QString, QString> OsRelease::parse(const QByteArray &text)
{
    QHash<QString, QString> values;
    for (const QByteArray &rawLine : text.split('\n')) {
        const QByteArray line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const qsizetype equals = line.indexOf('=');
        const QByteArray key = line.left(equals);
        if (equals < 0 || !isValidKey(key))
            continue;
        if (const std::optional<QString> value = unquote(line.mid(equals + 1)))
            values.insert(QString::fromLatin1(key), *value);
    }
    return values;
}

} // namespace platform
