/*
 * Runs one editing session of a movie document, from placeholder to player to timeline, and tears
 * it down again. startEditing() waits for the movie's player, loadMoviePlayerController() adds it
 * hidden, and didLoadPlayerView() reveals it and builds the timeline with its zoom and transition
 * panels. Menu commands and keys are routed to the overlay, the timeline or the undo manager. The
 * selection is mirrored between timeline and overlay, with mHandingOverSelection stopping echoes.
 * closeEditSession() ends the session and runs before a new one is prepared, on saving and on
 * destruction.
 */
#include "app/videoeditor/KLVideoEditorViewController.h"

#include "app/videoeditor/KLMovieOverlayerController.h"

#include "app/videoeditor/KLVideoEditorContainerView.h"
#include "app/videoeditor/KLVideoEditorNotifications.h"

#include "KLVideoEditorStrings.h"

#include "app/imageeditor/KLEditPlaceholderView.h"
#include "app/mainwindow/KLMainWindowContentFactory.h"
#include "app/timeline/markmode/KLTimelineMarkMode.h"

#include "app/videoeditor/KLTransitionViewController.h"
#include "app/videoeditor/KLVideoEditActionsManager.h"
#include "app/videoeditor/KLVideoZoomAnimationPropertyHandler.h"
#include "app/videoeditor/KLZoomAnimationCreator.h"

#include "shared/appservices/KLAlertPresenter.h"
#include "shared/capturedocuments/KLDocumentSerializeService.h"
#include "shared/capturedocuments/KLEngine.h"
#include "shared/capturedocuments/KLMovie.h"
#include "shared/capturedocuments/KLMovieDocument.h"
#include "shared/interaction/KLAnnotateSelectAction.h"
#include "shared/undo/KLUndoManager.h"
#include "shared/values/KLValue.h"

#include "platform/foundation/Clock.h"
#include "platform/sound/AudioOutput.h"
#include "platform/system/ProcessMemory.h"

#include "shared/defaults/KLUserDefaults.h"
#include "shared/movie/KLMovieAnnotation.h"
#include "shared/movie/KLMovieTimeManager.h"
#include "shared/movie/KLTimelineObjectContainer.h"
#include "shared/timeline/KLTimelineEditing.h"

#include "platform/ui/ActionItem.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

namespace {

// The interface "KLVideoEditorView": the player's row over the timeline's
// area, with the placeholder, hidden, centred over both.
KLVideoEditorContainerView *buildVideoEditorView(QPointer<KLEditPlaceholderView> &placeholder, QPointer<QWidget> &timelineArea)
{
    // Both out parameters are guarded pointers to children of the container, so they turn null
    // when the container is deleted.
    auto *container = new KLVideoEditorContainerView;
    auto *layout = new QGridLayout(container);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Row 0 takes all the spare height, as the timeline's row below has a fixed one.
    layout->setRowStretch(0, 1);
    timelineArea = new QWidget(container);
    timelineArea->setObjectName(QStringLiteral("timelineArea"));
    timelineArea->setFixedHeight(int(KLValue::timelineHeight()));
    layout->addWidget(timelineArea, 1, 0);
    placeholder = new KLEditPlaceholderView(container);
    placeholder->hide();
    layout->addWidget(placeholder, 0, 0, 2, 1, Qt::AlignCenter);
    return container;
}

// The main menu's lock item carries this tag while it reads "Unlock".
constexpr qint64 kUnlockTag = 3011;

// The annotation commands of the main menu, as the overlay numbers them.
int annotationActionOf(const QString &action, qint64 tag)
{
    // Maps a selector to the overlay's command number, or to -1 for a selector that is not an
    // annotation command; validateMenuItem() relies on that to move on to the base class. One menu
    // item serves both locking and unlocking, so its tag decides: 3011 gives unlock, any other tag
    // gives lock.
    if (action == QStringLiteral("flipHorizontal:"))
        return KLOverlayEditingCommands::kFlipHorizontal;
    if (action == QStringLiteral("flipVertical:"))
        return KLOverlayEditingCommands::kFlipVertical;
    if (action == QStringLiteral("frontLayer:"))
        return KLOverlayEditingCommands::kBringToTop;
    if (action == QStringLiteral("lockAnnotation:") || action == QStringLiteral("updateLockState:"))
        return tag == kUnlockTag ? KLOverlayEditingCommands::kUnlock : KLOverlayEditingCommands::kLock;
    return -1;
}

// Each name listed here needs its case in annotationActionOf(), as the constructor passes the
// mapped number on unchecked.
const QString kAnnotationActions[] = { QStringLiteral("flipHorizontal:"), QStringLiteral("flipVertical:"), QStringLiteral("frontLayer:"),
                                       QStringLiteral("lockAnnotation:"), QStringLiteral("updateLockState:") };

} // namespace

