// The two side bars: the tools (palette or source list) on the side the user
// chose, sliding in and out, and the information panel on the other side.
#include "app/mainwindow/KLMainWindowController.h"

#include "app/mainwindow/KLBaseInfoController.h"
#include "app/mainwindow/KLEditModeController.h"
#include "app/mainwindow/KLImageInfoController.h"
#include "app/mainwindow/KLInfoFactory.h"
#include "app/mainwindow/KLMainWindowAreas.h"
#include "app/mainwindow/KLMainWindowContentFactory.h"
#include "app/mainwindow/KLMainWindowKeys.h"

#include "KLContainerFill.h"

#include "shared/capturedocuments/KLEngine.h"
#include "shared/defaults/KLToolsPosition.h"
#include "shared/defaults/KLUserDefaults.h"
#include "shared/library/KLOrganizerHandler.h"

namespace {

constexpr double kSideBarLeftMargin = 6;

} // namespace

QWidget *KLMainWindowController::toolSideBar() const
{
    return mToolsPositionInWindowOption == 0 ? mAreas->organizerPlaceHolderView() : mAreas->rightSideBarView();
}

void KLMainWindowController::togglePalletteViewDisplay()
{
    using Areas = KLMainWindowAreas;
    const double width = Areas::kSideBarWidth;
    const int duration = kSideBarSlideDuration;
    const bool slideIn = mPalletteViewHidden;
    const bool left = mToolsPositionInWindowOption == 0;
    if (slideIn) {
        if (left || mInfoController) {
            mAreas->animateConstant(Areas::ContentLeading, width, duration);
            mAreas->animateConstant(Areas::BrowserLeading, width, duration);
            mAreas->animateConstant(Areas::SideBarLeading, 0, duration);
        }
        if (!left) {
            mAreas->animateConstant(Areas::ContentTrailing, width, duration);
            mAreas->animateConstant(Areas::BrowserTrailing, width, duration);
            mAreas->animateConstant(Areas::InfoContainerTrailing, 0, duration);
        }
        mPalletteViewHidden = false;
        if (mEditModeController)
            mEditModeController->refreshView();
    } else {
        if (left) {
            mAreas->animateConstant(Areas::ContentLeading, 0, duration);
            mAreas->animateConstant(Areas::BrowserLeading, 0, duration);
            mAreas->animateConstant(Areas::SideBarLeading, -width, duration);
        } else {
            mAreas->animateConstant(Areas::InfoContainerTrailing, -width, duration);
            mAreas->animateConstant(Areas::ContentTrailing, 0, duration);
            mAreas->animateConstant(Areas::BrowserTrailing, 0, duration);
        }
        mPalletteViewHidden = true;
    }
    if (mAppTopBarController)
        mAppTopBarController->setImageForEditView(mPalletteViewHidden);
    editLayoutDidChange();
}

void KLMainWindowController::applyLayoutSidePreference()
{
    using Areas = KLMainWindowAreas;
    const double width = Areas::kSideBarWidth;
    const bool left = mToolsPositionInWindowOption == 0;
    if (mEditModeController)
        mEditModeController->setPalletteContainerView(toolSideBar());
    if (left && mPalletteViewHidden) {
        mAreas->setConstant(Areas::BrowserLeading, 0);
        mAreas->setConstant(Areas::ContentLeading, 0);
        mAreas->setConstant(Areas::SideBarLeading, -width);
    } else if (left) {
        mAreas->setConstant(Areas::SideBarLeading, 0);
        mAreas->setConstant(Areas::BrowserLeading, width);
        mAreas->setConstant(Areas::ContentLeading, width);
        mAreas->setConstant(Areas::ContentTrailing, 0);
        mAreas->setConstant(Areas::BrowserTrailing, 0);
        mAreas->setConstant(Areas::InfoContainerTrailing, -width);
    } else if (mPalletteViewHidden) {
        mAreas->setConstant(Areas::BrowserTrailing, 0);
        mAreas->setConstant(Areas::ContentTrailing, 0);
        mAreas->setConstant(Areas::InfoContainerTrailing, -width);
    } else {
        mAreas->setConstant(Areas::BrowserLeading, 0);
        mAreas->setConstant(Areas::ContentLeading, 0);
        mAreas->setConstant(Areas::ContentTrailing, width);
        mAreas->setConstant(Areas::BrowserTrailing, width);
        mAreas->setConstant(Areas::SideBarLeading, -width);
        mAreas->setConstant(Areas::InfoContainerTrailing, 0);
    }

    auto enableToolbar = [this] { setEnabledToolbar(true); };
    if (mMainWindowLayout == kOrganizerLayout && mLibraryViewController) {
        removeFromContainer(mLibraryViewController->contentView());
        setEnabledToolbar(false);
        mLibraryViewController->addToContainerView(toolSideBar(), false, enableToolbar, left);
    }
    if (mMainWindowLayout == kEditLayout && mEditModeController) {
        removeFromContainer(mEditModeController->palletteView());
        setEnabledToolbar(false);
        mEditModeController->addPalletteViewToContainerView(toolSideBar(), false, enableToolbar, left);
    }
    if (!mInfoController)
        return;
    removeFromContainer(mInfoController->infoView());
    mInfoController->addToContainerView(left ? mAreas->rightSideBarView() : mAreas->organizerPlaceHolderView(), left);
    if (left) {
        mAreas->setConstant(Areas::InfoContainerTrailing, 0);
        mAreas->setConstant(Areas::ContentTrailing, width);
        mAreas->setConstant(Areas::BrowserTrailing, width);
    } else {
        mAreas->setConstant(Areas::SideBarLeading, 0);
        mAreas->setConstant(Areas::BrowserLeading, width - kSideBarLeftMargin);
        mAreas->setConstant(Areas::ContentLeading, width - kSideBarLeftMargin);
    }
}

