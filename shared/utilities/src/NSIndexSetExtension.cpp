#include "shared/utilities/NSIndexSetExtension.h"

#include <iterator>

qint64 NSIndexSetExtension::valueAtIndex(const IndexSet &set, qint64 position)
{
    const qint64 clamped = position < 0 ? 0 : position;
    if (clamped >= static_cast<qint64>(set.size()))
        return kNotFound;
    return *std::next(set.begin(), clamped);
}

qint64 NSIndexSetExtension::indexOfValue(const IndexSet &set, qint64 index)
{
    const auto found = set.find(index);
    return found == set.end() ? -1 : static_cast<qint64>(std::distance(set.begin(), found));
}

NSIndexSetExtension::IndexSet NSIndexSetExtension::valuesInRange(const IndexSet &set, qint64 location, qint64 length)
{
    IndexSet result;
    for (qint64 position = location; position < location + length; ++position) {
        const qint64 value = valueAtIndex(set, position);
        if (value == kNotFound)
            break;
        result.insert(value);
    }
    return result;
}
