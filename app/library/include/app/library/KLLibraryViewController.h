#pragma once

#include "platform/foundation/NotificationCenter.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <vector>

class KLOrganizerHandler;
class KLSmartFolderSheet;
class KLSourceListModel;
class QMenu;
class QModelIndex;
class QTreeView;
class QWidget;

// The library's source list: the Library group (built-in collections and
// the trash), the smart collections and the user's collections, built from
// the organizer once the library has loaded. Choosing a collection makes it
// the active one, which the browser then shows. It creates, renames,
// duplicates and deletes collections, edits smart collections in their
// sheet, keeps the user's order and the groups' expansion, and takes
// documents dropped onto collections and the trash. The main window creates
// one, places view() and calls didLoadLibrary(). Main thread.
class KLLibraryViewController : public QObject
{
    Q_OBJECT

public:
    using DocumentDropHandler = std::function<bool(const QStringList &sourceAndDocuments, const QString &collectionKey)>;

    explicit KLLibraryViewController(KLOrganizerHandler &organizer, QObject *parent = nullptr);
    ~KLLibraryViewController() override;

    // The outline, made on creation; the caller places it.
    QWidget *view() const;
    QTreeView *libraryView() const { return mLibraryView; }
    // The thumbnail browser's drop (KLBrowserViewController::dropDocuments).
    void setDocumentDropHandler(DocumentDropHandler handler);

    void didLoadLibrary();
    void selectCollection(const QString &collectionKey);
    QString selectedCollectionKey() const;
    // The category (0 images, 1 videos) of the selected built-in collection, else 2.
    qint32 activeCollectionMediaType() const;
    // The smart collections held back because they are empty.
    QStringList heldBackCollectionKeys() const;

    // --- Editing
    // A new user collection, selected and ready for its name; its key.
    QString createCollection();
    // A new smart collection from the sheet's info; its key.
    QString createSmartCollection(const QVariantMap &info);
    void editSmartCollection(const QString &collectionKey, const QVariantMap &info);
    // Opens the smart-collection sheet, for a new collection or the selected one.
    void openSmartCollectionSheet(bool editing);
    bool renameCollection(const QString &collectionKey, const QString &name);
    QString duplicateCollection(const QString &collectionKey);
    // Asks first unless the collection is empty or the user said not to.
    void deleteCollection(const QString &collectionKey);
    QMenu *menuForCollection(const QString &collectionKey);

Q_SIGNALS:
    void collectionSelected(const QString &collectionKey);

private:
    void rebuild(const QString &selectKey);
    void selectionDidChange();
    void activeCollectionDidChange(const void *sender);
    void showNonEmptySmartCollections();
    // The trash's picture follows its content.
    void updateTrashIcon();
    void saveOrder(qint32 groupType);
    void saveExpansion();
    void restoreExpansion();
    void removeCollection(const QString &collectionKey);

    KLOrganizerHandler &mOrganizer;
    std::unique_ptr<KLSourceListModel> mModel;
    std::unique_ptr<QWidget> mView;
    QTreeView *mLibraryView = nullptr;
    KLSmartFolderSheet *mSmartFolderHandler = nullptr;
    QList<QVariantMap> mEmptyCollectionList;
    QMenu *mMenu = nullptr;
    bool mAllowSelection = true;
    std::vector<platform::ObserverToken> mObservers;
};
