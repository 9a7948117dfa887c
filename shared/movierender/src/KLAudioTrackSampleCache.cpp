/*
 * Keeps a main-thread list of sample records, in which one identifier may occur more than once.
 * Lookup and removal both run from the newest end, so after two adds one removal brings the older
 * record back into view.
 */
#include "shared/movierender/KLAudioTrackSampleCache.h"

#include "platform/foundation/Dispatch.h"

KLAudioTrackSampleCache &KLAudioTrackSampleCache::sharedAudioSampleCache()
{
    static KLAudioTrackSampleCache cache;
    return cache;
}

void KLAudioTrackSampleCache::addSamples(const QList<double> &samples, qint64 count, const QString &identifier)
{
    PLATFORM_ASSERT_MAIN_THREAD();
    mAudioSamples.append({ count, samples, identifier });
}

const KLAudioSampleInfo *KLAudioTrackSampleCache::audioSampleInfoForAudioTrack(const QString &identifier) const
{
    // The returned pointer points into the list, so use it before the next add or remove.
    for (auto info = mAudioSamples.crbegin(); info != mAudioSamples.crend(); ++info)
        if (info->uniqueIdentifier == identifier)
            return &*info;
    return nullptr;
}

void KLAudioTrackSampleCache::removeSampleInfoForAudioTrack(const QString &identifier)
{
    PLATFORM_ASSERT_MAIN_THREAD();
    for (qsizetype index = mAudioSamples.size() - 1; index >= 0; --index) {
        if (mAudioSamples[index].uniqueIdentifier == identifier) {
            mAudioSamples.removeAt(index);
            return;
        }
    }
}
