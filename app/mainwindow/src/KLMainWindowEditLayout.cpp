// The edit layout: the editor in the working area, its palette in the tool
// side bar and the browser shrunk to the capture tray; the View menu's
// commands that arrange it.
#include "app/mainwindow/KLMainWindowController.h"

#include "app/mainwindow/KLEditModeController.h"
#include "app/mainwindow/KLMainWindowAreas.h"
#include "app/mainwindow/KLMainWindowContentFactory.h"
#include "app/mainwindow/KLMainWindowKeys.h"

#include "KLContainerFill.h"

#include "shared/capturedocuments/KLDocument.h"
#include "shared/capturedocuments/KLDocumentActiveAction.h"
#include "shared/capturedocuments/KLDocumentBundleKeys.h"
#include "shared/capturedocuments/KLEngine.h"
#include "shared/library/KLOrganizerHandler.h"

#include "platform/foundation/NotificationCenter.h"

namespace {

constexpr int kEditLayoutChangeDelay = 300;

bool activeDocumentIsMovie()
{
    const KLEngine::Document document = KLEngine::sharedEngine().activeDocument();
    return document && document->documentMediaType() == kMovieMediaType;
}

} // namespace

void KLMainWindowController::switchToEditLayout(const QVariantMap &info, std::function<void()> completion)
{
    static_cast<void>(info);
    using Areas = KLMainWindowAreas;
    if (mMainWindowLayout == kOrganizerLayout && mThumbnailViewController)
        mCachedZoomFactor = mThumbnailViewController->zoomFactor();
    if (mThumbnailViewController) {
        mThumbnailViewController->showPlaceholder(false);
        mThumbnailViewController->unload();
    }
    exitWebCaptureMode();
    exitExternalDeviceSessionMode();
    mLayoutSwitchAnimationInProgress = true;
    preparePlaceholderViewsForLayout(kEditLayout);

    // The working area keeps its height while the thumbnail area shrinks.
    const double containerHeight = mAreas->containerView()->height();
    mAreas->removeConstraint(Areas::ContentBottomSpace);
    mAreas->setConstant(Areas::ContentHeight, containerHeight - kCaptureTrayHeight);
    const double thumbnailHeight = mAreas->thumbnailFrame().height();
    mAreas->removeConstraint(Areas::ThumbnailTop);
    if (!mAreas->hasConstraint(Areas::ThumbnailHeight))
        mAreas->setConstant(Areas::ThumbnailHeight, thumbnailHeight);

    const bool fromWebCapture = mMainWindowLayout == kWebCaptureLayout;
    mMainWindowLayout = kEditLayout;
    if (mPalletteViewHidden)
        togglePalletteViewDisplay();

    mEditModeController = std::make_unique<KLEditModeController>(mClock);
    const bool browserExisted = mThumbnailViewController != nullptr;
    if (!mThumbnailViewController) {
        mThumbnailViewController = KLMainWindowContentFactory::shared().thumbnailBrowser();
        mThumbnailViewController->setDelegate(this);
        mThumbnailViewController->addToContainerView(mAreas->thumbnailPlaceHolderView());
    }
    mEditModeController->setThumbnailViewController(mThumbnailViewController.get());
    mEditModeController->setPalletteContainerView(toolSideBar());
    mEditModeController->setDocument(KLEngine::sharedEngine().activeDocument());

    mThumbnailViewController->setEnableEmptyDocumentCreation(true);
    mThumbnailViewController->setEnableActiveDocumentChange(true);
    mThumbnailViewController->setVerticalScrollBar(false);
    mThumbnailViewController->setFolderOptionsMenu(true);
    mThumbnailViewController->setHiddenZoomControls(true);
    setImageForToggleButton(mThumbnailViewHidden);
    if (thumbnailHeight > 0)
        mThumbnailViewController->setZoomFactor(kCaptureTrayHeight / thumbnailHeight);

    auto finish = [this, completion = std::move(completion)] { finishEditLayoutSwitch(completion); };
    setEnabledToolbar(false);
    mEditModeController->loadUIIntoView(mAreas->contentView(), fromWebCapture ? 1 : 0,
                                        [this] { setEnabledToolbar(true); });
    if (browserExisted) {
        if (mLibraryViewController)
            Areas::fadeView(mLibraryViewController->contentView(), 0, kSideBarSlideDuration);
        mAreas->animateConstant(Areas::ThumbnailHeight, kCaptureTrayHeight, kEditSwitchDuration, finish);
    } else {
        mAreas->setConstant(Areas::ThumbnailHeight, kCaptureTrayHeight);
        finish();
    }
    if (mThumbnailViewHidden)
        mThumbnailViewController->showBrowser(false, true);
    if (isInfoShown() && !mInfoController)
        showInfo(true);
}

