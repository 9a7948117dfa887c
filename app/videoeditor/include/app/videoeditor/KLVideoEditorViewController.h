#pragma once

#include "app/imageeditor/KLEditPlaceholderView.h"
#include "app/imageeditor/KLEditorViewController.h"
#include "app/inspectors/KLPalletteUIControllerDelegate.h"

#include "app/mainwindow/KLMediaEditor.h"
#include "app/videoeditor/KLMoviePlayerController.h"

#include "app/timeline/KLTimelineViewController.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/NotificationCenter.h"

#include <QPointer>
#include <QString>
#include <memory>

class KLMovieDocument;
class KLOverlayEditingCommands;
class KLTimelineObjectContainer;
class KLVideoEditorContainerView;
class KLTransitionViewController;
class KLVideoZoomAnimationPropertyHandler;
class KLZoomAnimationCreator;
class KLUndoManager;
struct KLMainWindowContentFactory;

// The editor the edit-mode container loads when the active document is a
// movie document. Its view ("KLVideoEditorView") is a bordered container,
// placed in the host's view inside the content margins, with the
// placeholder centred in it: the loading animation while the movie is not
// ready, "fileCorrupt" when the document cannot be edited. Starting to edit
// a document checks it first: one that did not load shows nothing; one
// without a size has its dimension measured again from its recording, and
// one that still has none is corrupt; the document's undo manager becomes
// the editor's until the session closes. Then it waits for the movie's
// player ("KLMoviePlayerDidBecomeReadyNotification"; "fileCorrupt" when it
// cannot be prepared) and makes the player controller, which plays the
// movie above the timeline's area; once the player has its clip players the
// placeholder goes, and a project whose media are missing says so.
//
// Keys go from the editor's view to the player (Space, Ctrl+Left,
// Ctrl+Right), else to the overlay and the timeline once they are there.
//
// It is the edit-mode container's content itself (a KLMediaEditor), the
// main window's video editor once registered (registerIn()), which makes the
// edit layout open movie documents. Main thread only.
class KLVideoEditorViewController : public KLEditorViewController,
                                    public KLMediaEditor,
                                    private KLMoviePlayerControllerDelegate,
                                    private KLTimelineViewControllerDelegate,
                                    private KLPalletteUIControllerDelegate
{
public:
    inline static const QString kFileCorruptImage = QStringLiteral("fileCorrupt");

    // The player's clock: the steady one in the program.
    explicit KLVideoEditorViewController(platform::Clock &clock = platform::Clock::steady());
    ~KLVideoEditorViewController() override;

    // Makes this editor the factory's video editor.
    static void registerIn(KLMainWindowContentFactory &factory);

    QWidget *editorContainerView() override;
    QWidget *keyView() override { return editorContainerView(); }
    void setDocument(const std::shared_ptr<KLDocument> &document) override { KLEditorViewController::setDocument(document); }
    KLEditPlaceholderView *placeholderImageView() const { return mPlaceholderImageView; }
    std::shared_ptr<KLUndoManager> undoManager() const { return mUndoManager; }
    KLMoviePlayerController *moviePlayer() const { return mMoviePlayer.get(); }
    // Under the player once it has loaded a movie that lasts.
    KLTimelineViewController *timelineViewController() const override { return mTimeline.get(); }

    // Places the container in the view's bounds less the content margins, which it keeps.
    void addToContainerView(QWidget *view) override;
    // The last document's player goes; one still loading shows the animation.
    void prepareForEditing() override;
    void startEditing() override;
    void cancelEditWithError(const platform::Error &error) override;
    // Ends the editing session: the undo manager is emptied and let go.
    void saveEditing() override;

    // The placeholder is removed first; then, with a name or animating, it
    // shows the animation (which wins over a name) or the named picture.
    void showPlaceholderWithStatusImage(const QString &imageName, bool animating);
    bool isPlaceholderShown() const;

    // --- Document-content commands: 0 clear annotations, 1 revert to original (2 flatten: never here)
    enum DocumentContentAction { kClearAnnotations = 0,
                                 kRevertToOriginal = 1,
                                 kFlatten = 2 };
    KLVideoEditorViewController *firstResponder() override { return this; }
    void setDelegate(KLMediaEditorDelegate *delegate) override { mMediaDelegate = delegate; }
    // Undo and redo pause playing and go to the document's undo manager
    // (not in crop mode, whose edits are the overlay's); the container hears of each.
    bool shouldEnableUndo() const override;
    bool shouldEnableRedo() const override;
    void performUndo();
    void performRedo();
    // The overlay's commands (flip, lock, bring to top); with cropOnly, only in crop mode.
    KLOverlayEditingCommands *overlayCommands(bool cropOnly = false) const;
    // An export starts: playing pauses.
    void willHandleExportAction() override;
    // A range marked on the timeline for a cut is what the export command exports.
    bool handlesExportAction() override;
    void handleExportAction() override;
    platform::Responder *responderForDocumentContentEditAction(quint64) override { return this; }
    bool shouldEnableDocumentContentEditAction(int code) const;
    void handleDocumentContentEditAction(int code);
    bool validateMenuItem(QAction &item) override;
    // Each annotation removed by itself, one step of undo each, the last first.
    void clearAllAnnotations();
    // Asks first, unless "RevertToOriginalForVideo" says not to; the answer
    // is remembered only when the user reverts. The question, while it is up.
    void revertToOriginal();
    void performRevertToOriginal();
    QWidget *revertQuestion() const { return mRevertQuestion; }

    // The palette's questions: the overlay's selection and the panel of its active tool.
    KLPalletteUIControllerDelegate *palletteDelegate() override { return this; }
    std::shared_ptr<KLAnnotationSelectionContainerInterface> annotationSelectionContainer() const override;
    std::shared_ptr<KLPropertiesHandler> propertyHandlerForTool(qint64 toolId) const override;

    // Keys: the player's own, else the overlay's, else the timeline's.
    bool handlesKeyDownEvent(const platform::Event &event) override;
    void handleKeyDownEvent(const platform::Event &event) override;

protected:
    void loadView() override;

private:
    bool canEditDocument() const;
    void closeEditSession();
    void didLoadMoviePlayer();
    void loadMoviePlayerController();
    void showMissingMediaAlert();
    void loadTimeline();
    // The undoable edits of the movie, made on first use.
    KLTimelineObjectContainer *objectContainer();

    // KLMoviePlayerControllerDelegate
    void didPlayAtTime(double seconds) override;
    void didStartUserInteraction() override;
    void didLoadPlayerView() override;
    void addTimelineObject(const std::shared_ptr<KLTimelineObject> &object) override;

    // KLTimelineViewControllerDelegate: the overlay selects the annotations
    // the timeline selects, and the palette hears of it.
    void didChangeTimelineSelection(const KLTimelineObjectList &objects) override;
    // The other way: the timeline selects the objects of the annotations the
    // overlay selects, and the palette hears of it. The side that is handed a
    // change does not hand its own answering change back.
    void overlaySelectionDidChange(const platform::Notification &notification);
    // A tool the engine ran last (the palette's, or an annotation tool) is still on.
    bool shouldExecuteExitToolAction() override;

    platform::Clock &mClock;
    KLMediaEditorDelegate *mMediaDelegate = nullptr;
    QPointer<KLVideoEditorContainerView> mContainerView;
    QPointer<KLEditPlaceholderView> mPlaceholderImageView;
    QPointer<QWidget> mTimelineArea;
    std::shared_ptr<KLUndoManager> mUndoManager;
    std::unique_ptr<KLMoviePlayerController> mMoviePlayer;
    std::unique_ptr<KLTimelineViewController> mTimeline;
    platform::ObserverToken mReadinessObserver;
    platform::ObserverToken mToolObserver;
    quint64 mExecutedTool = 3006; // no tool
    QPointer<QWidget> mRevertQuestion;
    // The undoable edits of this session's movie; its undo actions go with it.
    std::unique_ptr<KLTimelineObjectContainer> mObjectContainer;
    KLTimelineObjectList mTimelineSelection;
    platform::ObserverToken mOverlaySelectionObserver;
    // A selection change is being handed from one side to the other.
    bool mHandingOverSelection = false;
    // The zoom-animation and transition tools, over the timeline's edits once the timeline is there.
    std::unique_ptr<KLZoomAnimationCreator> mZoomCreator;
    std::shared_ptr<KLVideoZoomAnimationPropertyHandler> mZoomPanel;
    std::shared_ptr<KLTransitionViewController> mTransitionPanel;
};
