#pragma once

#include <QPointF>
#include <QStringList>

#include <memory>

class KLAsset;
class KLMovieOverlayControllerDelegate;
class KLVideoEditActionsManager;

// Files dropped on the video: the pictures become image annotations at the
// play head on the tracks above the clip under the drop (through the image
// tool, 827, and the document's image task, which copies each file into the
// document); the movies become clips on a new top track from the play head.
class KLVideoMediaDrop
{
public:
    KLVideoMediaDrop(KLVideoEditActionsManager &session, KLMovieOverlayControllerDelegate *delegate)
        : mSession(session), mDelegate(delegate)
    {
    }

    // In drop order, the point in canvas coordinates.
    void addDraggedPaths(const QStringList &paths, const QPointF &point);
    void addImagePaths(const QStringList &paths, const QPointF &point);
    void addVideoPaths(const QStringList &paths);

private:
    void finalizeDragging(const QList<std::shared_ptr<KLAsset>> &assets);

    KLVideoEditActionsManager &mSession;
    KLMovieOverlayControllerDelegate *mDelegate;
};
