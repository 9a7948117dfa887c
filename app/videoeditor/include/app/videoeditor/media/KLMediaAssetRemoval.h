#pragma once

#include "shared/movie/KLTimelineObject.h"

#include <memory>

class KLAsset;
class KLMovieInterface;
class KLTimelineObjectContainer;

// Takes a movie or a sound out of a movie in one step of undo: the clips
// that play its file (each with its audio clips), the audio clips and the
// background music that play it, then the asset itself. The file of an asset
// inside the document is not deleted but put into the document's
// "Deleted_Images", which the next save empties, so that an undo brings
// file, asset and clips back until then. A file outside the document is
// never touched. Main thread.
class KLMediaAssetRemoval
{
public:
    static inline const QString kDeletedFolder = QStringLiteral("Deleted_Images");

    KLMediaAssetRemoval(std::shared_ptr<KLMovieInterface> movie, KLTimelineObjectContainer &container);

    // The clips and the audio clips on the timeline that play the asset's file.
    KLTimelineObjectList usersOf(const KLAsset &asset) const;
    // False, with nothing changed, when its file could not be put aside.
    bool remove(const std::shared_ptr<KLAsset> &asset);

private:
    std::shared_ptr<KLMovieInterface> mMovie;
    KLTimelineObjectContainer &mContainer;
};
