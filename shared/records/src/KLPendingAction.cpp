/*
 * Writes a pending action, a selector name with an optional argument list, as a dictionary and
 * reads it back. The name is required; the arguments may be absent, which stays distinct from an
 * empty list.
 */
#include "shared/records/KLPendingAction.h"

#include "shared/records/KLRecordError.h"

#include "platform/foundation/PropertyList.h"

namespace {

const QString kPendingActionRecord = QStringLiteral("A pending action");

} // namespace

QVariantMap KLPendingAction::toPropertyList() const
{
    // The name is written unchecked, but an empty one is refused when the dictionary is read back.
    QVariantMap map { { kSelectorNameKey, selectorName } };
    if (argumentList)
        map.insert(kArgumentListKey, *argumentList);
    return map;
}

platform::Result<KLPendingAction> KLPendingAction::fromPropertyList(const QVariant &dictionary)
{
    using platform::PropertyList;
    if (PropertyList::kindOf(dictionary) != PropertyList::Kind::Dictionary)
        return malformedRecordError(kPendingActionRecord, QStringLiteral("it is not a dictionary"));
    const QVariantMap map = dictionary.toMap();
    const QVariant selector = map.value(kSelectorNameKey);
    // An absent key gives an invalid value here and so fails the same test as a value that is not
    // a string.
    if (PropertyList::kindOf(selector) != PropertyList::Kind::String || selector.toString().isEmpty())
        return malformedRecordError(kPendingActionRecord, QStringLiteral("\"%1\" is not a name").arg(kSelectorNameKey));
    KLPendingAction action;
    action.selectorName = selector.toString();
    // An absent key leaves argumentList unset, while an empty array sets it to an empty list.
    if (const auto arguments = map.constFind(kArgumentListKey); arguments != map.constEnd()) {
        if (PropertyList::kindOf(*arguments) != PropertyList::Kind::Array)
            return malformedRecordError(kPendingActionRecord, QStringLiteral("\"%1\" is not an array").arg(kArgumentListKey));
        action.argumentList = arguments->toList();
    }
    return action;
}
