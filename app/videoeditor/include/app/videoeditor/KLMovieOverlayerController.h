#pragma once

#include "app/videoeditor/KLMovieOverlayLayers.h"
#include "app/videoeditor/KLOverlayEditingCommands.h"
#include "app/videoeditor/KLVideoEditorView.h"
#include "app/videoeditor/KLVideoOverlayLayerList.h"

#include "shared/interaction/KLAnnotationToolSessionManagerDatasource.h"
#include "shared/interaction/KLAnnotationToolSessionManagerDelegate.h"

#include "platform/foundation/NotificationCenter.h"

#include <QPointer>

#include <memory>
#include <vector>

class KLMovieClip;
class KLMovieDocument;
class KLMovieImageGenerationPool;
class KLTimelineObject;
class KLUndoManager;
class KLVideoEditActionsManager;

// What the overlay tells the player it lies over.
class KLMovieOverlayControllerDelegate
{
public:
    virtual ~KLMovieOverlayControllerDelegate() = default;
    // The user started editing on the overlay (or dropped pictures on it).
    virtual void didStartUserInteraction() = 0;
    virtual bool handlesKeyDownEvent(const platform::Event &event) = 0;
    virtual void handleKeyDownEvent(const platform::Event &event) = 0;
    virtual void scrollWheel(const platform::Event &event) = 0;
    // The view all overlay views lie in, with the clip players' views.
    virtual QWidget *containerView() = 0;
    // A view was just added to the container.
    virtual void layoutView(QWidget *view) = 0;
    // A clip made by a movie dropped on the overlay.
    virtual void addTimelineObject(const std::shared_ptr<KLTimelineObject> &) {}
};

