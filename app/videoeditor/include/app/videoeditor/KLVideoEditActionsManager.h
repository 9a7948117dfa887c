#pragma once

#include "app/videoeditor/KLVideoAnnotationRemoval.h"
#include "app/videoeditor/KLVideoOverlayLayerList.h"
#include "app/videoeditor/KLVideoToolTable.h"

#include "shared/interaction/KLAnnotationToolSessionManager.h"

#include "platform/foundation/NotificationCenter.h"

#include <QList>
#include <QString>
#include <QVariantMap>

#include <memory>
#include <optional>
#include <vector>

class KLMovie;
class KLMovieAnnotation;
class KLMovieClip;
class KLMovieDocument;
class KLMovieTimeManager;

// Tool identifiers with a fixed meaning in the video editor.
namespace KLVideoEditAction {
inline constexpr quint64 kNoTool = 3006;
inline constexpr quint64 kCrop = 3113;
inline constexpr quint64 kCut = 3114;
inline constexpr quint64 kTrim = 3115;
inline constexpr quint64 kBlur = 1234;
inline constexpr quint64 kCopyright = 826;
inline constexpr quint64 kImage = 827;
} // namespace KLVideoEditAction

// The editing session over the playing video. Every annotation of a movie
// lives on the timeline (a KLMovieAnnotation, type 2) for a span of time on
// a track, so the session is its own annotation container: what it hands
// the framework to hit, select and cycle through are the annotations of the
// current play time, and new ones become timeline annotations from the play
// head (10 s, or up to the end) on the track right above the target clip,
// the clip last hit on the canvas.
//
// Tools come from the video tool table (KLVideoToolTable): 3113 (crop) from
// "kTools", the rest from "kAnnotationTools". 3006 is no tool, 3114 and
// 3115 belong to the timeline.
//
// Undo. Adding registers the removal; removals and their undo are
// KLVideoAnnotationRemoval's.
//
// The selection the session answers is that of the current time: an
// annotation that left the screen stays selected underneath and shows
// selected again when the play head comes back.
//
// The overlay views each annotation draws into are kept by its layer list
// (KLVideoOverlayLayerList). Main thread only.
class KLVideoEditActionsManager : public KLAnnotationToolSessionManager
{
public:
    KLVideoEditActionsManager();
    ~KLVideoEditActionsManager() override;

    std::shared_ptr<KLMovieDocument> document() const { return mDocument.lock(); }
    void setDocument(const std::shared_ptr<KLMovieDocument> &document) { mDocument = document; }
    void setViewSource(const std::shared_ptr<KLVideoOverlayViewSource> &source);
    std::shared_ptr<KLMovie> movie() const;
    std::shared_ptr<KLMovieTimeManager> timeManager() const;
    KLVideoOverlayLayerList &layers() { return mLayers; }

    // --- Lifecycle and tools ---------------------------------------------------------------
    void beginSession() override;
    void endSession() override;
    void acivateAction(quint64 actionId);
    void didExecuteEditAction(quint64 actionId);
    void willResignActiveEditAction(quint64 actionId);
    quint64 activeEditAction() const { return mActiveAction; }
    // The active tool leaves; no tool is active after.
    void cleanupActiveAction();
    std::shared_ptr<KLUndoManager> creatorSessionUndoManager() const;
    std::shared_ptr<KLDrawingViewLayer> layerForKey(const QString &key) const override;
    double zoomFactor() const override;

