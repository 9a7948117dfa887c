/*
 * Pairs a media editor with a matching palette for the current document and forwards requests to
 * whichever of them is loaded. The kind follows mDocument: an image or no document gets the image
 * pair, anything else the video pair. Once the containers are set, willSelectDocument replaces the
 * pair if the kind changes and prepares the editor, then didSelectDocument starts editing or
 * cancels it on an error. The palette's questions come back here and are passed to the editor.
 * Unloading saves the editor's work before letting it go.
 */
#include "app/mainwindow/KLEditModeController.h"

#include "app/mainwindow/KLMainWindowContentFactory.h"
#include "app/mainwindow/KLMainWindowKeys.h"

#include "KLContainerFill.h"
#include "KLFreshLibrary.h"

#include "shared/appservices/KLAppServices.h"
#include "shared/appservices/KLAppStatus.h"
#include "shared/appservices/KLMainLayout.h"
#include "shared/appservices/KLServiceKeys.h"
#include "shared/capturedocuments/KLDocument.h"
#include "shared/capturedocuments/KLDocumentBundleKeys.h"
#include "shared/capturedocuments/KLEngine.h"
#include "shared/defaults/KLToolsPosition.h"
#include "shared/defaults/KLUserDefaults.h"
#include "shared/library/KLOrganizerHandler.h"
#include "shared/ui/KLInterfaceImages.h"
#include "shared/values/KLValue.h"

#include "platform/foundation/NotificationCenter.h"

#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <QVBoxLayout>

KLEditModeController::KLEditModeController(platform::Clock &clock) : mTutorial(clock)
{
}

KLEditModeController::~KLEditModeController()
{
    // Edits are saved and the views detached here, while the members are still alive.
    unloadUI();
}

bool KLEditModeController::isMovie() const
{
    // Any type other than an image takes the video path. No document counts as not a movie, which
    // is why the empty state still loads the image editor.
    return mDocument && mDocument->documentMediaType() != kImageMediaType;
}

KLEditModeController::EditMode KLEditModeController::editMode() const
{
    return isMovie() ? kVideoEditMode : kImageEditMode;
}

// --- Loading and unloading ----------------------------------------------------------------------------------

void KLEditModeController::loadUIIntoView(QWidget *view, int animationMode, std::function<void()> completion)
{
    mContainerView = view;
    // Built before loading, so that loadUIAnimated can hide it if the editor brings a view of its
    // own.
    if (!mDocument)
        buildPlaceholder();
    loadUIAnimated(true, animationMode, std::move(completion));
}

void KLEditModeController::buildPlaceholder()
{
    auto *placeholder = new QWidget;
    placeholder->setObjectName(QStringLiteral("editorPlaceholderView"));
    placeholder->setAutoFillBackground(true);
    QPalette palette = placeholder->palette();
    palette.setColor(QPalette::Window, KLValue::editPlaceholderBackgroundColor());
    placeholder->setPalette(palette);
    // The drag picture is added only for an empty fresh library; otherwise the placeholder is a
    // plain colour.
    if (isEmptyFreshLibrary()) {
        auto *drag = new QLabel(placeholder);
        drag->setObjectName(QStringLiteral("drag"));
        drag->setAlignment(Qt::AlignCenter);
        drag->setPixmap(QPixmap::fromImage(KLInterfaceImages::imageNamed(QStringLiteral("drag")).bitmap(1.0)));
        auto *layout = new QVBoxLayout(placeholder);
        layout->addWidget(drag, 0, Qt::AlignCenter);
    }
    mEditorPlaceholderView = placeholder;
    fillContainer(placeholder, mContainerView);
}