// Everything over the playing video in the video editor: the overlay view
// (the top-most, with the selection, the tools and the in-place text box),
// the editor, image and effect views of the tracks, the mask outside the
// canvas, and the annotation session that makes and edits the annotations.
// At a seek the views that carry nothing at the new time hide; the next
// tick shows and redraws them all, each drawing what lives at that time.
// The selection follows the timeline's, and the timeline's additions and
// removals reach the views. The editing commands are KLOverlayEditingCommands.
//
// The image, effect and mask views come from the KLOverlayViewFactory made
// for the movie, set before load(). Lives in a std::shared_ptr; main thread only.
class KLMovieOverlayerController : public std::enable_shared_from_this<KLMovieOverlayerController>,
                                   public KLMovieOverlayLayers,
                                   public KLVideoOverlayViewSource,
                                   public KLAnnotationToolSessionManagerDatasource,
                                   public KLAnnotationToolSessionManagerDelegate,
                                   public KLVideoEditorViewDelegate
{
public:
    KLMovieOverlayerController();
    ~KLMovieOverlayerController() override;

    void setDocument(const std::shared_ptr<KLMovieDocument> &document) { mDocument = document; }
    std::shared_ptr<KLMovieDocument> document() const { return mDocument; }
    void setUndoManager(const std::shared_ptr<KLUndoManager> &undoManager) { mUndoManager = undoManager; }
    std::shared_ptr<KLUndoManager> undoManager() const { return mUndoManager; }
    void setDelegate(KLMovieOverlayControllerDelegate *delegate) { mDelegate = delegate; }
    KLMovieOverlayControllerDelegate *delegate() const { return mDelegate; }
    void setViewFactory(std::unique_ptr<KLOverlayViewFactory> factory) { mFactory = std::move(factory); }
    KLOverlayViewFactory *viewFactory() const { return mFactory.get(); }
    // The pictures of the movie's image annotations, for the factory's views.
    const std::shared_ptr<KLMovieImageGenerationPool> &imagePool() const { return mImagePool; }
    const std::shared_ptr<KLVideoEditActionsManager> &session() const { return mSession; }
    // What the views send their events to while the overlay takes input.
    std::shared_ptr<KLOverlayEventHandler> sessionEvents() const { return mSessionEvents; }
    KLOverlayEditingCommands &commands() { return mCommands; }

    void load();
    void cleanup();
    // In full screen the overlay takes no input: its views send their events
    // to the player's handler. The blurs draw again either way.
    void setFullScreen(bool fullScreen, const std::weak_ptr<KLOverlayEventHandler> &player);
    KLVideoEditorView *view() const { return mOverlayView; }

    // --- Time --------------------------------------------------------------------------------
    // Hides the views that show nothing at the time (the overlay view stays).
    void willSeekAtTime(double seconds);
    // A tick of the playing movie: only the views whose annotations came or
    // went draw again.
    void didPlayAtTime();
    // Every view draws again.
    void updateContents();
    void refreshView();
    // The pictures of the image annotations shown half a second ahead.
    QStringList imagePaths() const;

    // --- The timeline ----------------------------------------------------------------------------
    void didAddTimelineObject(const std::shared_ptr<KLTimelineObject> &object);
    void didRemoveTimelineObject(const std::shared_ptr<KLTimelineObject> &object);
    // "SelectActionType" 0 selects, 1 deselects the objects under "kSelectedObjs".
    void didChangeTimelineObjectSelection(const QVariantMap &info);
    void didSelectTimelineObjects(const QList<std::shared_ptr<KLTimelineObject>> &objects, bool select);
    QList<std::shared_ptr<KLTimelineObject>> timelineObjectsForOverlayElements(const KLAnnotationObjects &annotations) const;
    void createAnnotationLayers(const std::shared_ptr<KLMovieClip> &clip);
    // The canvas in view coordinates; no area while the crop tool is active.
    QPainterPath clipBoundPath() const;

    // --- KLMovieOverlayLayers ----------------------------------------------------------------------
    QList<KLOverlayLayerView> viewLayers() const override;
    QWidget *maskView() const override { return mMaskView; }
    QWidget *selectionView() const override { return mOverlayView; }
    void didUpdateZoomFactor() override {}
    void didUpdateOverlayFrames() override;

    // --- KLVideoOverlayViewSource ---------------------------------------------------------------------
    KLVideoEditorView *overlayView() const override { return mOverlayView; }
    KLOverlayTrackView *makeEditorView() override;
    KLOverlayTrackView *makeImageView() override;
    KLOverlayTrackView *makeEffectView() override;
    QWidget *containerView() const override;
    void layoutView(QWidget *view) override;

    // --- The session's data source and delegate ---------------------------------------------------------
    KLToolsSessionView *getAnnotationBaseView() const override { return mOverlayView; }
    double zoomFactor() const override;
    void didStartEditing() override;
    // Not while a text box has the keyboard; else the player's answer.
    bool handlesKeyDownEvent(const platform::Event &event) override;
    void handleKeyDownEvent(const platform::Event &event) override;
    void scrollWheel(const platform::Event &event) override;

    // --- KLVideoEditorViewDelegate --------------------------------------------------------------------
    void drawAnnotationsRect(const KLAnnotationObjects &annotations, const QRectF &rect) override;
    void resetCursorRects() override;
    void drawingOnTopMostLayer(const QRectF &rect) override;
    void refreshUI() override;
    bool isCropMode() const override { return mCommands.isCropMode(); }
    void didTriggerDragAndDropOfImages(const QStringList &paths, const QPointF &point) override;

private:
    void observe();
    void showContentsAtTime();
    KLOverlayTrackView *prepare(QWidget *view, bool dragAndDrop);

    std::shared_ptr<KLMovieDocument> mDocument;
    std::shared_ptr<KLUndoManager> mUndoManager;
    KLMovieOverlayControllerDelegate *mDelegate = nullptr;
    std::shared_ptr<KLMovieImageGenerationPool> mImagePool;
    std::unique_ptr<KLOverlayViewFactory> mFactory;
    std::shared_ptr<KLVideoEditActionsManager> mSession;
    std::shared_ptr<KLOverlayEventHandler> mSessionEvents;
    QPointer<KLVideoEditorView> mOverlayView;
    QPointer<QWidget> mMaskView;
    KLOverlayEditingCommands mCommands { *this };
    std::vector<platform::ObserverToken> mObservers;
};
