#pragma once

#include <QVariantList>
#include <optional>

class NSMutableArrayExtensions
{
public:
    // The items (maps) whose "ResourceName" does not name a hidden file (last
    // path component beginning with "."); items without a name stay. Empty
    // when the list is empty.
    static std::optional<QVariantList> visibleItems(const QVariantList &items);
    static void reverse(QVariantList &items);
};