void KLEditModeController::loadUIAnimated(bool animated, int animationMode, std::function<void()> completion)
{
    const KLMainWindowContentFactory &factory = KLMainWindowContentFactory::shared();
    // The choice is read from mDocument, so that must be up to date before this runs.
    mMediaEditorUIController = isMovie() ? factory.videoEditor() : factory.imageEditor();
    mMediaEditorUIController->setDelegate(this);
    // An editor without a container view leaves the placeholder showing, so the container does not
    // go blank.
    if (mEditorPlaceholderView && mMediaEditorUIController->editorContainerView())
        mEditorPlaceholderView->hide();
    mMediaEditorUIController->addToContainerView(mContainerView);
    loadPalletteUI(animated, animationMode, std::move(completion));
    mTutorial.request(KLMainLayout::kEditLayout, false);
}

void KLEditModeController::loadPalletteUI(bool animated, int animationMode, std::function<void()> completion)
{
    const KLMainWindowContentFactory &factory = KLMainWindowContentFactory::shared();
    mEditOptionsUIController = isMovie() ? factory.videoPalette(mDocument, this) : factory.imagePalette(mDocument, this);
    // A stored 0 means the palette sits on the left; any other value means it does not.
    const bool left = KLUserDefaults::integerForKey(kToolPosition) == 0;
    mEditOptionsUIController->addToContainerView(
        mPalletteContainerView, animationMode, animated,
        [completion = std::move(completion)] {
            if (completion)
                completion();
        },
        left);
}

void KLEditModeController::unload()
{
    unloadUI();
}

// Each part is checked for, so this also works when only some of them are loaded.
void KLEditModeController::unloadUI()
{
    mTutorial.cancel();
    if (mEditorPlaceholderView) {
        removeFromContainer(mEditorPlaceholderView);
        delete mEditorPlaceholderView.data();
    }
    // The palette goes first, while the editor that answers its delegate calls is still loaded.
    if (mEditOptionsUIController)
        removeFromContainer(mEditOptionsUIController->getPalleteView());
    mEditOptionsUIController.reset();
    if (mMediaEditorUIController) {
        // Saved while the view is still in its container; after the reset below there would be no
        // editor left to ask.
        mMediaEditorUIController->saveEditing();
        removeFromContainer(mMediaEditorUIController->editorContainerView());
    }
    mMediaEditorUIController.reset();
}

void KLEditModeController::hideEditUI()
{
    // Movies keep their key view. An image editor's stays hidden until willSelectDocument shows it
    // again.
    if (isMovie() || !mMediaEditorUIController)
        return;
    if (QWidget *key = mMediaEditorUIController->keyView())
        key->hide();
}

void KLEditModeController::addPalletteViewToContainerView(QWidget *view, bool animated,
                                                          std::function<void()> completion, bool toolPositionLeft)
{
    // Places the existing palette in another container rather than making a new one; without a
    // palette the completion is not called.
    if (mEditOptionsUIController)
        mEditOptionsUIController->addToContainerView(view, 0, animated, std::move(completion), toolPositionLeft);
}

void KLEditModeController::refreshView()
{
    // Only a video palette is refreshed; for an image, or with no document, the call does nothing.
    if (isMovie() && mEditOptionsUIController)
        mEditOptionsUIController->refreshMediaView();
}

QWidget *KLEditModeController::palletteView() const
{
    return mEditOptionsUIController ? mEditOptionsUIController->getPalleteView() : nullptr;
}

// --- Selecting a document -------------------------------------------------------------------------------------

void KLEditModeController::willChangeActiveDocument()
{
    // Edits are saved now because willSelectDocument may hand this same editor another document.
    if (mMediaEditorUIController)
        mMediaEditorUIController->saveEditing();
    if (mEditOptionsUIController)
        mEditOptionsUIController->willChangeDocument();
}

