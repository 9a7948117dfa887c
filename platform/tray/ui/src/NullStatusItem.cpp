/*
 * Stands in where no status item can be shown: the setters and hide() do nothing, and show()
 * returns an error carrying the reason given at construction.
 */
#include "platform/tray/ui/NullStatusItem.h"

namespace platform {

QString NullStatusItem::name() const
{
    return QStringLiteral("no status item");
}

void NullStatusItem::setToolTip(const QString &) {}

void NullStatusItem::setIcon(const QIcon &) {}

void NullStatusItem::setMenu(QMenu *) {}

Error NullStatusItem::show()
{
    return Error::make(kStatusItemErrorDomain, kStatusItemUnavailable,
                       QStringLiteral("No status item can be shown: %1").arg(mReason));
}

void NullStatusItem::hide() {}

QRect NullStatusItem::geometry() const
{
    return {};
}

} // namespace platform
