/*
 * Places the two side bars by setting or animating the leading and trailing constants of the
 * window's areas, and moves their content between the two containers. mToolsPosition picks the
 * side of the tools, and the information panel takes the opposite one. toggleTools() and
 * slideInfoPanel() animate, while applySidePreference() sets everything at once. The panel in
 * mInfo and the stored wish to see it are separate states: during a slide-out the panel still
 * exists though isInfoShown() is already false. Toggling the tools and showing or hiding the panel
 * both end in a delayed layout notice when a movie is active.
 */
#include "KLMainWindowSideBars.h"

#include "app/mainwindow/KLBaseInfoController.h"
#include "app/mainwindow/KLImageInfoController.h"
#include "app/mainwindow/KLInfoFactory.h"
#include "app/mainwindow/KLMainWindowAreas.h"
#include "app/mainwindow/KLMainWindowKeys.h"
#include "app/mainwindow/KLMainWindowMetrics.h"

#include "KLContainerFill.h"
#include "KLMainWindowParts.h"

#include "shared/capturedocuments/KLDocument.h"
#include "shared/capturedocuments/KLDocumentBundleKeys.h"
#include "shared/capturedocuments/KLEngine.h"
#include "shared/defaults/KLUserDefaults.h"
#include "shared/library/KLOrganizerHandler.h"

#include "platform/foundation/NotificationCenter.h"

namespace {

// Taken off the content's leading constant when the information panel is on the left: for a bar of
// width w the content starts at w - 6.
constexpr double kSideBarLeftMargin = 6;
constexpr int kEditLayoutChangeDelay = 300;

} // namespace

QList<std::shared_ptr<KLDocument>> selectedLibraryDocuments()
{
    KLOrganizerHandler *organizer = KLOrganizerHandler::sharedOrganizerHandler();
    return organizer ? organizer->documentsForKeys(KLEngine::sharedEngine().selectedDocuments())
                     : QList<std::shared_ptr<KLDocument>>();
}

KLMainWindowSideBars::KLMainWindowSideBars(KLMainWindowAreas &areas, KLMainWindowParts &parts, platform::Clock &clock,
                                           const void *sender)
    : mAreas(areas), mParts(parts), mClock(clock), mSender(sender)
{
}

// Defaulted here because destroying mInfo needs the complete KLBaseInfoController, which the
// header only declares.
KLMainWindowSideBars::~KLMainWindowSideBars() = default;

QWidget *KLMainWindowSideBars::toolSideBar() const
{
    return mToolsPosition == 0 ? mAreas.organizerPlaceHolderView() : mAreas.rightSideBarView();
}

void KLMainWindowSideBars::setToolsPosition(int position)
{
    mToolsPosition = position;
    applySidePreference();
}

void KLMainWindowSideBars::toggleTools()
{
    using Areas = KLMainWindowAreas;
    const double width = Areas::kSideBarWidth;
    const int duration = KLMainWindowMetrics::kSideBarSlideDuration;
    const bool slideIn = mToolsHidden;
    const bool left = mToolsPosition == 0;
    if (slideIn) {
        // With the tools on the right, the left bar is the information panel's place, so it is
        // opened as well if there is a panel.
        if (left || mInfo) {
            mAreas.animateConstant(Areas::ContentLeading, width, duration);
            mAreas.animateConstant(Areas::BrowserLeading, width, duration);
            mAreas.animateConstant(Areas::SideBarLeading, 0, duration);
        }
        if (!left) {
            mAreas.animateConstant(Areas::ContentTrailing, width, duration);
            mAreas.animateConstant(Areas::BrowserTrailing, width, duration);
            mAreas.animateConstant(Areas::InfoContainerTrailing, 0, duration);
        }
        // Changed before the editor refreshes, so that isToolsHidden() already gives the new state
        // if it is asked during the refresh.
        mToolsHidden = false;
        if (mParts.editMode)
            mParts.editMode->refreshView();
    } else {
        // Sliding out moves the constants of the tools' own side only; a panel on the other side
        // stays where it is.
        if (left) {
            mAreas.animateConstant(Areas::ContentLeading, 0, duration);
            mAreas.animateConstant(Areas::BrowserLeading, 0, duration);
            mAreas.animateConstant(Areas::SideBarLeading, -width, duration);
        } else {
            mAreas.animateConstant(Areas::InfoContainerTrailing, -width, duration);
            mAreas.animateConstant(Areas::ContentTrailing, 0, duration);
            mAreas.animateConstant(Areas::BrowserTrailing, 0, duration);
        }
        mToolsHidden = true;
    }
    if (mParts.topBar)
        mParts.topBar->setImageForEditView(mToolsHidden);
    editLayoutDidChange();
}