// The handlers look up the overlay, timeline and undo manager when they are triggered, because
// none of these exists yet at construction and they change with each session.
KLVideoEditorViewController::KLVideoEditorViewController(platform::Clock &clock) : mClock(clock)
{
    for (const QString &action : kAnnotationActions) {
        declareAction(action, [this, action](QObject *sender) {
            // The tag is read at the moment of the command, since it changes with the item's lock
            // state. Without a sender it counts as 0, which means lock.
            if (KLOverlayEditingCommands *commands = overlayCommands())
                commands->handleAnnotationAction(annotationActionOf(action, sender ? platform::ActionItem::tag(sender) : 0));
        });
    }
    declareAction(QStringLiteral("clearAnnotations:"), [this](QObject *) { handleDocumentContentEditAction(kClearAnnotations); });
    declareAction(QStringLiteral("revertToOriginal:"), [this](QObject *) { handleDocumentContentEditAction(kRevertToOriginal); });
    declareAction(QStringLiteral("undo:"), [this](QObject *) { performUndo(); });
    declareAction(QStringLiteral("redo:"), [this](QObject *) { performRedo(); });
    // The editing commands act on the timeline's selection.
    for (const QString &command : KLTimelineEditing::commands())
        declareAction(command, [this, command](QObject *) {
            if (mTimeline)
                mTimeline->editing().performCommand(command);
        });
}

// In crop mode the overlay's commands undo and redo the crop.
KLOverlayEditingCommands *KLVideoEditorViewController::overlayCommands(bool cropOnly) const
{
    // Null while there is no player or overlay. With cropOnly it is also null outside crop mode,
    // so a non-null result tells the undo and redo methods that a crop is under way.
    KLMovieOverlayerController *overlay = mMoviePlayer ? mMoviePlayer->overlay() : nullptr;
    return overlay && (!cropOnly || overlay->isCropMode()) ? &overlay->commands() : nullptr;
}

bool KLVideoEditorViewController::shouldEnableUndo() const
{
    // During a crop the overlay alone answers. Otherwise the document's undo manager does, unless
    // the media delegate reports a crop mode of its own.
    if (const KLOverlayEditingCommands *crop = overlayCommands(true))
        return crop->shouldEnableUndo();
    return !(mMediaDelegate && mMediaDelegate->isCropeMode()) && mUndoManager && mUndoManager->canUndo();
}

bool KLVideoEditorViewController::shouldEnableRedo() const
{
    if (const KLOverlayEditingCommands *crop = overlayCommands(true))
        return crop->shouldEnableRedo();
    return !(mMediaDelegate && mMediaDelegate->isCropeMode()) && mUndoManager && mUndoManager->canRedo();
}

void KLVideoEditorViewController::performUndo()
{
    // Playback is paused first, even if it then turns out that there is nothing to undo.
    didStartUserInteraction();
    if (KLOverlayEditingCommands *crop = overlayCommands(true))
        crop->performUndo();
    else if (shouldEnableUndo())
        mUndoManager->undo();
    else
        return;
    // The delegate is told after a step was passed on, either to the crop or to the undo manager;
    // the early return above skips it.
    if (mMediaDelegate)
        mMediaDelegate->didPerformUndo();
}

void KLVideoEditorViewController::performRedo()
{
    // Mirrors performUndo(): pause, then the crop's redo or the document's, then the word to the
    // delegate.
    didStartUserInteraction();
    if (KLOverlayEditingCommands *crop = overlayCommands(true))
        crop->performRedo();
    else if (shouldEnableRedo())
        mUndoManager->redo();
    else
        return;
    if (mMediaDelegate)
        mMediaDelegate->didPerformRedo();
}

void KLVideoEditorViewController::willHandleExportAction()
{
    didStartUserInteraction();
}

KLVideoEditorViewController::~KLVideoEditorViewController()
{
    // The explicit close keeps the teardown order that the session's objects need, which the order
    // of the members would not guarantee.
    closeEditSession();
}

