// The organizer: the source list in the tool side bar and the thumbnail
// browser over the working area.
#include "KLMainWindowLayoutSwitcher.h"

#include "app/mainwindow/KLMainWindowAreas.h"
#include "app/mainwindow/KLMainWindowContentFactory.h"
#include "app/mainwindow/KLMainWindowMetrics.h"

#include "KLCaptureTray.h"
#include "KLFreshLibrary.h"
#include "KLMainWindowParts.h"
#include "KLMainWindowSideBars.h"

#include "shared/capturedocuments/KLDocumentActiveAction.h"
#include "shared/capturedocuments/KLEngine.h"

namespace {

constexpr int kCollectionLoadDelay = 350;

} // namespace

// Switches in two stages: the areas and parts change at once, while the edit mode's release and
// the final zoom and fade-in happen in callbacks. Those callbacks check the layout again, because
// another switch may have started by then.
void KLMainWindowLayoutSwitcher::switchToOrganizerLayout(std::function<void()> completion)
{
    using Areas = KLMainWindowAreas;
    mTray.reset();
    mSideBars.setToolsHidden(false);
    mTray.setButtonVisible(false);
    mAreas.horizontalLine()->hide();
    // With the organizer already active, only the tray and tool resets above take effect, and the
    // completion is not run.
    if (mParts.layout == KLMainLayout::kOrganizerLayout)
        return;
    // The browser is emptied but kept, to be filled again with the active collection below.
    if (mParts.browser) {
        mParts.browser->unload();
        mParts.browser->setEnableEmptyDocumentCreation(false);
    }
    exitWebCaptureMode();
    exitExternalDeviceSessionMode();
    prepareAreasForLayout(KLMainLayout::kOrganizerLayout);
    // A missing constraint counts as 0. Marking the tools hidden first fixes the state the toggle
    // starts from.
    if (mAreas.constant(Areas::BrowserLeading).value_or(0) == 0 && mSideBars.toolsPosition() == 0) {
        mSideBars.setToolsHidden(true);
        mSideBars.toggleTools();
    }

    mAreas.removeConstraint(Areas::ContentBottomSpace);
    // The height takes over from the bottom constraint removed above and leaves room for the
    // capture tray.
    mAreas.setConstant(Areas::ContentHeight, mAreas.containerView()->height() - KLMainWindowMetrics::kCaptureTrayHeight);
    mAreas.removeConstraint(Areas::ThumbnailHeight);
    mAreas.setConstant(Areas::ThumbnailBottom, 0);
    // The thumbnail area rises from the working area's first height to the top.
    if (!mAreas.hasConstraint(Areas::ThumbnailTop))
        mAreas.setConstant(Areas::ThumbnailTop, mBrowserRiseTop);
    if (mParts.browser)
        mParts.browser->fadeOutBrowserView();
    // Set before the callbacks below are handed out, since they compare against it.
    mParts.layout = KLMainLayout::kOrganizerLayout;

    if (!mParts.sourceList)
        mParts.sourceList = KLMainWindowContentFactory::shared().sourceList();
    // A remaining edit mode shows that the edit layout is being left, and only then does the
    // source list animate in.
    const bool animated = mParts.editMode != nullptr;
    mParts.sourceList->didLoadLibrary();
    addLibraryViewAnimated(animated, [this] {
        // The edit mode outlives the animation and is kept if the user has gone back to the edit
        // layout meanwhile.
        if (mParts.layout != KLMainLayout::kEditLayout)
            exitEditMode();
    });
    if (mParts.browser)
        mParts.browser->refresh();
    // The flag is worked out before the call makes a missing browser, so a first browser appears
    // without animation and its collection loads before the call returns. The call also guarantees
    // the browser used on the next line.
    showThumbnailBrowserAnimated(mParts.browser != nullptr,
                                 [this, completion = std::move(completion)] { finishOrganizerLayoutSwitch(completion); });
    mParts.browser->showBrowser(true, true);
}

void KLMainWindowLayoutSwitcher::finishOrganizerLayoutSwitch(const std::function<void()> &completion)
{
    // A switch away during the wait ends here, and the completion is dropped with it.
    if (mParts.layout != KLMainLayout::kOrganizerLayout || !mParts.browser)
        return;
    if (mLibraryLoaded && isEmptyFreshLibrary())
        mParts.browser->showPlaceholder(true);
    if (mSideBars.isInfoShown())
        mSideBars.showInfo(true, selectedLibraryDocuments());
    // The zoom is applied while the browser is still faded out, so the change of size is not seen.
    mParts.browser->setZoomFactor(mZoomFactor);
    mParts.browser->fadeInBrowserView();
    if (completion)
        completion();
}

void KLMainWindowLayoutSwitcher::addLibraryViewAnimated(bool animated, std::function<void()> completion)
{
    // The toolbar stays disabled until the source list reports that it is in place.
    mParts.setToolbarEnabled(false);
    // A source list faded by an edit switch that was left early shows again.
    KLMainWindowAreas::fadeView(mParts.sourceList->contentView(), 1, 0);
    mParts.sourceList->addToContainerView(
        mSideBars.toolSideBar(), animated,
        [this, completion = std::move(completion)] {
            mParts.setToolbarEnabled(true);
            if (completion)
                completion();
        },
        mSideBars.toolsPosition() == 0);
}

void KLMainWindowLayoutSwitcher::showThumbnailBrowserAnimated(bool animated, std::function<void()> completion)
{
    if (mParts.browser)
        mParts.browser->showPlaceholder(false);
    ensureBrowser();
    KLThumbnailBrowser &browser = *mParts.browser;
    browser.setEnableActiveDocumentChange(false);
    browser.setEnableEmptyDocumentCreation(false);
    browser.setVerticalScrollBar(true);
    browser.setFolderOptionsMenu(false);
    browser.setHiddenZoomControls(false);
    // No document stays active while the browser is shown this way.
    KLDocumentActiveAction::executeActivateDocument(nullptr);
    mAreas.animateConstant(KLMainWindowAreas::ThumbnailTop, 0,
                           animated ? KLMainWindowMetrics::kSideBarSlideDuration : 0);

    auto loadCollection = [this, completion = std::move(completion)] {
        // The key is read when the load runs, so a collection chosen during the delay is the one
        // loaded. The browser is checked again because it may have been released by then.
        const QString collection = KLEngine::sharedEngine().activeCollectionKey();
        if (mParts.browser && !collection.isEmpty())
            mParts.browser->loadInputCollection(collection, false);
        if (completion)
            completion();
    };
    if (animated)
        mAreas.after(kCollectionLoadDelay, loadCollection);
    else
        loadCollection();
}

void KLMainWindowLayoutSwitcher::showOnlyBrowser()
{
    mSideBars.setToolsHidden(true);
    mSideBars.toggleTools();
    mAreas.setConstant(KLMainWindowAreas::ThumbnailBottom, 8);
    // If the organizer is already active this ends early, after the tray and tool resets, though
    // the delegate still hears of a switch.
    switchTo(KLMainLayout::kOrganizerLayout, {}, [] {});
}