// Works in three steps whose order matters: the constants for the tools alone, then the tools'
// content, then the information panel. The last step overwrites constants of the first. With
// visible tools on the left, for example, ContentTrailing is first set to 0 and then, if there is
// a panel, to the bar's width.
void KLMainWindowSideBars::applySidePreference()
{
    using Areas = KLMainWindowAreas;
    const double width = Areas::kSideBarWidth;
    const bool left = mToolsPosition == 0;
    if (mParts.editMode)
        mParts.editMode->setPalletteContainerView(toolSideBar());
    if (left && mToolsHidden) {
        mAreas.setConstant(Areas::BrowserLeading, 0);
        mAreas.setConstant(Areas::ContentLeading, 0);
        // A bar is put out of view by a constant of minus its own width; the content beside it
        // then gets 0 and takes up the room.
        mAreas.setConstant(Areas::SideBarLeading, -width);
    } else if (left) {
        mAreas.setConstant(Areas::SideBarLeading, 0);
        mAreas.setConstant(Areas::BrowserLeading, width);
        mAreas.setConstant(Areas::ContentLeading, width);
        mAreas.setConstant(Areas::ContentTrailing, 0);
        mAreas.setConstant(Areas::BrowserTrailing, 0);
        mAreas.setConstant(Areas::InfoContainerTrailing, -width);
    } else if (mToolsHidden) {
        mAreas.setConstant(Areas::BrowserTrailing, 0);
        mAreas.setConstant(Areas::ContentTrailing, 0);
        mAreas.setConstant(Areas::InfoContainerTrailing, -width);
    } else {
        mAreas.setConstant(Areas::BrowserLeading, 0);
        mAreas.setConstant(Areas::ContentLeading, 0);
        mAreas.setConstant(Areas::ContentTrailing, width);
        mAreas.setConstant(Areas::BrowserTrailing, width);
        mAreas.setConstant(Areas::SideBarLeading, -width);
        mAreas.setConstant(Areas::InfoContainerTrailing, 0);
    }

    auto enableToolbar = [this] { mParts.setToolbarEnabled(true); };
    if (mParts.layout == KLMainLayout::kOrganizerLayout && mParts.sourceList) {
        removeFromContainer(mParts.sourceList->contentView());
        // Disabled before the call that receives enableToolbar. The other way round, a callback
        // that ran at once would be undone and the toolbar would stay disabled.
        mParts.setToolbarEnabled(false);
        mParts.sourceList->addToContainerView(toolSideBar(), false, enableToolbar, left);
    }
    if (mParts.layout == KLMainLayout::kEditLayout && mParts.editMode) {
        removeFromContainer(mParts.editMode->palletteView());
        mParts.setToolbarEnabled(false);
        mParts.editMode->addPalletteViewToContainerView(toolSideBar(), false, enableToolbar, left);
    }
    // Without a panel the constants set above are final.
    if (!mInfo)
        return;
    removeFromContainer(mInfo->infoView());
    mInfo->addToContainerView(left ? mAreas.rightSideBarView() : mAreas.organizerPlaceHolderView(), left);
    if (left) {
        mAreas.setConstant(Areas::InfoContainerTrailing, 0);
        mAreas.setConstant(Areas::ContentTrailing, width);
        mAreas.setConstant(Areas::BrowserTrailing, width);
    } else {
        mAreas.setConstant(Areas::SideBarLeading, 0);
        mAreas.setConstant(Areas::BrowserLeading, width - kSideBarLeftMargin);
        mAreas.setConstant(Areas::ContentLeading, width - kSideBarLeftMargin);
    }
}

// --- The information panel -----------------------------------------------------------------------------------

bool KLMainWindowSideBars::isInfoShown() const
{
    // Asking has a side effect: as long as nothing is stored, 1 is written, so the panel is shown
    // by default.
    if (!KLUserDefaults::objectForKey(kIsInfoNeeded).isValid())
        KLUserDefaults::setInteger(1, kIsInfoNeeded);
    return KLUserDefaults::boolForKey(kIsInfoNeeded);
}