void KLVideoEditorViewController::registerIn(KLMainWindowContentFactory &factory)
{
    factory.makeVideoEditor = [] { return std::make_unique<KLVideoEditorViewController>(); };
}

void KLVideoEditorViewController::loadView()
{
    mContainerView = buildVideoEditorView(mPlaceholderImageView, mTimelineArea);
    // The handler returns true only for a key that the player, overlay or timeline claims, so the
    // container can treat the others as unhandled. The claim must be checked first, because
    // handleKeyDownEvent() gives the timeline whatever the other two decline.
    mContainerView->setKeyHandler([this](const platform::Event &event) {
        if (!handlesKeyDownEvent(event))
            return false;
        handleKeyDownEvent(event);
        return true;
    });
    setView(mContainerView);
}

QWidget *KLVideoEditorViewController::editorContainerView()
{
    return view();
}

void KLVideoEditorViewController::addToContainerView(QWidget *view)
{
    // The result is dropped on purpose: the call makes sure the view is loaded, and with it
    // mContainerView, which is used below.
    editorContainerView();
    // A layout the host already has is reused, and its margins are overwritten; only a new one
    // gets its spacing set to 0.
    QLayout *host = view->layout();
    if (!host) {
        host = new QGridLayout(view);
        host->setSpacing(0);
    }
    host->setContentsMargins(int(KLValue::contentLeftMargin()), int(KLValue::contentTopMargin()),
                             int(KLValue::contentRightMargin()), int(KLValue::contentBottomMargin()));
    host->addWidget(mContainerView);
    mContainerView->setSetBottomCornerRadius(true);
    mContainerView->setBackgroundColor(KLValue::contentBackgroundColor());
    mContainerView->show();
}

void KLVideoEditorViewController::showPlaceholderWithStatusImage(const QString &imageName, bool animating)
{
    // Loads the view first, as the placeholder is created along with it. The old content is always
    // removed, so an empty name without animation just hides the placeholder. With animation on,
    // the image name is not used.
    editorContainerView();
    mPlaceholderImageView->removePlaceholder();
    mPlaceholderImageView->hide();
    if (imageName.isEmpty() && !animating)
        return;
    if (animating)
        mPlaceholderImageView->showAnimatingView();
    else
        mPlaceholderImageView->showPlaceholderImage(imageName);
    mPlaceholderImageView->show();
    // The player's view is added to the same grid cell later and would lie on top, so the
    // placeholder is raised each time it is shown.
    mPlaceholderImageView->raise();
}

bool KLVideoEditorViewController::isPlaceholderShown() const
{
    // isHidden() asks whether the placeholder itself was hidden, so the answer holds even while
    // the window is not on screen.
    return mPlaceholderImageView && !mPlaceholderImageView->isHidden();
}

bool KLVideoEditorViewController::canEditDocument() const
{
    // A document counts as editable only once the serialize service reports it as loaded, not
    // merely when it is set.
    const std::shared_ptr<KLDocument> current = document();
    return current
        && KLDocumentSerializeService::sharedService()->documentLoadState(current) == KLDocumentSerializeService::kDocumentLoaded;
}

void KLVideoEditorViewController::prepareForEditing()
{
    // The old session goes first, so nothing of it reacts while the next document loads. The
    // animation shows only if there is still loading to wait for.
    closeEditSession();
    if (!canEditDocument())
        showPlaceholderWithStatusImage({}, true);
}

