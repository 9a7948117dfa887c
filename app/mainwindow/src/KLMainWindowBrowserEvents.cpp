/*
 * Passes the thumbnail browser's events on to the selection, the side bars, the tray or the edit
 * mode. It keeps references and no state of its own, so the objects given to the constructor must
 * outlive it. Events meant for the edit mode do nothing while there is none.
 */
#include "KLMainWindowBrowserEvents.h"

#include "KLCaptureTray.h"
#include "KLMainWindowParts.h"
#include "KLMainWindowSelection.h"
#include "KLMainWindowSideBars.h"

KLMainWindowBrowserEvents::KLMainWindowBrowserEvents(KLMainWindowParts &parts, KLMainWindowSelection &selection,
                                                     KLMainWindowSideBars &sideBars, KLCaptureTray &tray)
    : mParts(parts), mSelection(selection), mSideBars(sideBars), mTray(tray)
{
}

void KLMainWindowBrowserEvents::didChangeDocumentSelection(const QStringList &documentKeys, const QVariantMap &userInfo)
{
    static_cast<void>(userInfo);
    mSelection.didChangeDocumentSelection(documentKeys);
}

void KLMainWindowBrowserEvents::editTitleOfDocument(const std::shared_ptr<KLDocument> &document, const QString &name)
{
    mSideBars.editTitleOfDocument(document, name);
}

void KLMainWindowBrowserEvents::hideThumbnailViewBrowserAnimated(bool animated)
{
    // Goes to toggle whatever isHidden says, although the name speaks only of hiding.
    mTray.toggle(animated);
}

bool KLMainWindowBrowserEvents::isThumbnailBrowserHidden() const
{
    return mTray.isHidden();
}

void KLMainWindowBrowserEvents::willStartDragAndDrop()
{
    if (mParts.editMode)
        mParts.editMode->concludePendingEditing();
}

void KLMainWindowBrowserEvents::willExecuteExport()
{
    if (mParts.editMode)
        mParts.editMode->concludePendingEditing();
}

void KLMainWindowBrowserEvents::didPerformUndo()
{
    // Undo and redo have their own calls in the edit mode, where a drag or an export asks it to
    // conclude pending editing.
    if (mParts.editMode)
        mParts.editMode->didPerformUndo();
}

void KLMainWindowBrowserEvents::didPerformRedo()
{
    if (mParts.editMode)
        mParts.editMode->didPerformRedo();
}
