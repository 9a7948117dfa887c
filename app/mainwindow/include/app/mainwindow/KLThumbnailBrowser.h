#pragma once

#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <memory>

class KLDocument;
class QWidget;
namespace platform {
class Responder;
}

// What the library's thumbnail browser tells the main window.
class KLBrowserViewControllerDelegate
{
public:
    virtual ~KLBrowserViewControllerDelegate() = default;
    // The user selected other documents (their keys).
    virtual void didChangeDocumentSelection(const QStringList &documentKeys, const QVariantMap &userInfo) = 0;
    // The user edited a document's title in place.
    virtual void editTitleOfDocument(const std::shared_ptr<KLDocument> &document, const QString &name) = 0;
    // The browser's own collapse control: collapses or opens the capture tray.
    virtual void hideThumbnailViewBrowserAnimated(bool animated) = 0;
    virtual bool isThumbnailBrowserHidden() const = 0;
    // Before a drag out of the browser or an export: the editor finishes its edit.
    virtual void willStartDragAndDrop() = 0;
    virtual void willExecuteExport() = 0;
    virtual void didPerformUndo() = 0;
    virtual void didPerformRedo() = 0;
};

// The library's thumbnail browser as the main window uses it: the full
// browser in the organizer, the capture tray in the edit layout. Only the
// view is required; the rest defaults to what a browser without that
// feature does.
class KLThumbnailBrowser
{
public:
    virtual ~KLThumbnailBrowser() = default;

    virtual QWidget *thumbnailView() = 0;
    virtual void setDelegate(KLBrowserViewControllerDelegate *delegate) { static_cast<void>(delegate); }
    // Fills the container with the view (default: the view placed over it).
    virtual void addToContainerView(QWidget *container);
    virtual void unload() {}
    virtual void refresh() {}
    virtual void showPlaceholder(bool show) { static_cast<void>(show); }
    virtual void showBrowser(bool show, bool animated);
    virtual void fadeOutBrowserView() {}
    virtual void fadeInBrowserView() {}

    // The organizer's and the tray's settings.
    virtual void setEnableEmptyDocumentCreation(bool enable) { static_cast<void>(enable); }
    virtual void setEnableActiveDocumentChange(bool enable) { static_cast<void>(enable); }
    virtual void setVerticalScrollBar(bool show) { static_cast<void>(show); }
    // With its folder options shown (the edit layout's capture tray) the
    // browser's top bar leaves kTrayButtonSpace points at its trailing end
    // to the window's button that collapses and opens the tray.
    virtual void setFolderOptionsMenu(bool show) { static_cast<void>(show); }
    static constexpr int kTrayButtonSpace = 30;
    // The collection pop-up's frame in the window while the folder options
    // show; empty otherwise.
    virtual QRectF collectionPopupFrame() const { return {}; }
    virtual void setHiddenZoomControls(bool hidden) { static_cast<void>(hidden); }
    virtual double zoomFactor() const { return mZoomFactor; }
    virtual void setZoomFactor(double factor) { mZoomFactor = factor; }

    virtual void loadInputCollection(const QString &collectionKey, bool animated);
    virtual QString collectionKey() const { return mCollectionKey; }
    virtual void scrollToSelectedDocument() {}
    // The height of the collection header that stays visible over a collapsed tray.
    virtual double heightOfCollectionTrayHeader() const { return 35; }
    virtual void saveDataToUserDefaults() {}
    // The View menu's sorting: by date or name, ascending or descending (the item's tag).
    virtual void sortByField(int tag) { static_cast<void>(tag); }
    virtual void sortByOrder(int tag) { static_cast<void>(tag); }

    // Keyboard focus and the commands it performs.
    virtual platform::Responder *responder() { return nullptr; }
    virtual bool isFirstResponder() const;
    virtual QWidget *keyView() { return thumbnailView(); }

private:
    double mZoomFactor = 0.3;
    QString mCollectionKey;
};
