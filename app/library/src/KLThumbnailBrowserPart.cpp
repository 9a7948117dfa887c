/*
 * Puts a thumbnail view controller behind the browser interface used by the rest of the
 * application. The constructor connects the controller's signals to the delegate and to the
 * actions that open or create documents; the other methods mostly pass their call on to the
 * controller. The delegate is optional and is checked at each notification.
 */
#include "app/library/KLThumbnailBrowserPart.h"

#include "app/library/KLEditStripFolderOptions.h"
#include "app/library/KLThumbnailCollectionView.h"
#include "app/library/KLThumbnailViewController.h"
#include "app/mainwindow/KLEditLayoutActivateAtcion.h"

#include "app/imageeditor/KLEmptyCanvasAction.h"

#include "shared/library/KLOrganizerHandler.h"

#include <QToolButton>
#include <QWidget>

KLThumbnailBrowserPart::KLThumbnailBrowserPart(KLOrganizerHandler &organizer)
    : mController(std::make_unique<KLThumbnailViewController>(organizer))
{
    // The controller is the context as well as the sender, so these connections end with it, and
    // the part owns the controller.
    QObject::connect(mController.get(), &KLThumbnailViewController::documentOpenRequested, mController.get(),
                     [this](const QString &documentKey) { openDocument(documentKey); });
    QObject::connect(mController.get(), &KLThumbnailViewController::selectionChanged, mController.get(),
                     [this](const QStringList &documentKeys) {
                         if (mDelegate)
                             mDelegate->didChangeDocumentSelection(documentKeys, {});
                     });
    // Builds a slot from a pointer to a delegate method. The slot reads mDelegate when the signal
    // arrives, so a delegate set after construction is still told. The method pointer is captured
    // by value because the slot outlives this helper's call.
    const auto tellDelegate = [this](void (KLBrowserViewControllerDelegate::*call)()) {
        return [this, call] {
            if (mDelegate)
                (mDelegate->*call)();
        };
    };
    QObject::connect(mController.get(), &KLBrowserViewController::undoPerformed, mController.get(),
                     tellDelegate(&KLBrowserViewControllerDelegate::didPerformUndo));
    QObject::connect(mController.get(), &KLBrowserViewController::redoPerformed, mController.get(),
                     tellDelegate(&KLBrowserViewControllerDelegate::didPerformRedo));
    QObject::connect(mController.get(), &KLBrowserViewController::dragWillStart, mController.get(),
                     tellDelegate(&KLBrowserViewControllerDelegate::willStartDragAndDrop));
    // The window is looked up when the request arrives, since the view may not yet be in its final
    // window during construction.
    QObject::connect(mController.get(), &KLThumbnailViewController::createBlankDocumentRequested, mController.get(),
                     [this] { KLEmptyCanvasAction().executeWithCompletionHandler(thumbnailView()->window(), {}); });
}

KLThumbnailBrowserPart::~KLThumbnailBrowserPart() = default;

QWidget *KLThumbnailBrowserPart::thumbnailView()
{
    return mController->view();
}

// Null is accepted and turns the notifications off.
void KLThumbnailBrowserPart::setDelegate(KLBrowserViewControllerDelegate *delegate)
{
    mDelegate = delegate;
}

void KLThumbnailBrowserPart::refresh()
{
    mController->refresh();
}

void KLThumbnailBrowserPart::unload()
{
    mController->unload();
}

// The animation flag goes to the base class only; the controller just learns whether the browser
// is shown.
void KLThumbnailBrowserPart::showBrowser(bool show, bool animated)
{
    KLThumbnailBrowser::showBrowser(show, animated);
    mController->setBrowserShown(show);
}

void KLThumbnailBrowserPart::showPlaceholder(bool show)
{
    mController->showPlaceholder(show);
}

void KLThumbnailBrowserPart::scrollToSelectedDocument()
{
    mController->scrollToSelectedDocument();
}

// Key input belongs to the collection view inside the controller's view, which is why this and
// keyView() return that one and not thumbnailView().
platform::Responder *KLThumbnailBrowserPart::responder()
{
    return mController->collectionView();
}

QWidget *KLThumbnailBrowserPart::keyView()
{
    return mController->collectionView();
}

void KLThumbnailBrowserPart::setHiddenZoomControls(bool hidden)
{
    mController->setHiddenZoomControls(hidden);
}

void KLThumbnailBrowserPart::setEnableEmptyDocumentCreation(bool enable)
{
    mController->setEmptyDocumentCreationEnabled(enable);
}

void KLThumbnailBrowserPart::setEnableActiveDocumentChange(bool enable)
{
    mController->setEnableActiveDocumentChange(enable);
}

// The flag selects a whole placement and not just a scroll bar: true gives the organizer layout,
// false the edit layout.
void KLThumbnailBrowserPart::setVerticalScrollBar(bool show)
{
    mController->setPlacement(show ? KLBrowserLayout::Organizer : KLBrowserLayout::Edit);
}

void KLThumbnailBrowserPart::setFolderOptionsMenu(bool show)
{
    mController->setFolderOptionsMenu(show);
}

// The frame is in window coordinates, and is empty when there is no popup or it is hidden.
// isVisibleTo() asks about the popup relative to its window, so the frame is also available while
// the window itself is not shown.
QRectF KLThumbnailBrowserPart::collectionPopupFrame() const
{
    const QWidget *popup = mController->folderOptions().collectionMenuPopUp();
    if (!popup || !popup->isVisibleTo(popup->window()))
        return {};
    return QRectF(popup->mapTo(popup->window(), QPoint(0, 0)), popup->size());
}

double KLThumbnailBrowserPart::zoomFactor() const
{
    return mController->zoomFactor();
}

void KLThumbnailBrowserPart::setZoomFactor(double factor)
{
    mController->setZoomFactor(factor);
}

// The collection is loaded the same way with or without animation.
void KLThumbnailBrowserPart::loadInputCollection(const QString &collectionKey, bool animated)
{
    static_cast<void>(animated);
    mController->loadInputCollection(collectionKey);
}

QString KLThumbnailBrowserPart::collectionKey() const
{
    return mController->inputCollectionKey();
}

void KLThumbnailBrowserPart::saveDataToUserDefaults()
{
    mController->saveDataToUserDefaults();
}

void KLThumbnailBrowserPart::sortByField(int tag)
{
    mController->sortByField(tag);
}

void KLThumbnailBrowserPart::sortByOrder(int tag)
{
    mController->sortByOrder(tag);
}

// The edit check comes first so that a document which cannot be edited leaves the selection alone.
// The action receives no key, so the document has to be part of the selection before it runs. With
// A, B and C selected, opening B keeps all three, while opening D selects D alone.
void KLThumbnailBrowserPart::openDocument(const QString &documentKey)
{
    if (!KLEditLayoutActivateAtcion::canEditDocument(mController->organizer().documentForKey(documentKey)))
        return;
    if (!mController->selectedDocumentKeys().contains(documentKey))
        mController->selectDocuments({ documentKey });
    KLEditLayoutActivateAtcion().executeWithCompletionHandler({});
}