void KLVideoEditorViewController::startEditing()
{
    // Clears the loading animation when there is no loaded document to edit.
    if (!canEditDocument()) {
        showPlaceholderWithStatusImage({}, false);
        return;
    }
    const std::shared_ptr<KLMovieDocument> movie = std::dynamic_pointer_cast<KLMovieDocument>(document());
    // A document without a size gets one chance to work it out. If the size is still empty, or the
    // document is not a movie, the corrupt-file picture is shown and no session starts.
    if (!movie || movie->documentSize().isEmpty()) {
        if (movie)
            movie->setDocumentDimension();
        if (!movie || movie->documentSize().isEmpty()) {
            showPlaceholderWithStatusImage(kFileCorruptImage, false);
            return;
        }
    }
    // Taken before the player is built, because loadMoviePlayerController() hands it on and
    // objectContainer() uses it later.
    mUndoManager = movie->undoManager();
    const std::shared_ptr<KLMovie> project = movie->getMovie();
    if (project)
        project->setDimension(movie->documentSize());
    // A movie whose player is ready needs no notification, so the session goes straight on.
    if (project && project->playback().isPlayerReady()) {
        didLoadMoviePlayer();
        return;
    }
    // The movie is not ready until its player is.
    showPlaceholderWithStatusImage({}, true);
    if (!project)
        return;
    // The observer is in place before preparePlayer() is called, so a notification posted during
    // that call is not missed. It listens to this project only.
    mReadinessObserver = platform::NotificationCenter::defaultCenter().addObserver(
        kKLMoviePlayerDidBecomeReadyNotification, project.get(), [this](const platform::Notification &notification) {
            // The observer removes itself, so one preparation leads to one load.
            mReadinessObserver = {};
            // Media that are gone leave the rest of the project to show; anything else cannot be played.
            const auto edited = std::dynamic_pointer_cast<KLMovieDocument>(document());
            // The presence of the error key marks a failed preparation. With an asset missing the
            // session continues and the player's view is shown from here; with none missing the
            // failure ends in the corrupt-file picture.
            const bool failed = notification.userInfo.contains(kKLMoviePlayerPreparationError);
            if (failed && !(edited && edited->hasMissingAsset())) {
                showPlaceholderWithStatusImage(kFileCorruptImage, false);
                return;
            }
            didLoadMoviePlayer();
            if (failed)
                didLoadPlayerView();
        });
    project->preparePlayer();
}

void KLVideoEditorViewController::didLoadMoviePlayer()
{
    loadMoviePlayerController();
}

// The player fills the row above the timeline's area, hidden until its
// movie view has its clip players.
void KLVideoEditorViewController::loadMoviePlayerController()
{
    // The delegate and undo manager are set before loadDocument(), so they are in place for
    // whatever the loading calls back.
    mMoviePlayer = std::make_unique<KLMoviePlayerController>(mClock, platform::AudioOutput::shared());
    mMoviePlayer->setDelegate(this);
    mMoviePlayer->setUndoManager(mUndoManager);
    QWidget *content = mMoviePlayer->contentView();
    content->hide();
    static_cast<QGridLayout *>(mContainerView->layout())->addWidget(content, 0, 0);
    mMoviePlayer->loadDocument(std::dynamic_pointer_cast<KLMovieDocument>(document()), KLMoviePlayerController::kMovieDocument,
                               mContainerView);
}

void KLVideoEditorViewController::didLoadPlayerView()
{
    // The player's visibility within the container doubles as the mark that this has already run,
    // so a second call builds no second timeline and shows no second alert. isVisibleTo() also
    // works while the window itself is not shown.
    if (!mMoviePlayer || mMoviePlayer->contentView()->isVisibleTo(mContainerView))
        return;
    // The player is shown before the placeholder goes, then the container takes the focus so that
    // keys reach its handler. The alert comes last, over an editor that is already complete.
    mMoviePlayer->contentView()->show();
    showPlaceholderWithStatusImage({}, false);
    mContainerView->setFocus();
    loadTimeline();
    const auto movie = std::dynamic_pointer_cast<KLMovieDocument>(document());
    if (movie && movie->hasMissingAsset())
        showMissingMediaAlert();
}

