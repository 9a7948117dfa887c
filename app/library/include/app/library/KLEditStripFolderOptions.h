#pragma once

#include "platform/foundation/NotificationCenter.h"

#include <QObject>
#include <QPointer>

class KLThumbnailViewController;
class QAction;
class QMenu;
class QToolButton;
class QWidget;

// The folder options of the edit strip's bar: the collection pop-up, whose
// items show another collection in the strip (the input collection's item
// carries the "Symbol" picture), and the previous and next buttons, which
// open the neighbouring document of the input collection in the editor.
// Shown together, only while the browser is the edit layout's strip.
class KLEditStripFolderOptions : public QObject
{
public:
    // The options' view is made in bar, hidden.
    KLEditStripFolderOptions(KLThumbnailViewController &browser, QWidget *bar);

    QWidget *view() const { return mView; }
    void setShown(bool shown);
    QToolButton *collectionMenuPopUp() const { return mCollectionMenuPopUp; }
    QMenu *collectionsMenu() const { return mCollectionsMenu; }
    QToolButton *previousDocumentButton() const { return mPreviousDocument; }
    QToolButton *nextDocumentButton() const { return mNextDocument; }

    // The pop-up's items anew, the input collection's chosen.
    void reloadCollections();
    void moveToPreviousDocument();
    void moveToNextDocument();

private:
    // The pop-up's tool tip: the collection's display name.
    void setCollectionPopupTooltip(const QString &collectionKey);
    void showCollectionTitle(const QString &title);
    void selectInputCollectionItem();
    // The action of the pop-up's items: the item's collection is shown.
    void changeCollection(QAction *item);
    // Enables the previous and next buttons for the active document.
    void validateNavigationControls();
    void setImagesForButtons();
    qint64 activeDocumentIndex() const;
    void activateDocumentAt(qint64 index);

    KLThumbnailViewController &mBrowser;
    QWidget *mView = nullptr;
    QToolButton *mCollectionMenuPopUp = nullptr;
    QMenu *mCollectionsMenu = nullptr;
    QPointer<QAction> mPreviouslySelectedCollection;
    QToolButton *mPreviousDocument = nullptr;
    QToolButton *mNextDocument = nullptr;
    platform::ObserverToken mActiveDocumentObserver;
};