void KLMainWindowSideBars::showInfo(bool show, const QList<Document> &documents)
{
    if (show) {
        // An old panel goes at once, without sliding out, so there is never more than one.
        unloadInfo();
        // The selection decides the kind of panel, while the active document, if there is one,
        // decides what it describes.
        mInfo = KLInfoFactory::infoControllerForDocuments(selectedLibraryDocuments(), mClock);
        const bool left = mToolsPosition == 0;
        mInfo->addToContainerView(left ? mAreas.rightSideBarView() : mAreas.organizerPlaceHolderView(), left);
        slideInfoPanel(true);
        // Stays empty when there is neither an active document nor one in the list; the panel is
        // then loaded with no document.
        QList<Document> described;
        if (const Document active = KLEngine::sharedEngine().activeDocument())
            described = { active };
        else if (!documents.isEmpty())
            described = { documents.first() };
        mInfo->loadInformationForDocuments(described, mParts.browser ? mParts.browser->collectionKey() : QString());
    } else {
        slideInfoPanel(false);
        // The panel goes once it has slid out, unless another one has been shown since.
        KLBaseInfoController *hidden = mInfo.get();
        // The raw pointer is only compared, never dereferenced, so it may outlive its panel. If
        // there was no panel, the delayed step does nothing.
        mAreas.after(KLMainWindowMetrics::kInfoRemovalDelay, [this, hidden] {
            if (hidden && mInfo.get() == hidden && !isInfoShown())
                unloadInfo();
        });
    }
    // Has to be stored by the time the delayed removal runs, since that step keeps the panel while
    // isInfoShown() is true.
    KLUserDefaults::setInteger(show ? 1 : 0, kIsInfoNeeded);
    if (mParts.topBar)
        mParts.topBar->setImageForInfo(show ? QStringLiteral("Info_Active") : QStringLiteral("Info_Normal"));
    editLayoutDidChange();
}

void KLMainWindowSideBars::unloadInfo()
{
    // The view leaves its container while its controller still exists; the reset below destroys
    // the controller.
    if (mInfo)
        removeFromContainer(mInfo->infoView());
    mInfo.reset();
}

void KLMainWindowSideBars::slideInfoPanel(bool show)
{
    using Areas = KLMainWindowAreas;
    const double width = Areas::kSideBarWidth;
    const int duration = KLMainWindowMetrics::kSideBarSlideDuration;
    KLMediaEditor *editor = mParts.slidingEditor();
    if (editor)
        editor->editorViewLayerOptimizationshouldEnable(true);
    // Handed to one of the three animations only, so that endEditorSlide() runs once for the whole
    // slide. It is called with null too when there is no sliding editor.
    auto done = [this, editor] { mParts.endEditorSlide(editor); };
    // Position 0 has the tools on the left, so the panel slides at the right edge; otherwise it
    // slides at the left edge.
    if (mToolsPosition == 0) {
        mAreas.animateConstant(Areas::InfoContainerTrailing, show ? 0 : -width, duration, done);
        mAreas.animateConstant(Areas::ContentTrailing, show ? width : 0, duration);
        mAreas.animateConstant(Areas::BrowserTrailing, show ? width : 0, duration);
    } else {
        mAreas.animateConstant(Areas::SideBarLeading, show ? 0 : -width, duration, done);
        mAreas.animateConstant(Areas::BrowserLeading, show ? width - kSideBarLeftMargin : 0, duration);
        mAreas.animateConstant(Areas::ContentLeading, show ? width - kSideBarLeftMargin : 0, duration);
    }
}

void KLMainWindowSideBars::saveInfo()
{
    if (mInfo)
        mInfo->saveInfo();
}

void KLMainWindowSideBars::editTitleOfDocument(const Document &document, const QString &name)
{
    if (mInfo) {
        mInfo->editTitleOfDocumentTo(name, document);
        return;
    }
    // With no panel to do the renaming, a controller is made for this one call and destroyed on
    // return.
    KLImageInfoController transient(mClock);
    transient.editTitleOfDocumentTo(name, document);
}

void KLMainWindowSideBars::editLayoutDidChange()
{
    const KLEngine::Document document = KLEngine::sharedEngine().activeDocument();
    // Checked now and not again when the delay ends. Each call schedules a notice of its own, so
    // quick toggles lead to several.
    if (!document || document->documentMediaType() != kMovieMediaType)
        return;
    mAreas.after(kEditLayoutChangeDelay, [this] {
        platform::NotificationCenter::defaultCenter().post(kEditLayoutChangeAction, mSender);
    });
}