void KLEditModeController::willSelectDocument(const Document &document)
{
    // Another kind of document, or the first after the empty state, takes a fresh editor.
    if (document && (!mDocument || document->documentMediaType() != mDocument->documentMediaType()))
        unloadUI();
    // Set after unloadUI, so the old editor saves while mDocument is still the old document, and
    // before loadUIAnimated, which picks the kind from it. Going from an image to a movie unloads
    // the image pair and builds the video pair; going from image to image keeps both and only
    // swaps the document. A null document keeps a loaded editor, yet the next real one takes a
    // fresh pair.
    mDocument = document;
    if (!mMediaEditorUIController)
        loadUIAnimated(false, 0, {});
    mMediaEditorUIController->setDocument(document);
    // Undoes hideEditUI, which may have hidden this view.
    if (QWidget *key = mMediaEditorUIController->keyView())
        key->show();
    mMediaEditorUIController->prepareForEditing();
}

void KLEditModeController::didSelectDocument(const Document &document, const platform::Error &error)
{
    if (!mMediaEditorUIController)
        return;
    // After an error the palette is not told of the document, no notification is posted and the
    // focus stays where it was.
    if (!error.isNull()) {
        mMediaEditorUIController->cancelEditWithError(error);
        return;
    }
    mMediaEditorUIController->startEditing();
    if (mEditOptionsUIController)
        mEditOptionsUIController->didChangeDocument(document);
    platform::NotificationCenter::defaultCenter().post(kSaveNotification, this);

    // For a movie the focus goes to the editor's key view. For other documents, or when that view
    // is missing, it goes to the thumbnail browser, and with neither it is left alone.
    const KLEngine::Document active = KLEngine::sharedEngine().activeDocument();
    QWidget *focus = nullptr;
    if (active && active->documentMediaType() == kMovieMediaType)
        focus = mMediaEditorUIController->keyView();
    if (!focus && mThumbnailViewController)
        focus = mThumbnailViewController->keyView();
    if (focus)
        focus->setFocus(Qt::OtherFocusReason);
}

void KLEditModeController::concludePendingEditing()
{
    if (mMediaEditorUIController)
        mMediaEditorUIController->concludePendingEditing();
}

// --- Answers ----------------------------------------------------------------------------------------------------

platform::Responder *KLEditModeController::firstResponder()
{
    // The thumbnail browser answers while the focus is inside it; otherwise the editor does.
    if (mThumbnailViewController && mThumbnailViewController->isFirstResponder())
        return mThumbnailViewController->responder();
    return mMediaEditorUIController ? mMediaEditorUIController->firstResponder() : nullptr;
}

bool KLEditModeController::supportsZoom() const
{
    return !isMovie();
}

platform::Responder *KLEditModeController::responderForAction(quint64 action)
{
    // Goes straight to the editor even when the thumbnail browser has the focus, unlike
    // firstResponder.
    return mMediaEditorUIController ? mMediaEditorUIController->responderForAction(action) : nullptr;
}

platform::Responder *KLEditModeController::responderForDocumentContentEditAction(quint64 action)
{
    return mMediaEditorUIController ? mMediaEditorUIController->responderForDocumentContentEditAction(action) : nullptr;
}

platform::Responder *KLEditModeController::responderForDocumentPropertyUpdateAction(quint64 action)
{
    return mMediaEditorUIController ? mMediaEditorUIController->responderForDocumentPropertyUpdateAction(action)
                                    : nullptr;
}

QWidget *KLEditModeController::keyView()
{
    return mMediaEditorUIController ? mMediaEditorUIController->keyView() : nullptr;
}

void KLEditModeController::setDisabledImage()
{
    if (mMediaEditorUIController)
        mMediaEditorUIController->setDisabledImage();
    if (mEditOptionsUIController)
        mEditOptionsUIController->setDisabledImage();
}

void KLEditModeController::setEnabledImage()
{
    if (mMediaEditorUIController)
        mMediaEditorUIController->setEnabledImage();
    if (mEditOptionsUIController)
        mEditOptionsUIController->setEnabledImage();
}

bool KLEditModeController::supportsSelectTool() const
{
    if (isMovie())
        return false;
    // A missing palette, or an active palette type other than 0, rules the tool out.
    return mEditOptionsUIController && mEditOptionsUIController->activePalletteType() == 0;
}

