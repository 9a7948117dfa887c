/*
 * Turns an error into a dictionary and back without checking anything: a missing domain or
 * description reads as an empty string and a missing code as 0.
 */
#include "shared/records/KLCaptureError.h"

QVariantMap KLCaptureError::toPropertyList(const platform::Error &error)
{
    return { { kDomainKey, error.domain() }, { kCodeKey, error.code() }, { kDescriptionKey, error.localizedDescription() } };
}

platform::Error KLCaptureError::fromPropertyList(const QVariant &dictionary)
{
    const QVariantMap map = dictionary.toMap();
    return platform::Error::make(map.value(kDomainKey).toString(), map.value(kCodeKey).toLongLong(),
                                 map.value(kDescriptionKey).toString());
}
