#pragma once

#include "app/library/KLSourceListValidation.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/ViewController.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <vector>

class KLOrganizerHandler;
class KLOutlineNode;
class KLSmartFolderSheet;
class KLSourceListModel;
class QAction;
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
// documents dropped onto collections and the trash; documents dropped onto
// the Collections group make a new collection of them. It performs the
// collection actions of the menus (KLSourceListValidation) and validates
// them; as the outline's view controller it stands in the responder chain
// while the outline has the focus. The main window creates one, places
// view() (the outline, made on creation) and calls didLoadLibrary(). Main
// thread.
class KLLibraryViewController : public QObject, public platform::ViewController
{
    Q_OBJECT

public:
    explicit KLLibraryViewController(KLOrganizerHandler &organizer, QObject *parent = nullptr);
    ~KLLibraryViewController() override;

    QTreeView *libraryView() const { return mLibraryView; }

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
    // A new user collection of the dropped documents (the source collection
    // first), selected and ready for its name; its key, empty when the
    // documents cannot go into a collection.
    QString createCollectionWithDocuments(const QStringList &sourceAndDocuments);
    // The context menu of a collection or a group row, its items validated
    // when it opens; nullptr for rows without one.
    QMenu *menuForRow(const QModelIndex &index);

    bool validateMenuItem(QAction &item) override;
    KLSourceListFacts currentFacts() const;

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
    void declareCollectionActions();
    // The tag of "createCollection:": 4 opens the sheet of a new smart
    // collection, any other makes a user collection.
    void createCollectionOfKind(qint64 tag);
    void performTrashAction(const QString &action);
    // The selection activated again: the browser shows what it holds now.
    void reactivateSelection();
    bool canDropDocuments(const QStringList &sourceAndDocuments, const KLOutlineNode &target) const;
    bool dropDocuments(const QStringList &sourceAndDocuments, const KLOutlineNode &target);
    QAction *addMenuItem(const char *titleKey, const QString &action, qint64 tag = 0);

    KLOrganizerHandler &mOrganizer;
    std::unique_ptr<KLSourceListModel> mModel;
    QTreeView *mLibraryView = nullptr;
    KLSmartFolderSheet *mSmartFolderHandler = nullptr;
    QList<QVariantMap> mEmptyCollectionList;
    QMenu *mMenu = nullptr;
    bool mAllowSelection = true;
    std::vector<platform::ObserverToken> mObservers;
};
