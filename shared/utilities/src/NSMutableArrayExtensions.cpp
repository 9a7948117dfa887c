#include "shared/utilities/NSMutableArrayExtensions.h"

#include <QFileInfo>

#include <algorithm>

std::optional<QVariantList> NSMutableArrayExtensions::visibleItems(const QVariantList &items)
{
    if (items.isEmpty())
        return std::nullopt;
    QVariantList visible;
    for (const QVariant &item : items) {
        const QVariant name = item.toMap().value(QStringLiteral("ResourceName"));
        if (!name.isValid() || !QFileInfo(name.toString()).fileName().startsWith(QLatin1Char('.')))
            visible.append(item);
    }
    return visible;
}

void NSMutableArrayExtensions::reverse(QVariantList &items)
{
    std::reverse(items.begin(), items.end());
}
