// XML property lists: a list that reads writes again, in either form, and
// written as XML reads back to the same list.
#include "FuzzSupport.h"

#include "platform/foundation/PropertyList.h"

#include <algorithm>
#include <cmath>

using platform::PropertyList;

namespace {

// Equal values of equal types all the way down (QVariant's own == takes 1,
// 1.0 and true as equal); NaN equals NaN.
bool sameTree(const QVariant &a, const QVariant &b)
{
    if (a.typeId() != b.typeId())
        return false;
    switch (a.typeId()) {
    case QMetaType::QVariantList: {
        const QVariantList x = a.toList(), y = b.toList();
        return x.size() == y.size() && std::equal(x.cbegin(), x.cend(), y.cbegin(), sameTree);
    }
    case QMetaType::QVariantMap: {
        const QVariantMap x = a.toMap(), y = b.toMap();
        return x.keys() == y.keys() && std::equal(x.cbegin(), x.cend(), y.cbegin(), sameTree);
    }
    case QMetaType::Double:
        if (std::isnan(a.toDouble()) || std::isnan(b.toDouble()))
            return std::isnan(a.toDouble()) && std::isnan(b.toDouble());
        return a.toDouble() == b.toDouble() && std::signbit(a.toDouble()) == std::signbit(b.toDouble());
    default:
        return a == b;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = fuzz::bytes(data, size);
    if (input.startsWith("bplist"))
        return 0; // binary lists have a target of their own
    const auto value = PropertyList::read(input);
    if (!value)
        return 0;
    const auto xml = PropertyList::write(*value, PropertyList::Format::Xml);
    fuzz::expect(xml.ok(), "an XML list read writes as XML");
    fuzz::expect(PropertyList::write(*value, PropertyList::Format::Binary).ok(), "an XML list read writes as binary");
    const auto again = PropertyList::read(*xml);
    fuzz::expect(again.ok() && sameTree(*value, *again), "an XML list read and written reads back the same");
    return 0;
}
