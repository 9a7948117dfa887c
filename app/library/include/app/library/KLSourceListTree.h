#pragma once

#include "app/library/KLOutlineNode.h"

#include <QList>
#include <QStringList>
#include <QVariantMap>

#include <memory>

// The group types of the source list beside the collection types.
inline constexpr qint32 kLibraryGroupType = 32;
inline const QString kShouldCreateChildNodeKey = QStringLiteral("kShoudCreateChildNode");
inline const QString kDocumentCountKey = QStringLiteral("DocumentCount");

// What the source list remembers in the user defaults.
struct KLSourceListSettings
{
    bool isUpdate = false;
    QStringList displayedSmartCollections;
    QStringList smartCollectionOrder;
    QStringList newCollectionOrder;
};

// The names and images the built-in collections show, from the bundle's
// "DefaultCollectionsLocalized" and "KLDefaultCollectionInfo".
struct KLDefaultCollectionRecords
{
    QVariantMap localizedKeys; // stored name → record key
    QVariantMap records;       // record key → {"Name", "Image", "Category", "Order"}
    static KLDefaultCollectionRecords fromBundle();
};

// The source list's tree: the root with the Library group (built-in
// collections and the trash), the smart group and the collection group, in
// this order whatever the order of the collection list. Each collection
// shows the picture of its kind; a built-in one the picture of its record. Empty smart
// collections the user has not seen yet are held back, except the three
// built-in ones.
class KLSourceListTree
{
public:
    static std::unique_ptr<KLOutlineNode> build(const QList<QVariantMap> &collections,
                                                const KLDefaultCollectionRecords &defaults,
                                                const KLSourceListSettings &settings, QList<QVariantMap> *heldBack);
    // Whether the collection is a smart one held back for as long as it is empty.
    static bool isHeldBackWhileEmpty(const QVariantMap &info, const KLSourceListSettings &settings);
    // A leaf for the collection under its group; nullptr for types without one.
    static KLOutlineNode *addCollection(KLOutlineNode &root, const QVariantMap &info,
                                        const KLDefaultCollectionRecords &defaults);
    // The children in the order of the keys; unlisted keys follow, in their order.
    static void applySavedOrder(KLOutlineNode &group, const QStringList &order);
    static QStringList childKeys(const KLOutlineNode &group);
    // The group of a collection type (types 1 and 2 in the Library group).
    static KLOutlineNode *groupForType(const KLOutlineNode &root, qint64 type);
    static KLOutlineNode *nodeForCollection(const KLOutlineNode &root, const QString &key, qint64 type);
    // The trash's picture: "Trash_Full" while it holds documents, else "Trash".
    static QString trashImage(bool holdsDocuments);
    // Gives the trash the picture for its content; the trash when its picture changed, else nullptr.
    static KLOutlineNode *updateTrashIcon(const KLOutlineNode &root, bool holdsDocuments);

private:
    static KLOutlineNode *ensureGroup(KLOutlineNode &root, qint32 type);
};
