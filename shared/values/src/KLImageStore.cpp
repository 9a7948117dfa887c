/*
 * Provides one shared store, created on first use, whose images come from KLBundleImageLoader.
 */
#include "shared/values/KLImageStore.h"

#include "shared/values/KLBundleImageLoader.h"

KLImageStore &KLImageStore::imageStore()
{
    static KLImageStore store;
    return store;
}

QImage KLImageStore::notAvailableImage()
{
    return KLBundleImageLoader::imageNamed(kNotAvailableImageName);
}