// The timeline fills its area under the player, for a movie that lasts.
void KLVideoEditorViewController::loadTimeline()
{
    const std::shared_ptr<KLMovie> movie = mMoviePlayer->movie();
    // No timeline is built for a movie of zero length, and an existing one is kept. Without it the
    // zoom and transition panels stay null as well.
    if (!movie || movie->duration() <= 0 || mTimeline)
        return;
    mTimeline = std::make_unique<KLTimelineViewController>(movie);
    mTimeline->setDelegate(this);
    // Limited to the selection container of this overlay's session, so selections made elsewhere
    // do not reach the timeline.
    if (KLMovieOverlayerController *overlay = mMoviePlayer->overlay(); overlay && overlay->session())
        mOverlaySelectionObserver = platform::NotificationCenter::defaultCenter().addObserver(
            kAnnotationSelectionChangedNotification, overlay->session()->annotationsSelectionContainer().get(),
            [this](const platform::Notification &note) { overlaySelectionDidChange(note); });
    // Remembers the last tool executed by its action id, for shouldExecuteExitToolAction().
    mToolObserver = platform::NotificationCenter::defaultCenter().addObserver(kKLToolDidExecuteNotification, [this](const platform::Notification &note) {
        mExecutedTool = note.userInfo.value(kKLToolActionIdKey).toULongLong();
    });
    // The zoom factor is passed as a function, so each use reads the document's current value;
    // without a movie document it is 1.
    mTimeline->editing().setDocumentZoomFactor([this] {
        const auto movieDocument = std::dynamic_pointer_cast<KLMovieDocument>(document());
        return movieDocument ? movieDocument->zoomFactor() : 1.0;
    });
    // The timeline area outlives a session, so the layout of an earlier one is reused.
    auto *layout = mTimelineArea->layout() ? mTimelineArea->layout() : new QVBoxLayout(mTimelineArea);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mTimeline->view());
    // Activating the layout now gives the timeline its real size before it is filled, instead of
    // at the next pass of the event loop.
    layout->activate();
    mTimeline->reloadTimeline();
    mTimeline->didUpdatePlayerTime(movie->currentTime());
    // The creator and both panels are built on the timeline's editing object, which therefore has
    // to outlive them; closeEditSession() keeps to that.
    mZoomCreator = std::make_unique<KLZoomAnimationCreator>(mTimeline->editing(), movie);
    mZoomPanel = std::make_shared<KLVideoZoomAnimationPropertyHandler>(mTimeline->editing(), *mZoomCreator);
    mTransitionPanel = std::make_shared<KLTransitionViewController>(mTimeline->editing());
    // Posted last, so listeners find the timeline and its panels ready.
    platform::NotificationCenter::defaultCenter().post(kKLVideoEditorDidLoadTimelineNotification, this);
}

void KLVideoEditorViewController::showMissingMediaAlert()
{
    KLAlertRequest alert;
    alert.messageText = videoEditorString(QStringLiteral("Media missing Title"));
    alert.informativeText = videoEditorString(QStringLiteral("Media missing message"));
    alert.defaultButton = videoEditorString(QStringLiteral("OK"));
    KLAlertPresenter::show(alert);
}

void KLVideoEditorViewController::didPlayAtTime(double seconds)
{
    // Called with the player's time in seconds. It may arrive before the timeline exists, hence
    // the tests.
    if (mTimeline)
        mTimeline->didUpdatePlayerTime(seconds);
    // The zoom panel follows the animation under the play head while it shows.
    if (mZoomPanel && mZoomPanel->propertiesView()->isVisible())
        mZoomPanel->didPlayAtTime(seconds);
}

void KLVideoEditorViewController::didStartUserInteraction()
{
    // Pauses running playback before the user changes something. Undo, redo and export come
    // through here too.
    if (mMoviePlayer && mMoviePlayer->isPlaying())
        mMoviePlayer->pause();
}

std::shared_ptr<KLAnnotationSelectionContainerInterface> KLVideoEditorViewController::annotationSelectionContainer() const
{
    KLMovieOverlayerController *overlay = mMoviePlayer ? mMoviePlayer->overlay() : nullptr;
    return overlay ? overlay->session() : nullptr;
}

std::shared_ptr<KLPropertiesHandler> KLVideoEditorViewController::propertyHandlerForTool(qint64 toolId) const
{
    // The zoom and transition panels are given out whichever tool is active, and are null until
    // the timeline is loaded. Any other tool gets a handler only while it is the session's active
    // action.
    if (toolId == kKLZoomAnimationToolAction)
        return mZoomPanel;
    if (toolId == kKLTransitionToolAction)
        return mTransitionPanel;
    KLMovieOverlayerController *overlay = mMoviePlayer ? mMoviePlayer->overlay() : nullptr;
    const std::shared_ptr<KLVideoEditActionsManager> session = overlay ? overlay->session() : nullptr;
    // Negative ids are turned away before the cast, since -1 would become a huge unsigned number.
    if (!session || toolId < 0 || session->activeEditAction() != quint64(toolId))
        return nullptr;
    return session->activeToolPropertyHandler();
}

