// The organizer: the source list in the tool side bar and the thumbnail
// browser over the working area; the capture tray's collapse and the
// thumbnail zoom carried across layouts.
#include "app/mainwindow/KLMainWindowController.h"

#include "app/mainwindow/KLEditModeController.h"
#include "app/mainwindow/KLMainWindowAreas.h"
#include "app/mainwindow/KLMainWindowContentFactory.h"
#include "app/mainwindow/KLMainWindowKeys.h"

#include "KLFreshLibrary.h"
#include "KLMainWindowStrings.h"

#include "shared/appservices/KLAppStatus.h"
#include "shared/capturedocuments/KLDocumentActiveAction.h"
#include "shared/capturedocuments/KLEngine.h"
#include "shared/defaults/KLUserDefaults.h"
#include "shared/library/KLOrganizerHandler.h"
#include "shared/ui/KLInterfaceImages.h"

#include <QIcon>
#include <QPixmap>
#include <QToolButton>

namespace {

constexpr double kDefaultZoomFactor = 0.3;
constexpr double kBrowserPlaceholderBottomMargin = 26;
constexpr double kCaptureTrayHideButtonSpacingWhenHidden = 5;
constexpr int kCollectionLoadDelay = 350;
constexpr int kBrowserRevealDelay = 300;

} // namespace

void KLMainWindowController::switchToOrganizerLayout(const QVariantMap &info, std::function<void()> completion)
{
    static_cast<void>(info);
    using Areas = KLMainWindowAreas;
    mThumbnailViewHidden = false;
    mPalletteViewHidden = false;
    setCaptureTrayCollapseButtonVisible(false);
    mAreas->horizontalLine()->hide();
    if (mMainWindowLayout == kOrganizerLayout)
        return;
    if (mThumbnailViewController) {
        mThumbnailViewController->unload();
        mThumbnailViewController->setEnableEmptyDocumentCreation(false);
    }
    exitWebCaptureMode();
    exitExternalDeviceSessionMode();
    preparePlaceholderViewsForLayout(kOrganizerLayout);
    if (mAreas->constant(Areas::BrowserLeading).value_or(0) == 0 && mToolsPositionInWindowOption == 0) {
        mPalletteViewHidden = true;
        togglePalletteViewDisplay();
    }

    mAreas->removeConstraint(Areas::ContentBottomSpace);
    mAreas->setConstant(Areas::ContentHeight, mAreas->containerView()->height() - kCaptureTrayHeight);
    mAreas->removeConstraint(Areas::ThumbnailHeight);
    mAreas->setConstant(Areas::ThumbnailBottom, 0);
    // The thumbnail area rises from the working area's first height to the top.
    if (!mAreas->hasConstraint(Areas::ThumbnailTop))
        mAreas->setConstant(Areas::ThumbnailTop, mThumbnailviewConstant);
    if (mThumbnailViewController)
        mThumbnailViewController->fadeOutBrowserView();
    mMainWindowLayout = kOrganizerLayout;

    if (!mLibraryViewController)
        mLibraryViewController = KLMainWindowContentFactory::shared().sourceList();
    const bool animated = mEditModeController != nullptr;
    mLibraryViewController->didLoadLibrary();
    addLibraryViewAnimated(animated, [this] {
        if (mMainWindowLayout != kEditLayout)
            exitEditMode();
    });
    if (mThumbnailViewController)
        mThumbnailViewController->refresh();
    showThumbnailBrowserAnimated(mThumbnailViewController != nullptr,
                                 [this, completion = std::move(completion)] { finishOrganizerLayoutSwitch(completion); });
    mThumbnailViewController->showBrowser(true, true);
}

void KLMainWindowController::finishOrganizerLayoutSwitch(const std::function<void()> &completion)
{
    if (mMainWindowLayout != kOrganizerLayout || !mThumbnailViewController)
        return;
    if (mLibraryLoaded && isEmptyFreshLibrary())
        mThumbnailViewController->showPlaceholder(true);
    if (isInfoShown())
        showInfo(true);
    mThumbnailViewController->setZoomFactor(mCachedZoomFactor);
    mThumbnailViewController->fadeInBrowserView();
    if (completion)
        completion();
}

void KLMainWindowController::addLibraryViewAnimated(bool animated, std::function<void()> completion)
{
    setEnabledToolbar(false);
    // A source list faded by an edit switch that was left early shows again.
    KLMainWindowAreas::fadeView(mLibraryViewController->contentView(), 1, 0);
    mLibraryViewController->addToContainerView(
        toolSideBar(), animated,
        [this, completion = std::move(completion)] {
            setEnabledToolbar(true);
            if (completion)
                completion();
        },
        mToolsPositionInWindowOption == 0);
}

