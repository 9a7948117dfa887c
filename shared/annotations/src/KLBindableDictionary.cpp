/*
 * Stores values in a map under free keys and announces changes to bindings.
 */
#include "shared/annotations/KLBindableDictionary.h"

#include <utility>

void KLBindableDictionary::setValueForKey(const QString &key, const QVariant &value)
{
    mDictionary.insert(key, value);
    didChangeValueForKey(key);
}

void KLBindableDictionary::setDictionary(const QVariantMap &dictionary)
{
    // The whole new map is in place before the first notice, and keys with equal values stay
    // silent.
    const QVariantMap previous = std::exchange(mDictionary, dictionary);
    for (auto entry = dictionary.cbegin(); entry != dictionary.cend(); ++entry) {
        if (previous.value(entry.key()) != entry.value())
            didChangeValueForKey(entry.key());
    }
}