void KLMainWindowController::finishEditLayoutSwitch(const std::function<void()> &completion)
{
    using Areas = KLMainWindowAreas;
    mLayoutSwitchAnimationInProgress = false;
    // Another layout was chosen while the tray shrank: it has taken the window over.
    if (mMainWindowLayout != kEditLayout || !mEditModeController)
        return;
    mAreas->removeConstraint(Areas::ContentHeight);
    mAreas->setConstant(Areas::ContentBottomSpace, 0);
    if (mLibraryViewController)
        removeFromContainer(mLibraryViewController->contentView());
    mLibraryViewController.reset();
    setCaptureTrayCollapseButtonVisible(true);
    if (activeDocumentIsMovie()) {
        mThumbnailViewHidden = false;
        hideThumbnailViewBrowserAnimated(false);
    } else if (mViewMenu) {
        mThumbnailViewHidden = false;
        hideThumbnailViewBrowserAnimated(true);
        mViewMenu = false;
    }
    selectDocument(mEditModeController->document());
    const QString collection = KLEngine::sharedEngine().activeCollectionKey();
    if (!collection.isEmpty())
        mThumbnailViewController->loadInputCollection(collection, false);
    mThumbnailViewController->scrollToSelectedDocument();
    if (completion)
        completion();
}

void KLMainWindowController::activateFirstSelectedDocument()
{
    const QStringList selected = KLEngine::sharedEngine().selectedDocuments();
    KLOrganizerHandler *organizer = KLOrganizerHandler::sharedOrganizerHandler();
    if (selected.isEmpty() || !organizer)
        return;
    KLDocumentActiveAction::executeActivateDocument(organizer->documentForKey(selected.first()));
}

// The edit layout with a collapsed tray, the palette in view or out of it.
void KLMainWindowController::arrangeEditLayout(bool showPalette)
{
    if (mMainWindowLayout == kEditLayout) {
        mThumbnailViewHidden = false;
        hideThumbnailViewBrowserAnimated(true);
    } else {
        mViewMenu = true;
        switchActiveLayout(kEditLayout, {}, [this] { activateFirstSelectedDocument(); });
    }
    mAreas->setConstant(KLMainWindowAreas::ThumbnailHeight, kCaptureTrayHeight);
    // The toggle ends in the chosen state.
    mPalletteViewHidden = showPalette;
    togglePalletteViewDisplay();
}

void KLMainWindowController::showEditMode()
{
    arrangeEditLayout(true);
}

void KLMainWindowController::showOnlyWorkbench()
{
    arrangeEditLayout(false);
}

void KLMainWindowController::showHideCaptureTray()
{
    if (mMainWindowLayout != kEditLayout)
        switchActiveLayout(kEditLayout, {}, [] {});
    hideThumbnailViewBrowserAnimated(true);
}

void KLMainWindowController::editLayoutDidChange()
{
    if (!activeDocumentIsMovie())
        return;
    mAreas->after(kEditLayoutChangeDelay, [this] {
        platform::NotificationCenter::defaultCenter().post(kEditLayoutChangeAction, this);
    });
}

bool KLMainWindowController::isEditorViewOptimizationSupported() const
{
    const KLEngine::Document document = KLEngine::sharedEngine().activeDocument();
    return mMainWindowLayout == kEditLayout && document && document->documentMediaType() == kImageMediaType;
}