void KLVideoEditorViewController::didChangeTimelineSelection(const KLTimelineObjectList &objects)
{
    // Works out what changed against the last selection. Going from {A, B} to {B, C} leaves {A}
    // and adds {C}; B is not reported to the overlay again.
    KLTimelineObjectList left;
    for (const std::shared_ptr<KLTimelineObject> &object : std::as_const(mTimelineSelection))
        if (!objects.contains(object))
            left.append(object);
    KLTimelineObjectList added;
    for (const std::shared_ptr<KLTimelineObject> &object : objects)
        if (!mTimelineSelection.contains(object))
            added.append(object);
    // Stored even when the change came from the overlay, so the next comparison starts from the
    // true selection.
    mTimelineSelection = objects;
    if (mHandingOverSelection)
        return;
    // While this is set, the overlay's own selection notification is ignored by
    // overlaySelectionDidChange(); otherwise the two sides would keep answering each other. It is
    // restored on leaving the method, so it also covers the notification below.
    const QScopedValueRollback handingOver(mHandingOverSelection, true);
    if (KLMovieOverlayerController *overlay = mMoviePlayer ? mMoviePlayer->overlay() : nullptr) {
        // What left is deselected before what was added is selected.
        if (!left.isEmpty())
            overlay->didSelectTimelineObjects(left, false);
        if (!added.isEmpty())
            overlay->didSelectTimelineObjects(added, true);
    }
    const bool none = objects.isEmpty();
    // A selection posts action 0 with all the selected objects, not just the new ones. An emptied
    // selection posts action 1 with those that left: {A, B} to {} sends {A, B}.
    platform::NotificationCenter::defaultCenter().post(
        kKLMovieTimeManagerDidUpdatSelectionNotification, this,
        { { kSelectActionType, none ? 1 : 0 }, { kSelectedObjs, QVariant::fromValue(none ? left : objects) } });
}

void KLVideoEditorViewController::overlaySelectionDidChange(const platform::Notification &notification)
{
    KLMovieOverlayerController *overlay = mMoviePlayer ? mMoviePlayer->overlay() : nullptr;
    if (mHandingOverSelection || !overlay || !mTimeline)
        return;
    // Translates the overlay's notification into the timeline's terms: action type and tool id
    // pass through, and the annotations are replaced by their timeline objects. If none is found,
    // the object key is left out altogether.
    QVariantMap handed { { kSelectActionType, notification.userInfo.value(kSelectActionType) },
                         { kToolId, notification.userInfo.value(kToolId) } };
    const KLTimelineObjectList objects
        = overlay->timelineObjectsForOverlayElements(notification.userInfo.value(kSelectedObjs).value<KLAnnotationObjects>());
    if (!objects.isEmpty())
        handed.insert(kSelectedObjs, QVariant::fromValue(objects));
    {
        // The inner block ends the guard before the notification below is posted. Inside it,
        // didChangeTimelineSelection() still records the new selection but does not send it back
        // to the overlay.
        const QScopedValueRollback handingOver(mHandingOverSelection, true);
        mTimeline->didChangeTimelineObjectSelection(handed);
    }
    platform::NotificationCenter::defaultCenter().post(kKLMovieTimeManagerDidUpdatSelectionNotification, notification.sender, handed);
}

bool KLVideoEditorViewController::handlesExportAction()
{
    return mTimeline && mTimeline->markMode().handlesExportAction();
}

void KLVideoEditorViewController::handleExportAction()
{
    // Tests again for itself, so mTimeline is certain to exist below. Playback is paused before
    // mark mode takes the export.
    if (!handlesExportAction())
        return;
    willHandleExportAction();
    mTimeline->markMode().handleExportAction();
}

bool KLVideoEditorViewController::handlesKeyDownEvent(const platform::Event &event)
{
    // Asks the player, the overlay and the timeline in that order. handleKeyDownEvent() must keep
    // the same order, so that the one that claims a key is the one that gets it.
    KLMovieOverlayerController *overlay = mMoviePlayer ? mMoviePlayer->overlay() : nullptr;
    return (mMoviePlayer && mMoviePlayer->handlesKeyDown(event)) || (overlay && overlay->commands().doesHandlesKeyDownEvent(event))
        || (mTimeline && mTimeline->doesHandlesKeyDownEvent(event));
}

void KLVideoEditorViewController::handleKeyDownEvent(const platform::Event &event)
{
    KLMovieOverlayerController *overlay = mMoviePlayer ? mMoviePlayer->overlay() : nullptr;
    if (mMoviePlayer && mMoviePlayer->handlesKeyDown(event))
        mMoviePlayer->keyDown(event);
    else if (overlay && overlay->commands().doesHandlesKeyDownEvent(event))
        overlay->commands().keyDown(event);
    else if (mTimeline)
        mTimeline->keyDown(event);
}

