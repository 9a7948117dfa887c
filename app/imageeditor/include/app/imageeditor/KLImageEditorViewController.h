#pragma once

#include "app/imageeditor/KLImageEditorSessionCommands.h"

#include "app/inspectors/KLPalletteUIControllerDelegate.h"

#include <QRectF>
#include <QString>
#include <QStringList>

#include <functional>

#include <memory>
#include <vector>

class KLAnnotationToolSessionManager;
class KLCanvasColorChangeAction;
class KLDocumentImageAddTask;
class KLEditPlaceholderView;
class KLEditorView;
class KLImageDocument;
class KLImageEditActionsManager;
class KLImageEditorCommands;
class KLResizeCanvasAction;
class KLResizeDocumentAction;
class QAction;
class KLZoomEnumerator;
class QLabel;
class QMenu;
class QScrollArea;
class QSlider;
class QToolButton;

namespace platform {
class ObserverToken;
}

// With kKLDocumentUpdateSizeNotification (shared/capturedocuments/KLDocument.h): how the size changed.
inline const QString kKLDocumentUpdateSizeMethodKey = QStringLiteral("KLDocumentUpdateSizeMethodKey");

// The image editor the edit-mode container hosts for image documents: the
// editor view in a scroll view above a property bar with the zoom slider.
// It runs the edit session (KLImageEditActionsManager) from startEditing()
// to saveEditing(), zooms between 12 and 800 percent (100 = one image pixel
// per device pixel; a new document opens at fit, never above 100), follows
// the scroll view's size, stores the zoom and the scroll position in the
// document, and answers the main window's commands through the session.
//
// Host: construct, setDelegate(), addToContainerView(host); then per
// document setDocument(), prepareForEditing(), startEditing() (or
// cancelEditWithError()), and saveEditing() before the next one.
// Posts "kZoomValuesDidChange" (object: the document; "kZoomFactorKey": the
// zoom in percent, single precision); follows "KLToolDidExecuteNotification"
// ("KLToolActionIdKey") for the palette's tool picks. The clipboard,
// selection and history commands are the part KLImageEditorSessionCommands.
class KLImageEditorViewController : public KLImageEditorSessionCommands, public KLPalletteUIControllerDelegate
{
public:
    KLImageEditorViewController();
    ~KLImageEditorViewController() override;

    std::shared_ptr<KLImageDocument> imageDocument() const;
    KLEditorView *editorView();
    // The session while a document is edited, else none.
    std::shared_ptr<KLImageEditActionsManager> session() const override { return mEditActionsSessionManager; }

    // --- Lifecycle ---------------------------------------------------------------------------------
    void addToContainerView(QWidget *host) override;
    void prepareForEditing() override;
    void startEditing() override;
    void cancelEditWithError(const platform::Error &error) override;
    void concludePendingEditing() override;
    void saveEditing() override;
    bool canEditDocument() const;
    // Whether the loading animation or the unreadable-document picture
    // stands in place of the document.
    bool isPlaceholderShown() const;
    KLEditPlaceholderView *placeholderView() const { return mLoadingImageView; }

    // --- Zoom --------------------------------------------------------------------------------------
    double imageScaleFactor() const;
    double zoomToFitRatio() const;
    int zoomState() const { return mZoomState; }
    void setZoomRatio(double zoom);
    void zoomIn();
    void zoomOut();
    bool isZoomInEnabled() const;
    bool isZoomOutEnabled() const;
    void actualSize();
    void zoomToFit();
    void stepZoomIn();
    void stepZoomOut();
    // The pinch: clamped, then applied.
    void changeZoomTo(double zoom);
    // The slider's value: snaps to fit near it.
    void zoomRatio(int sliderValue);
    // The scroll view's size changed: a fitted image stays fitted.
    void frameDidChange();

    // --- In-place text box ----------------------------------------------------------------------------
    // The editor view's box (KLEditorView::getTextBoxWithRect()) is shown.
    bool textBoxIsVisible() const override;

    // --- Commands ----------------------------------------------------------------------------------------
    // The numbered commands on the current session and document.
    KLImageEditorCommands commands() const;
    // Property-bar buttons by tag: 3004 forward, 3005 back, 3010 lock or
    // 3011 unlock, 3015 flip horizontally, 3016 flip vertically, 3050 redo,
    // 3051 undo; none for another tag.
    QToolButton *propertyBarButton(int tag) const;
    // The context menu for the selection: one annotation (not counting the
    // canvas), several, or none (the workbench menu, while a document is
    // edited); its items validated.
    QMenu *menuForEvent();
    void validatePropertyBar() override;
    // The palette's questions, answered by the session (none while no document is edited).
    std::shared_ptr<KLAnnotationSelectionContainerInterface> annotationSelectionContainer() const override;
    std::shared_ptr<KLPropertiesHandler> propertyHandlerForTool(qint64 toolId) const override;

