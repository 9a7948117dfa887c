#pragma once

#include <QtGlobal>
#include <set>

// Position-based questions about a set of indexes kept in ascending order.
class NSIndexSetExtension
{
public:
    using IndexSet = std::set<qint64>;
    static constexpr qint64 kNotFound = -1;

    // The index at `position` (0 and below give the first); kNotFound past the end.
    static qint64 valueAtIndex(const IndexSet &set, qint64 position);
    // The position of `index` in the set; -1 when the set does not contain it.
    static qint64 indexOfValue(const IndexSet &set, qint64 index);
    // The indexes at positions location … location + length − 1; positions
    // past the end add nothing.
    static IndexSet valuesInRange(const IndexSet &set, qint64 location, qint64 length);
};
