/*
 * Turns the events of a walk into one QVariant tree. Open containers wait on a stack and join
 * their parent when closed, so the outermost close() or a lone scalar sets mRoot.
 */
#include "PropertyListNormalizer.h"

namespace platform {

Result<QVariant> PropertyListNormalizer::normalize(const QVariant &value)
{
    PropertyListNormalizer normalizer;
    if (Error error = PropertyListWalker::walk(value, normalizer))
        return error;
    return std::move(normalizer.mRoot);
}

void PropertyListNormalizer::open(bool isDictionary)
{
    mOpen.push_back({ isDictionary, {}, {}, std::move(mKey) });
}

void PropertyListNormalizer::close()
{
    Container container = std::move(mOpen.back());
    mOpen.pop_back();
    // Brings back the key that open() saved, since keys inside the container have overwritten mKey
    // and add() needs it for the parent.
    mKey = std::move(container.keyInParent);
    if (container.isDictionary)
        add(std::move(container.map));
    else
        add(std::move(container.list));
}

void PropertyListNormalizer::add(QVariant value)
{
    if (mOpen.empty())
        mRoot = std::move(value);
    else if (mOpen.back().isDictionary)
        mOpen.back().map.insert(mKey, std::move(value));
    else
        mOpen.back().list.append(std::move(value));
}

} // namespace platform