// A movie dropped on the overlay: its clip joins the movie, one step of undo.
void KLVideoEditorViewController::addTimelineObject(const std::shared_ptr<KLTimelineObject> &object)
{
    // The container is created on first use. A null object, or a document that yields no
    // container, leaves the movie unchanged.
    if (KLTimelineObjectContainer *container = objectContainer(); container && object)
        container->addTimelineObject(object);
}

void KLVideoEditorViewController::cancelEditWithError(const platform::Error &)
{
    // The error's details are not shown; the user sees the corrupt-file picture.
    showPlaceholderWithStatusImage(kFileCorruptImage, false);
}

bool KLVideoEditorViewController::shouldExecuteExitToolAction()
{
    return mExecutedTool != KLVideoEditAction::kNoTool;
}

void KLVideoEditorViewController::saveEditing()
{
    closeEditSession();
}

// Every step copes with parts that were never built, so it can run twice or before a session has
// started.
void KLVideoEditorViewController::closeEditSession()
{
    mReadinessObserver = {};
    // The zoom and transition tools work on the timeline's edits: they go first.
    mTransitionPanel.reset();
    mZoomPanel.reset();
    mZoomCreator.reset();
    mOverlaySelectionObserver = {};
    mTimeline.reset();
    mTimelineSelection.clear();
    // Noted before the player is reset, because the memory is handed back at the end only if there
    // was a player.
    const bool playerGoes = mMoviePlayer != nullptr;
    if (mMoviePlayer) {
        // The player's view is taken out of the container before the player is unloaded and
        // destroyed.
        mMoviePlayer->contentView()->setParent(nullptr);
        mMoviePlayer->unload();
        mMoviePlayer.reset();
    }
    // The undo manager came from the document, so dropping the pointer alone would not empty its
    // history. The actions go first, then the object container that was given this manager, then
    // the pointer.
    if (mUndoManager) {
        mUndoManager->removeAllActions();
        mObjectContainer.reset();
        mUndoManager.reset();
    }
    // The movie's decoders, thumbnails and sound freed much on threads of
    // their own, whose heaps keep it: it goes back to the system.
    if (playerGoes)
        platform::ProcessMemory::returnFreedPages();
}

// --- Document-content commands ------------------------------------------------------------------------------

namespace {

std::shared_ptr<KLMovieTimeManager> managerOf(const std::shared_ptr<KLDocument> &document)
{
    // Null as soon as one link is missing: no document, one that is not a movie, or one without a
    // project.
    const auto movie = std::dynamic_pointer_cast<KLMovieDocument>(document);
    const std::shared_ptr<KLMovie> project = movie ? movie->getMovie() : nullptr;
    return project ? project->timeManager() : nullptr;
}

} // namespace

bool KLVideoEditorViewController::shouldEnableDocumentContentEditAction(int code) const
{
    const std::shared_ptr<KLMovieTimeManager> manager = managerOf(document());
    // Both commands need the player as well as the movie, so they stay disabled until the player
    // is built.
    if (!manager || !mMoviePlayer)
        return false;
    switch (code) {
    case kClearAnnotations:
        // Clearing needs at least one time-editable annotation, the same list that
        // clearAllAnnotations() removes; reverting needs an edited movie.
        return !manager->queries().timeEditableAnnotations().isEmpty();
    case kRevertToOriginal:
        return manager->editState().isEdited();
    default:
        return false;
    }
}

void KLVideoEditorViewController::handleDocumentContentEditAction(int code)
{
    if (code == kClearAnnotations)
        clearAllAnnotations();
    else if (code == kRevertToOriginal)
        revertToOriginal();
}

bool KLVideoEditorViewController::validateMenuItem(QAction &item)
{
    // Decides by selector whether an item is enabled. Timeline commands are left to the timeline's
    // own check and are disabled without one. A selector matched by none of the tests goes to the
    // base class.
    const QString action = platform::ActionItem::action(&item);
    if (action == QStringLiteral("clearAnnotations:"))
        return shouldEnableDocumentContentEditAction(kClearAnnotations);
    if (action == QStringLiteral("revertToOriginal:"))
        return shouldEnableDocumentContentEditAction(kRevertToOriginal);
    if (action == QStringLiteral("undo:"))
        return shouldEnableUndo();
    if (action == QStringLiteral("redo:"))
        return shouldEnableRedo();
    if (KLTimelineEditing::commands().contains(action))
        return mTimeline && mTimeline->editing().validateCommand(action);
    // A code below 0 means that this is no annotation command. The tag takes part, so an item
    // reading "Unlock" is tested as unlock.
    if (const int code = annotationActionOf(action, platform::ActionItem::tag(&item)); code >= 0) {
        const KLOverlayEditingCommands *commands = overlayCommands();
        return commands && commands->shouldEnableAnnotationAction(code);
    }
    return KLEditorViewController::validateMenuItem(item);
}

