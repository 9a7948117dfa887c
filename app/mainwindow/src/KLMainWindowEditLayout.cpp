// The edit layout: the editor in the working area, its palette in the tool
// side bar and the browser shrunk to the capture tray; the View menu's
// commands that arrange it.
#include "KLMainWindowLayoutSwitcher.h"

#include "app/mainwindow/KLEditModeController.h"
#include "app/mainwindow/KLMainWindowAreas.h"
#include "app/mainwindow/KLMainWindowMetrics.h"

#include "KLCaptureTray.h"
#include "KLContainerFill.h"
#include "KLMainWindowParts.h"
#include "KLMainWindowSelection.h"
#include "KLMainWindowSideBars.h"

#include "shared/capturedocuments/KLDocument.h"
#include "shared/capturedocuments/KLDocumentActiveAction.h"
#include "shared/capturedocuments/KLDocumentBundleKeys.h"
#include "shared/capturedocuments/KLEngine.h"
#include "shared/library/KLOrganizerHandler.h"

namespace {

// No active document counts as no movie.
bool activeDocumentIsMovie()
{
    const KLEngine::Document document = KLEngine::sharedEngine().activeDocument();
    return document && document->documentMediaType() == kMovieMediaType;
}

} // namespace

// Ends what the previous layout had running, sets the areas to their starting sizes, builds the
// editor and shrinks the thumbnail area. The rest waits in finishEditLayoutSwitch, called when the
// animation ends, or at once if there was no browser to shrink.
void KLMainWindowLayoutSwitcher::switchToEditLayout(std::function<void()> completion)
{
    using Areas = KLMainWindowAreas;
    using namespace KLMainWindowMetrics;
    // Has to come first: the browser is unloaded next and later gets the tray's zoom factor.
    keepOrganizerZoom();
    if (mParts.browser) {
        mParts.browser->showPlaceholder(false);
        mParts.browser->unload();
    }
    exitWebCaptureMode();
    exitExternalDeviceSessionMode();
    mParts.switching = true;
    prepareAreasForLayout(KLMainLayout::kEditLayout);

    // The working area keeps its height while the thumbnail area shrinks.
    const double containerHeight = mAreas.containerView()->height();
    // The height takes the place of the bottom space and gets its final value at once. With a
    // container of 700 and a tray of 100, it would be 600.
    mAreas.removeConstraint(Areas::ContentBottomSpace);
    mAreas.setConstant(Areas::ContentHeight, containerHeight - kCaptureTrayHeight);
    // Measured while the top constraint still shapes the area; the value then becomes the fixed
    // height the animation starts from.
    const double thumbnailHeight = mAreas.thumbnailFrame().height();
    mAreas.removeConstraint(Areas::ThumbnailTop);
    if (!mAreas.hasConstraint(Areas::ThumbnailHeight))
        mAreas.setConstant(Areas::ThumbnailHeight, thumbnailHeight);

    // Noted before the next line overwrites the layout; the editor's loading differs after a web
    // capture.
    const bool fromWebCapture = mParts.layout == KLMainLayout::kWebCaptureLayout;
    mParts.layout = KLMainLayout::kEditLayout;
    if (mSideBars.isToolsHidden())
        mSideBars.toggleTools();

    mParts.editMode = std::make_unique<KLEditModeController>(mClock);
    // Noted before ensureBrowser, after which there is a browser in either case.
    const bool browserExisted = mParts.browser != nullptr;
    ensureBrowser();
    KLThumbnailBrowser &browser = *mParts.browser;
    mParts.editMode->setThumbnailViewController(&browser);
    mParts.editMode->setPalletteContainerView(mSideBars.toolSideBar());
    mParts.editMode->setDocument(KLEngine::sharedEngine().activeDocument());

    browser.setEnableEmptyDocumentCreation(true);
    browser.setEnableActiveDocumentChange(true);
    browser.setVerticalScrollBar(false);
    browser.setFolderOptionsMenu(true);
    browser.setHiddenZoomControls(true);
    mTray.updateButton();
    // Scales the thumbnails with the area: from 600 down to 120 would give 0.2. The test keeps a
    // height of zero out of the division.
    if (thumbnailHeight > 0)
        browser.setZoomFactor(kCaptureTrayHeight / thumbnailHeight);

    auto finish = [this, completion = std::move(completion)] { finishEditLayoutSwitch(completion); };
    // Off until the editor reports that it has loaded. It is turned off before the call so that an
    // immediate answer is not undone.
    mParts.setToolbarEnabled(false);
    mParts.editMode->loadUIIntoView(mAreas.contentView(), fromWebCapture ? 1 : 0,
                                    [this] { mParts.setToolbarEnabled(true); });
    if (browserExisted) {
        if (mParts.sourceList)
            Areas::fadeView(mParts.sourceList->contentView(), 0, kSideBarSlideDuration);
        mAreas.animateConstant(Areas::ThumbnailHeight, kCaptureTrayHeight, kEditSwitchDuration, finish);
    } else {
        mAreas.setConstant(Areas::ThumbnailHeight, kCaptureTrayHeight);
        finish();
    }
    if (mTray.isHidden())
        browser.showBrowser(false, true);
    // The panel is marked as shown but has no controller, so it is filled anew for the selected
    // documents.
    if (mSideBars.isInfoShown() && !mSideBars.infoController())
        mSideBars.showInfo(true, selectedLibraryDocuments());
}