void KLMainWindowController::showThumbnailBrowserAnimated(bool animated, std::function<void()> completion)
{
    if (mThumbnailViewController)
        mThumbnailViewController->showPlaceholder(false);
    if (!mThumbnailViewController) {
        mThumbnailViewController = KLMainWindowContentFactory::shared().thumbnailBrowser();
        mThumbnailViewController->setDelegate(this);
        mThumbnailViewController->addToContainerView(mAreas->thumbnailPlaceHolderView());
    }
    mThumbnailViewController->setEnableActiveDocumentChange(false);
    mThumbnailViewController->setEnableEmptyDocumentCreation(false);
    mThumbnailViewController->setVerticalScrollBar(true);
    mThumbnailViewController->setFolderOptionsMenu(false);
    mThumbnailViewController->setHiddenZoomControls(false);
    KLDocumentActiveAction::executeActivateDocument(nullptr);
    mAreas->animateConstant(KLMainWindowAreas::ThumbnailTop, 0, animated ? kSideBarSlideDuration : 0);

    auto loadCollection = [this, completion = std::move(completion)] {
        const QString collection = KLEngine::sharedEngine().activeCollectionKey();
        if (mThumbnailViewController && !collection.isEmpty())
            mThumbnailViewController->loadInputCollection(collection, false);
        if (completion)
            completion();
    };
    if (animated)
        mAreas->after(kCollectionLoadDelay, loadCollection);
    else
        loadCollection();
}

void KLMainWindowController::hideThumbnailViewBrowserAnimated(bool animated)
{
    using Areas = KLMainWindowAreas;
    const bool opening = mThumbnailViewHidden;
    const double trayHeight = mAreas->constant(Areas::ThumbnailHeight).value_or(kCaptureTrayHeight);
    const double target
        = opening ? 0 : -(trayHeight - kBrowserPlaceholderBottomMargin - kCaptureTrayHideButtonSpacingWhenHidden);
    KLMediaEditor *editor = isEditorViewOptimizationSupported() ? imageEditorViewController() : nullptr;
    if (animated && editor)
        editor->editorViewLayerOptimizationshouldEnable(true);
    mAreas->animateConstant(Areas::ThumbnailBottom, target, animated ? kSideBarSlideDuration : 0, [this, editor] {
        if (editor && imageEditorViewController() == editor)
            editor->editorViewLayerOptimizationshouldEnable(false);
    });
    mAreas->horizontalLine()->setVisible(!opening);
    setImageForToggleButton(!opening);
    mThumbnailViewHidden = !opening;
    if (!mThumbnailViewController)
        return;
    if (!opening) {
        mThumbnailViewController->showBrowser(false, true);
        return;
    }
    auto reveal = [this] {
        if (!mThumbnailViewController || mThumbnailViewHidden)
            return;
        mThumbnailViewController->refresh();
        mThumbnailViewController->showBrowser(true, true);
    };
    if (animated)
        mAreas->after(kBrowserRevealDelay, reveal);
    else
        reveal();
}

void KLMainWindowController::setImageForToggleButton(bool collapsed)
{
    QToolButton *button = mAreas->captureTrayCollapseButton();
    const QString image = collapsed ? QStringLiteral("Capture_Tray_Open") : QStringLiteral("Capture_Tray_Close");
    button->setIcon(QIcon(QPixmap::fromImage(KLInterfaceImages::imageNamed(image).bitmap(2.0))));
    button->setToolTip(localizedMainWindowString(collapsed ? QStringLiteral("Capture_Tray_Show")
                                                           : QStringLiteral("Capture_Tray_Hide")));
}

void KLMainWindowController::setCaptureTrayCollapseButtonVisible(bool visible)
{
    mAreas->captureTrayCollapseButton()->setVisible(visible);
}

QRectF KLMainWindowController::captureTrayControlFrame() const
{
    const QToolButton *button = mAreas ? mAreas->captureTrayCollapseButton() : nullptr;
    if (!button || !button->isVisible())
        return {};
    return QRectF(button->mapTo(button->window(), QPoint(0, 0)), button->size());
}

void KLMainWindowController::showOnlyBrowser()
{
    mPalletteViewHidden = true;
    togglePalletteViewDisplay();
    mAreas->setConstant(KLMainWindowAreas::ThumbnailBottom, 8);
    switchActiveLayout(kOrganizerLayout, {}, [] {});
}

void KLMainWindowController::sortByDateOrName(int tag)
{
    if (mThumbnailViewController)
        mThumbnailViewController->sortByField(tag);
}

void KLMainWindowController::sortByAscOrDsc(int tag)
{
    if (mThumbnailViewController)
        mThumbnailViewController->sortByOrder(tag);
}

void KLMainWindowController::setZoomFactor()
{
    const QString stored = KLUserDefaults::stringForKey(kOrganizerModeZoomFactor);
    bool ok = false;
    const double factor = stored.toDouble(&ok);
    mCachedZoomFactor = ok ? factor : kDefaultZoomFactor;
}

void KLMainWindowController::setZoomFactorToBrowserView()
{
    if (!mThumbnailViewController || mCachedWindowLayoutForZoomFactor != 0)
        return;
    mThumbnailViewController->setZoomFactor(mCachedZoomFactor);
    mCachedWindowLayoutForZoomFactor = 1;
}
