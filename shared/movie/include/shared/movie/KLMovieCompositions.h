#pragma once

#include "shared/movie/KLMovieComposer.h"

#include <memory>

namespace platform {
class PlayerItem;
}
class KLMovieTimeManager;

// The time manager's compositions and player items, all built by its one
// composer: the preview's clock item, rebuilt only after an edit raised the
// refresh's composition flag and then put at the position the old one had;
// the clock and export compositions, kept until the next edit; the
// composition of one clip. Also the track counts, and the migration of the
// clip starts of an older movie. Main thread.
class KLMovieCompositions
{
public:
    explicit KLMovieCompositions(KLMovieTimeManager &manager) : mManager(manager), mComposer(manager) {}

    KLMovieComposer &composer() { return mComposer; }

    platform::Composition mainPlayerComposition() const { return mComposer.mainPlayerComposition(); }
    // Rebuilt (with the music's mix) when the model changed since the last
    // one, else the same item, its music's mix renewed when asked.
    std::shared_ptr<platform::PlayerItem> playerItem();
    // A new item of the clips of one timeline track, for pulling its pictures.
    std::shared_ptr<platform::PlayerItem> playerItem(qint64 trackIndex) const;
    std::shared_ptr<platform::PlayerItem> currentPlayerItem() const { return mCurrentPlayerItem; }
    const platform::Composition &composition();
    const platform::Composition &exportComposition();
    platform::Composition &compose(platform::Composition &composition, KLMovieClip &clip, bool atZeroTime) const
    {
        return mComposer.compose(composition, clip, atZeroTime);
    }

    // One more than the highest track of the clips and time-editable
    // annotations (of the clips only); 0 without any.
    qint64 numberOfTracks() const;
    qint64 numberOfClipTracks() const;
    // An older movie's clips one after another from 0 (a camera clip at the
    // start of the clip playing at its start), marked as of the current
    // format; the document is then changed.
    void updateStartTime();

private:
    void rebuildPlayerItem();

    KLMovieTimeManager &mManager;
    KLMovieComposer mComposer;
    std::shared_ptr<platform::PlayerItem> mCurrentPlayerItem;
};
