#include "shared/annotations/KLBindableDictionary.h"

void KLBindableDictionary::setValueForKey(const QString &key, const QVariant &value)
{
    mDictionary.insert(key, value);
    didChangeValueForKey(key);
}
