/*
 * Holds the lock across lookup, reading and insertion; a null answer is stored too, so it is not
 * read again.
 */
#include "BundleValueCache.h"

#include "platform/foundation/Bundle.h"

QString BundleValueCache::value(const platform::Bundle &bundle)
{
    const QString path = bundle.bundlePath();
    std::lock_guard lock(mMutex);
    auto found = mValues.constFind(path);
    if (found == mValues.constEnd())
        found = mValues.insert(path, mReader(bundle));
    return *found;
}