void KLMainWindowController::setToolsPosition(const platform::Notification &notification)
{
    mToolsPositionInWindowOption = notification.userInfo.value(kToolsPositionKey).toInt() == 0 ? 0 : 1;
    applyLayoutSidePreference();
}

// --- The information panel -----------------------------------------------------------------------------------

bool KLMainWindowController::isInfoShown() const
{
    if (!KLUserDefaults::objectForKey(kIsInfoNeeded).isValid())
        KLUserDefaults::setInteger(1, kIsInfoNeeded);
    return KLUserDefaults::boolForKey(kIsInfoNeeded);
}

QList<KLMainWindowController::Document> KLMainWindowController::selectedDocumentsListInTheDocumentTray() const
{
    KLOrganizerHandler *organizer = KLOrganizerHandler::sharedOrganizerHandler();
    return organizer ? organizer->documentsForKeys(KLEngine::sharedEngine().selectedDocuments()) : QList<Document>();
}

void KLMainWindowController::showInfo(bool show)
{
    showInfo(show, selectedDocumentsListInTheDocumentTray());
}

void KLMainWindowController::showInfo(bool show, const QList<Document> &documents)
{
    if (show) {
        unloadInfoUI();
        mInfoController = KLInfoFactory::infoControllerForDocuments(selectedDocumentsListInTheDocumentTray(), mClock);
        const bool left = mToolsPositionInWindowOption == 0;
        mInfoController->addToContainerView(left ? mAreas->rightSideBarView() : mAreas->organizerPlaceHolderView(),
                                            left);
        slideInfoPanel(true);
        QList<Document> described;
        if (const Document active = KLEngine::sharedEngine().activeDocument())
            described = { active };
        else if (!documents.isEmpty())
            described = { documents.first() };
        mInfoController->loadInformationForDocuments(
            described, mThumbnailViewController ? mThumbnailViewController->collectionKey() : QString());
    } else {
        slideInfoPanel(false);
        // The panel goes once it has slid out, unless another one has been shown since.
        KLBaseInfoController *hidden = mInfoController.get();
        mAreas->after(kInfoRemovalDelay, [this, hidden] {
            if (hidden && mInfoController.get() == hidden && !isInfoShown())
                unloadInfoUI();
        });
    }
    KLUserDefaults::setInteger(show ? 1 : 0, kIsInfoNeeded);
    if (mAppTopBarController)
        mAppTopBarController->setImageForInfo(show ? QStringLiteral("Info_Active") : QStringLiteral("Info_Normal"));
    editLayoutDidChange();
}

void KLMainWindowController::slideInfoPanel(bool show)
{
    using Areas = KLMainWindowAreas;
    const double width = Areas::kSideBarWidth;
    const int duration = kSideBarSlideDuration;
    KLMediaEditor *editor = isEditorViewOptimizationSupported() ? imageEditorViewController() : nullptr;
    if (editor)
        editor->editorViewLayerOptimizationshouldEnable(true);
    auto done = [this, editor] {
        if (editor && imageEditorViewController() == editor)
            editor->editorViewLayerOptimizationshouldEnable(false);
    };
    if (mToolsPositionInWindowOption == 0) {
        mAreas->animateConstant(Areas::InfoContainerTrailing, show ? 0 : -width, duration, done);
        mAreas->animateConstant(Areas::ContentTrailing, show ? width : 0, duration);
        mAreas->animateConstant(Areas::BrowserTrailing, show ? width : 0, duration);
    } else {
        mAreas->animateConstant(Areas::SideBarLeading, show ? 0 : -width, duration, done);
        mAreas->animateConstant(Areas::BrowserLeading, show ? width - kSideBarLeftMargin : 0, duration);
        mAreas->animateConstant(Areas::ContentLeading, show ? width - kSideBarLeftMargin : 0, duration);
    }
}

void KLMainWindowController::willSwitchLayout()
{
    if (mInfoController)
        mInfoController->saveInfo();
}

void KLMainWindowController::editTitleOfDocument(const Document &document, const QString &name)
{
    if (mInfoController) {
        mInfoController->editTitleOfDocumentTo(name, document);
        return;
    }
    KLImageInfoController transient(mClock);
    transient.editTitleOfDocumentTo(name, document);
}