    // --- Annotations at the current time ----------------------------------------------------
    KLAnnotationObjects annotations() const;
    KLAnnotationObjects drawingAnnotations() const;
    KLAnnotationObjects selectedAnnotations() const override { return mSelectedAnnotationsAtTime; }
    void updateSelectedAnnotationAtCurrentTime();
    void addToSelection(const KLAnnotationObject &annotation) override;
    void removeSelection(const KLAnnotationObject &annotation) override;
    void playTimeDidChange() { updateSelectedAnnotationAtCurrentTime(); }
    KLAnnotationObjects selectedClipAnnotations() const;
    // The clip under a canvas point becomes the target clip; none hit keeps it.
    void hitObject(const QPointF &point);
    void didHitOnObject(const KLAnnotationObjects &objects) override;
    QString targetClipIdentifier() const { return mTimelineObjectId; }
    void setTargetClipIdentifier(const QString &identifier) { mTimelineObjectId = identifier; }
    qint64 targetTrack() const;

    // --- Adding and removing -------------------------------------------------------------------
    void addObject(const KLAnnotationObject &annotation) override;
    using KLAnnotationToolSessionManager::addObject;
    std::shared_ptr<KLMovieAnnotation> addAnnotation(const KLAnnotationObject &annotation);
    std::shared_ptr<KLMovieAnnotation> timelineAnnotationFor(const KLAnnotationObject &annotation,
                                                             const QString &identifier) const;
    KLVideoAnnotationRemoval &removal() { return mRemoval; }
    // Appended to the annotations; the clips and annotations at its track and
    // above move up a track to make room.
    void addTimelineAnnotation(const std::shared_ptr<KLMovieAnnotation> &annotation);
    void executeRemoveAnnotationAction(const KLAnnotationObject &annotation) override;
    void executeRemoveAnnotationsAction(const KLAnnotationObjects &annotations) override;

    // --- Drawing (canvas coordinates) ------------------------------------------------------------
    void drawAnnotations(const KLAnnotationObjects &annotations, const QRectF &rect);
    void drawingOnTopMostLayer(const QRectF &rect);
    void drawSelectionInRect(const QRectF &rect);
    KLAnnotationObject pendingBlurObject() const;

    // --- Answers to the framework ------------------------------------------------------------------
    bool shouldSelectAnnotation(const KLAnnotationObject &annotation) const override;
    // While a drawing tool is active a press draws wherever it lands (over
    // the clip and the canvas too), but on the knobs of what is selected.
    bool shouldSelectAnnotationPart(const KLAnnotationObject &annotation, qint32 partCode) const override;
    bool shouldEnableLayer(const KLAnnotationObject &annotation) const;
    bool isDeletable(const KLAnnotationObject &annotation) const override { return bool(annotation); }
    void didCreatePendingObject() override;
    void didStartAnnotationActionDragOnEvent(const platform::Event &event) override;
    void didEndAnnotationActionDragOnEvent(const platform::Event &event) override;
    void willStartAnnotationActionResize(const KLAnnotationObject &annotation, const platform::Event &event) override;
    void didEndAnnotationActionResize(const KLAnnotationObject &annotation, const platform::Event &event) override;
    void willStartAnnotationActionRotate() override;
    void didEndAnnotationActionRotate() override;
    // Writes the canvas frames of moved clip bounds back into their clips.
    void updateBoundsOfClips(const KLAnnotationObjects &bounds);

private:
    class CurrentTimeContainer;
    KLAnnotateSelectAction newSelectAction();
    std::shared_ptr<KLMovieAnnotation> movieAnnotationOf(const KLAnnotationObject &annotation) const;
    void didRemoveImageObjects(const platform::Notification &notification);
    void gestureOnImageView(const KLAnnotationObject &annotation, bool started);
    KLAnnotationObject firstSelected() const;

    std::weak_ptr<KLMovieDocument> mDocument;
    std::shared_ptr<CurrentTimeContainer> mContainer;
    KLVideoOverlayLayerList mLayers { *this };
    KLVideoAnnotationRemoval mRemoval { *this };
    KLVideoToolTable mTools;
    quint64 mActiveAction = KLVideoEditAction::kNoTool;
    QString mTimelineObjectId;
    KLAnnotationObjects mSelectedAnnotationsAtTime;
    std::vector<platform::ObserverToken> mObservers;
};
