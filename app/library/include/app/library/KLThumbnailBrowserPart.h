#pragma once

#include "app/mainwindow/KLThumbnailBrowser.h"

#include <memory>

class KLOrganizerHandler;
class KLThumbnailViewController;

// The library's thumbnail browser as the main window holds it: the organizer
// grid with a vertical scroll bar, the capture tray's strip without one. A
// document opened from it (a double click, the Open item) becomes the active
// one in the edit layout. Its selection, the user's or the one a refresh
// keeps, goes to the delegate (the main window's information panel), and so
// do its undos and redos and the start of a drag out of it. Its create-new
// cell and button ask for a blank canvas.
class KLThumbnailBrowserPart : public KLThumbnailBrowser
{
public:
    explicit KLThumbnailBrowserPart(KLOrganizerHandler &organizer);
    ~KLThumbnailBrowserPart() override;

    KLThumbnailViewController &controller() const { return *mController; }

    QWidget *thumbnailView() override;
    // The delegate hears of every change of the selection.
    void setDelegate(KLBrowserViewControllerDelegate *delegate) override;
    // The collection shown again, its selection kept and scrolled into view.
    void refresh() override;
    // A search ends: the collection searched is shown again.
    void unload() override;
    void showPlaceholder(bool show) override;
    // A hidden tray also hides the edit strip's create-new button.
    void showBrowser(bool show, bool animated) override;
    void scrollToSelectedDocument() override;
    void setHiddenZoomControls(bool hidden) override;
    // The grid: it takes the keys and performs the menus' document commands.
    platform::Responder *responder() override;
    QWidget *keyView() override;
    void setEnableEmptyDocumentCreation(bool enable) override;
    void setEnableActiveDocumentChange(bool enable) override;
    void setVerticalScrollBar(bool show) override;
    void setFolderOptionsMenu(bool show) override;
    QRectF collectionPopupFrame() const override;
    double zoomFactor() const override;
    void setZoomFactor(double factor) override;
    void loadInputCollection(const QString &collectionKey, bool animated) override;
    QString collectionKey() const override;
    void saveDataToUserDefaults() override;
    void sortByField(int tag) override;
    void sortByOrder(int tag) override;

private:
    void openDocument(const QString &documentKey);

    std::unique_ptr<KLThumbnailViewController> mController;
    KLBrowserViewControllerDelegate *mDelegate = nullptr;
};
