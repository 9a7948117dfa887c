/*
 * Makes a remote name usable as one path component: "a/b" becomes "a_b", ".." becomes "_.." and an
 * empty name "_".
 */
#include "platform/network/RemoteNames.h"

namespace platform {

QString safeRemoteComponent(const QString &name)
{
    QString safe = name;
    for (QChar &c : safe) {
        if (c == QLatin1Char('/') || c.category() == QChar::Other_Control)
            c = QLatin1Char('_');
    }
    if (safe.isEmpty() || safe == QLatin1String(".") || safe == QLatin1String(".."))
        safe.prepend(QLatin1Char('_'));
    return safe;
}

} // namespace platform
