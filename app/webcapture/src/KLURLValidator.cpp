#include "app/webcapture/KLURLValidator.h"

#include <QRegularExpression>

bool KLURLValidator::isValidURL(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral(R"(^((https|ftp):/{2})|(w{3}\.)|(.+\..+))"),
                                            QRegularExpression::CaseInsensitiveOption);
    // A plain "http://" address is an address too, so that a local one
    // ("http://localhost") is never sent to a search engine.
    return pattern.match(text).hasMatch() || text.startsWith(QStringLiteral("http://"), Qt::CaseInsensitive);
}
