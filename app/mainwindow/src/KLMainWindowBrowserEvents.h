#pragma once

#include "app/mainwindow/KLThumbnailBrowser.h"

class KLCaptureTray;
class KLMainWindowParts;
class KLMainWindowSelection;
class KLMainWindowSideBars;

// What the thumbnail browser tells the main window: its selection, a title
// typed on a thumbnail, the tray's collapse button, and the editing that
// must end before a drag, an export, an undo or a redo in the browser.
class KLMainWindowBrowserEvents : public KLBrowserViewControllerDelegate
{
public:
    KLMainWindowBrowserEvents(KLMainWindowParts &parts, KLMainWindowSelection &selection, KLMainWindowSideBars &sideBars,
                              KLCaptureTray &tray);

    void didChangeDocumentSelection(const QStringList &documentKeys, const QVariantMap &userInfo) override;
    void editTitleOfDocument(const std::shared_ptr<KLDocument> &document, const QString &name) override;
    void hideThumbnailViewBrowserAnimated(bool animated) override;
    bool isThumbnailBrowserHidden() const override;
    void willStartDragAndDrop() override;
    void willExecuteExport() override;
    void didPerformUndo() override;
    void didPerformRedo() override;

private:
    KLMainWindowParts &mParts;
    KLMainWindowSelection &mSelection;
    KLMainWindowSideBars &mSideBars;
    KLCaptureTray &mTray;
};