bool KLEditModeController::isEffectDirty() const
{
    return mEditOptionsUIController && mEditOptionsUIController->isEffectDirty();
}

bool KLEditModeController::isCropeMode() const
{
    return mEditOptionsUIController && mEditOptionsUIController->isCropMode();
}

KLMediaEditor *KLEditModeController::imageEditorViewController() const
{
    // While an editor is loaded, exactly one of this and videoEditActionHandler is non-null, since
    // editMode has just two results. The pointer carries no ownership, so callers should not hold
    // it across an unload.
    return editMode() == kImageEditMode ? mMediaEditorUIController.get() : nullptr;
}

KLMediaEditor *KLEditModeController::videoEditActionHandler() const
{
    return editMode() == kVideoEditMode ? mMediaEditorUIController.get() : nullptr;
}

bool KLEditModeController::handlesExportAction()
{
    // Only a loaded video editor can claim the export; an image answers false whatever its editor
    // would say.
    return isMovie() && mMediaEditorUIController && mMediaEditorUIController->handlesExportAction();
}

void KLEditModeController::handleExportAction()
{
    if (!isMovie() || !mMediaEditorUIController)
        return;
    // Pending edits are concluded first, so that the export starts from the finished state.
    concludePendingEditing();
    mMediaEditorUIController->handleExportAction();
}

void KLEditModeController::willHandleExportAction()
{
    if (mMediaEditorUIController)
        mMediaEditorUIController->willHandleExportAction();
}

void KLEditModeController::didPerformUndo()
{
    // An undo can change values that the palette shows, so it is told to update them; a redo does
    // the same.
    if (mEditOptionsUIController)
        mEditOptionsUIController->updateProperties();
}

void KLEditModeController::didPerformRedo()
{
    if (mEditOptionsUIController)
        mEditOptionsUIController->updateProperties();
}

void KLEditModeController::didChangePalletteSelection(int page)
{
    static_cast<void>(page);
    if (!mMediaEditorUIController)
        return;
    // Using the palette can take the focus away, so it is handed back to the editor before the
    // property bar is validated.
    if (QWidget *key = mMediaEditorUIController->keyView())
        key->setFocus(Qt::OtherFocusReason);
    mMediaEditorUIController->validatePropertyBar();
}

// The palette's questions go to the editor shown.
KLPalletteUIControllerDelegate *KLEditModeController::editorPalletteDelegate() const
{
    // Null when no editor is loaded. The three lookups below test for that and then return null
    // themselves, so their callers must expect it.
    return mMediaEditorUIController ? mMediaEditorUIController->palletteDelegate() : nullptr;
}

std::shared_ptr<KLAnnotationSelectionContainerInterface> KLEditModeController::annotationSelectionContainer() const
{
    KLPalletteUIControllerDelegate *editor = editorPalletteDelegate();
    return editor ? editor->annotationSelectionContainer() : nullptr;
}

std::shared_ptr<KLPropertiesHandler> KLEditModeController::propertyHandlerForTool(qint64 toolId) const
{
    KLPalletteUIControllerDelegate *editor = editorPalletteDelegate();
    return editor ? editor->propertyHandlerForTool(toolId) : nullptr;
}

KLTimelineViewController *KLEditModeController::timelineViewController() const
{
    KLPalletteUIControllerDelegate *editor = editorPalletteDelegate();
    return editor ? editor->timelineViewController() : nullptr;
}

void KLEditModeController::didChangePalletteToolSelection(qint64 toolId)
{
    static_cast<void>(toolId);
    // The tool id is not passed on; the editor is only told to validate its property bar, as for
    // an effect.
    if (mMediaEditorUIController)
        mMediaEditorUIController->validatePropertyBar();
}

void KLEditModeController::didChangePalletteEffectSelection(qint64 effectId)
{
    static_cast<void>(effectId);
    if (mMediaEditorUIController)
        mMediaEditorUIController->validatePropertyBar();
}