void KLVideoEditorViewController::clearAllAnnotations()
{
    const std::shared_ptr<KLMovieTimeManager> manager = managerOf(document());
    KLTimelineObjectContainer *container = objectContainer();
    if (!manager || !container)
        return;
    // The list is held in a local of its own, so removing objects from the movie does not disturb
    // the loop, which runs from the last annotation to the first. Removal goes through the
    // container because that is where the undo manager is attached.
    const KLMovieAnnotationList annotations = manager->queries().timeEditableAnnotations();
    for (auto annotation = annotations.crbegin(); annotation != annotations.crend(); ++annotation)
        container->removeTimelineObject(*annotation);
}

KLTimelineObjectContainer *KLVideoEditorViewController::objectContainer()
{
    const std::shared_ptr<KLMovieTimeManager> manager = managerOf(document());
    // Created on first use with the movie and undo manager of the moment, then shared by adding
    // and clearing. As the container keeps those two, closeEditSession() drops it along with the
    // undo manager.
    if (!mObjectContainer && manager) {
        mObjectContainer = std::make_unique<KLTimelineObjectContainer>();
        mObjectContainer->setMovie(manager->movie());
        mObjectContainer->setUndoManager(mUndoManager);
    }
    return mObjectContainer.get();
}

void KLVideoEditorViewController::revertToOriginal()
{
    // A stored value other than 0 means that the user chose not to be asked again, so the revert
    // happens at once.
    if (KLUserDefaults::integerForKey(kRevertToOriginalVideo) != 0) {
        performRevertToOriginal();
        return;
    }
    // A question still open is not asked twice.
    if (mRevertQuestion)
        return;
    auto *question = new QMessageBox(QMessageBox::Warning, videoEditorString(QStringLiteral("RevertToOriginalTitle_Video")),
                                     videoEditorString(QStringLiteral("RevertToOriginalTitle_Video")), QMessageBox::NoButton,
                                     mContainerView->window());
    question->setObjectName(QStringLiteral("revertQuestion"));
    question->setInformativeText(videoEditorString(QStringLiteral("RevertToOriginalMsg_Video")));
    question->setTextFormat(Qt::PlainText);
    QPushButton *revert = question->addButton(videoEditorString(QStringLiteral("RevertButton")), QMessageBox::AcceptRole);
    question->addButton(videoEditorString(QStringLiteral("CANCEL")), QMessageBox::RejectRole);
    question->setDefaultButton(revert);
    auto *suppress = new QCheckBox(videoEditorString(QStringLiteral("DoNotAskAgain")), question);
    question->setCheckBox(suppress);
    // Modal to its window and shown with open(), which returns at once; the answer arrives in the
    // finished handler. The box deletes itself on closing.
    question->setWindowModality(Qt::WindowModal);
    question->setAttribute(Qt::WA_DeleteOnClose);
    // Only a revert remembers "do not ask again": a cancelled question changes nothing.
    QObject::connect(question, &QMessageBox::finished, question, [this, question, revert, suppress](int) {
        // With buttons of its own the box's result code says little, so the clicked button is
        // compared. Closing the box in any other way counts as cancelling.
        if (question->clickedButton() != revert)
            return;
        if (suppress->isChecked())
            KLUserDefaults::setInteger(1, kRevertToOriginalVideo);
        performRevertToOriginal();
    });
    // Remembered before the box opens, so a second command meanwhile meets the test above.
    mRevertQuestion = question;
    question->open();
}

void KLVideoEditorViewController::performRevertToOriginal()
{
    const auto movie = std::dynamic_pointer_cast<KLMovieDocument>(document());
    const std::shared_ptr<KLMovie> project = movie ? movie->getMovie() : nullptr;
    if (!project)
        return;
    // The movie is reverted first and the play head then set to 0, so it does not stay at a time
    // that belonged to the edited movie.
    project->revertToOriginal();
    project->setMovieTime(0.0);
}