void KLMainWindowLayoutSwitcher::finishEditLayoutSwitch(const std::function<void()> &completion)
{
    using Areas = KLMainWindowAreas;
    // Lowered even when another layout has taken over; in that case the completion is not called.
    mParts.switching = false;
    // Another layout was chosen while the tray shrank: it has taken the window over.
    if (mParts.layout != KLMainLayout::kEditLayout || !mParts.editMode)
        return;
    // Undoes the fixed height of the switch, so the working area follows the window's size again.
    mAreas.removeConstraint(Areas::ContentHeight);
    mAreas.setConstant(Areas::ContentBottomSpace, 0);
    if (mParts.sourceList)
        removeFromContainer(mParts.sourceList->contentView());
    // Only now, after its view has left the container, is the source list destroyed.
    mParts.sourceList.reset();
    mTray.setButtonVisible(true);
    // The tray collapses for a movie; for other documents only when arrangeEditLayout asked for
    // it. That request is then cleared, so it does not carry over to an ordinary switch.
    if (activeDocumentIsMovie()) {
        mTray.collapse(false);
    } else if (mViewMenu) {
        mTray.collapse(true);
        mViewMenu = false;
    }
    mSelection.selectDocument(mParts.editMode->document());
    const QString collection = KLEngine::sharedEngine().activeCollectionKey();
    // Loaded before the scroll below, which needs the collection's thumbnails in place. An empty
    // key leaves the browser as it is.
    if (!collection.isEmpty())
        mParts.browser->loadInputCollection(collection, false);
    mParts.browser->scrollToSelectedDocument();
    if (completion)
        completion();
}

void KLMainWindowLayoutSwitcher::activateFirstSelectedDocument()
{
    const QStringList selected = KLEngine::sharedEngine().selectedDocuments();
    KLOrganizerHandler *organizer = KLOrganizerHandler::sharedOrganizerHandler();
    // With nothing selected the editor keeps the document it has.
    if (selected.isEmpty() || !organizer)
        return;
    KLDocumentActiveAction::executeActivateDocument(organizer->documentForKey(selected.first()));
}

void KLMainWindowLayoutSwitcher::arrangeEditLayout(bool showPalette)
{
    if (mParts.layout == KLMainLayout::kEditLayout) {
        mTray.collapse(true);
    } else {
        mViewMenu = true;
        // The selected document is opened only when the switch is complete, through the
        // completion.
        switchTo(KLMainLayout::kEditLayout, {}, [this] { activateFirstSelectedDocument(); });
    }
    mAreas.setConstant(KLMainWindowAreas::ThumbnailHeight, KLMainWindowMetrics::kCaptureTrayHeight);
    // The toggle ends in the chosen state.
    mSideBars.setToolsHidden(showPalette);
    // With showPalette true the bar was just marked hidden and this shows it; with false it was
    // marked shown and this hides it. The state before the command plays no part.
    mSideBars.toggleTools();
}

void KLMainWindowLayoutSwitcher::showHideCaptureTray()
{
    if (mParts.layout != KLMainLayout::kEditLayout)
        switchTo(KLMainLayout::kEditLayout, {}, [] {});
    mTray.toggle(true);
}