    // --- Document property commands ------------------------------------------------------------
    // 0 resize the image, 1 resize the canvas (each in its sheet), 2 fit the
    // canvas to the annotations, 3 canvas colour (one colour panel at a
    // time); another number does nothing. In-place text is committed first.
    enum DocumentPropertyUpdateAction : int { kResizeImage = 0,
                                              kResizeCanvas = 1,
                                              kResizeCanvasToFit = 2,
                                              kCanvasColor = 3 };
    void handleDocumentPropertyUpdareAction(int type);
    // The canvas-selection tool of the session: the canvas takes its knobs.
    static constexpr quint64 kCanvasSelectionTool = 3007;
    void selectCanvas();
    // The commands still running (their sheet or panel open); none otherwise.
    KLResizeDocumentAction *resizeDocumentAction() const { return mResizeDocumentAction.get(); }
    KLResizeCanvasAction *resizeCanvasAction() const { return mResizeCanvasAction.get(); }
    KLCanvasColorChangeAction *canvasColorAction() const { return mCanvasColorAction.get(); }
    // The chain's menu items: the editor's own enabling rules.
    bool validateMenuItem(QAction &item) override;

protected:
    void loadView() override;

private:
    class SessionOwner;

    double backingScaleFactor() const;
    QSizeF scrollViewSize() const;
    QSizeF canvasSize() const;
    void setImageScaleFactor(double zoom);
    void resetEditorViewConstraints();
    void showContentImage();
    // The placeholder with the animation or the named picture; neither
    // (an empty name, not animating) takes it away.
    void showStatusImage(const QString &imageName, bool animating);
    // A document without a canvas to show is not edited.
    static bool hasReadablePicture(const KLImageDocument &document);
    void updateScrollPointRatioOfActiveDocument();
    void loadScrollPointFromActiveDocument();
    void didTriggerImageEditTool(quint64 actionId);
    // Dropped picture files become image annotations at the drop point.
    void didTriggerDragAndDropOfImages(const QStringList &paths, const QPointF &location);
    void documentSizeDidUpdate(bool fit);
    void clearSelection();
    // The actions menu items and buttons send along the responder chain.
    void declareResponderActions();
    // The send-to submenu (filled as it opens) and the share submenu.
    void addSendToAndShareMenus(QMenu &menu);
    void validateSendToAndShareMenus(QMenu &menu) const;
    void handleDocumentContentEditAction(int type);
    // Commits text and clears the selection before the size sheet.
    void resizeImage();
    // Nothing while text is typed, unless the colour panel is open.
    void changeCanvasColor();
    void afterCommandCompletes(std::function<void()> step);
    static bool isLockEnabled(const KLImageEditorCommands &numbered);
    void observeNotifications();
    void loadPropertyBarButtons(class QHBoxLayout &bar);
    void propertyBarButtonClicked(QToolButton &button);
    void loadContextMenus();
    QMenu *annotationMenu(bool single);
    void validateContextMenu(QMenu &menu);

    std::unique_ptr<KLZoomEnumerator> mZoomEnumerator;
    std::shared_ptr<KLImageEditActionsManager> mEditActionsSessionManager;
    std::shared_ptr<SessionOwner> mSessionOwner;
    std::shared_ptr<KLDocumentImageAddTask> mDocumentImageAddTask;
    std::unique_ptr<KLResizeDocumentAction> mResizeDocumentAction;
    std::unique_ptr<KLResizeCanvasAction> mResizeCanvasAction;
    std::unique_ptr<KLCanvasColorChangeAction> mCanvasColorAction;
    int mZoomState = 3;
    QWidget *mContentView = nullptr;
    KLEditPlaceholderView *mLoadingImageView = nullptr;
    QScrollArea *mScrollView = nullptr;
    KLEditorView *mEditorView = nullptr;
    QWidget *mPropertybar = nullptr;
    QSlider *mZoomSlidebar = nullptr;
    QLabel *mZoomValuelbl = nullptr;
    QToolButton *mZoomOutButton = nullptr;
    std::vector<QToolButton *> mPropertyBarButtons;
    QMenu *mSingleAnnotationCM = nullptr;
    QMenu *mMultipleAnnotationCM = nullptr;
    QMenu *mWorkbenchCM = nullptr;
    std::vector<platform::ObserverToken> mObservers;
    bool mApplyingZoom = false;
};
