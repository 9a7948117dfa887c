/*
 * Keeps one player item for playback and hands out the compositions behind it. The refresh flags
 * of the time manager steer the work: with the composition flag up, or with no item yet, the item
 * is rebuilt, while the audio flag alone exchanges the mix of the present item. A rebuild takes
 * down the three flags and resets the export composition. The track counts and the laying out of
 * clip starts work straight on the clips and annotations that the manager's queries return.
 */
#include "shared/movie/KLMovieCompositions.h"

#include "shared/movie/KLAddonTimelineObject.h"
#include "shared/movie/KLGenericAudioComposer.h"
#include "shared/movie/KLMovieAnnotation.h"
#include "shared/movie/KLMovieClip.h"
#include "shared/movie/KLMovieDocuments.h"
#include "shared/movie/KLMovieTimeManager.h"
#include "shared/movie/KLPlaybackVideoComposer.h"

#include "platform/av/PlayerItem.h"

#include <algorithm>

using platform::MediaTime;

std::shared_ptr<platform::PlayerItem> KLMovieCompositions::playerItem()
{
    KLMovieRefresh &refresh = mManager.refresh();
    if (refresh.shouldUpdateComposition() || !mCurrentPlayerItem) {
        rebuildPlayerItem();
        return mCurrentPlayerItem;
    }
    // The item stays as it is here: a raised video flag alone brings no rebuild.
    refresh.setShouldUpdateVideo(false);
    if (refresh.shouldUpdateAudio()) {
        mCurrentPlayerItem->setAudioMix(KLGenericAudioComposer(mManager.weak_from_this()).backgroundMusicCompose());
        refresh.setShouldUpdateAudio(false);
    }
    return mCurrentPlayerItem;
}

// The new item is put where the old one was, or a frame before its end when
// the movie became shorter than that.
void KLMovieCompositions::rebuildPlayerItem()
{
    // Read before the next statement replaces the item; with no item yet the new one starts at
    // zero.
    const double position = mCurrentPlayerItem ? mCurrentPlayerItem->currentTime().seconds() : 0.0;
    mCurrentPlayerItem = std::make_shared<platform::PlayerItem>(mComposer.mainPlayerComposition(), std::nullopt,
                                                                KLGenericAudioComposer(mManager.weak_from_this()).backgroundMusicCompose());
    KLMovieRefresh &refresh = mManager.refresh();
    refresh.setShouldUpdateComposition(false);
    refresh.setShouldUpdateVideo(false);
    refresh.setShouldUpdateAudio(false);
    mComposer.resetExportComposition();
    const double duration = mCurrentPlayerItem->duration().seconds();
    // A position of 12 s in a movie now 10 s long gives 10 - 1/30, about 9.967 s. An empty movie
    // gives -1/30, which the max() below lifts to 0.
    const double target = duration < position ? duration - 1.0 / 30.0 : position;
    mCurrentPlayerItem->seekToTime(KLMovieComposer::timeOf(std::max(0.0, target)), MediaTime(0), MediaTime(0));
}

std::shared_ptr<platform::PlayerItem> KLMovieCompositions::playerItem(qint64 trackIndex) const
{
    // Made anew at each call, with neither the cached item nor the refresh flags touched.
    KLPlaybackVideoComposer composer(mManager);
    platform::Composition composition = composer.composition(trackIndex);
    platform::VideoComposition videoComposition = composer.videoComposition(trackIndex, composition);
    return std::make_shared<platform::PlayerItem>(std::move(composition), std::move(videoComposition));
}

const platform::Composition &KLMovieCompositions::composition()
{
    // The composition flag is read but not taken down here; that happens in rebuildPlayerItem().
    if (!mComposer.composition() || mManager.refresh().shouldUpdateComposition())
        return mComposer.recompose();
    return *mComposer.composition();
}

const platform::Composition &KLMovieCompositions::exportComposition()
{
    if (mComposer.export_Composition() && !mManager.refresh().shouldUpdateComposition())
        return *mComposer.export_Composition();
    return mComposer.exportComposition();
}

qint64 KLMovieCompositions::numberOfClipTracks() const
{
    qint64 count = 0;
    // The count follows the highest index, so empty tracks below it are included: one clip on
    // track 2 gives 3. A negative index counts as track 0, and no clips give 0.
    for (const std::shared_ptr<KLMovieClip> &clip : mManager.queries().movieClips())
        count = std::max(count, std::max<qint64>(clip->trackIndex(), 0) + 1);
    return count;
}

qint64 KLMovieCompositions::numberOfTracks() const
{
    qint64 count = numberOfClipTracks();
    for (const std::shared_ptr<KLMovieAnnotation> &annotation : mManager.queries().timeEditableAnnotations())
        count = std::max(count, std::max<qint64>(annotation->trackIndex(), 0) + 1);
    return count;
}

void KLMovieCompositions::updateStartTime()
{
    double start = 0.0;
    for (const std::shared_ptr<KLMovieClip> &clip : mManager.queries().movieClips()) {
        // A clip on another layer takes the start of the clip found at its own present start, or 0
        // where there is none. It does not push the running start on.
        if (clip->layerIndex() != 0) {
            const std::shared_ptr<KLMovieClip> under = mManager.queries().clipAtTime(clip->start());
            clip->setStart(under ? under->start() : 0.0);
        } else {
            double cut = 0.0;
            for (const auto &each : clip->cuts())
                cut += each->duration();
            // Clips of layer 0 are laid end to end, less their cuts: a clip of 10 s with a 2 s cut
            // and then one of 5 s start at 0 and 8, and a third would start at 13.
            clip->setStart(start);
            start += clip->duration() - cut;
        }
        clip->setIsOldMovieDocument(false);
    }
    if (KLMovieDocuments *documents = KLMovieDocuments::shared())
        documents->markActiveDocumentChanged();
}
