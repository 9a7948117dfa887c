/*
 * Turns a flat list of collection records into a tree of groups and leaves, and then looks up,
 * reorders and updates nodes in it. build() sets aside some empty smart collections, sends the
 * other records through addCollection(), and applies the saved orders last, once the leaves exist.
 * Groups are created on demand by ensureGroup(), so the sequence of the records does not affect
 * the sequence of the groups. New nodes are moved into the tree, and callers receive plain
 * pointers to them.
 */
#include "app/library/KLSourceListTree.h"

#include "shared/database/KLDatabaseKeys.h"

#include "platform/foundation/Bundle.h"

#include <QLoggingCategory>
#include <algorithm>

namespace {

Q_LOGGING_CATEGORY(lcSourceList, "pixmosa.app.library")

const QStringList kAlwaysShownSmartCollections { QStringLiteral("Recent"), QStringLiteral("Screen Snaps"),
                                                 QStringLiteral("Screencasts") };

// A failed read is logged and becomes an empty map, so callers need no error path of their own.
QVariantMap bundleDictionary(const QString &name)
{
    // Without it the collections keep their stored names and places.
    const platform::Result<QVariant> dictionary = platform::Bundle::mainBundle().propertyListResource(name);
    if (!dictionary)
        qCWarning(lcSourceList).noquote() << "no collection records:" << dictionary.error().localizedDescription();
    return dictionary.valueOr(QVariant()).toMap();
}

QString localized(const QString &text)
{
    return platform::Bundle::mainBundle().localizedString(text, text, QStringLiteral("Library"));
}

// The group's position among the root's children.
int groupRank(qint32 type)
{
    return type == kLibraryGroupType ? 0 : type == kSmartCollectionType ? 1
                                                                        : 2;
}

const char *groupName(qint32 type)
{
    return type == kLibraryGroupType ? "Library" : type == kSmartCollectionType ? "SmartCollections"
                                                                                : "Collections";
}

} // namespace

KLDefaultCollectionRecords KLDefaultCollectionRecords::fromBundle()
{
    return { bundleDictionary(QStringLiteral("DefaultCollectionsLocalized")),
             bundleDictionary(QStringLiteral("KLDefaultCollectionInfo")) };
}

// Returns the existing group or inserts a new one by rank, which keeps library, smart and user
// groups in that sequence whichever is requested first. If only the user group (rank 2) exists, a
// new library group (rank 0) stops at index 0 and lands before it.
KLOutlineNode *KLSourceListTree::ensureGroup(KLOutlineNode &root, qint32 type)
{
    if (KLOutlineNode *group = root.getNodeOfType(type))
        return group;
    auto group = std::make_unique<KLOutlineNode>();
    group->setCollectionType(type);
    group->setCollectionName(localized(QString::fromLatin1(groupName(type))));
    qsizetype at = 0;
    while (at < root.numberOfChildren() && groupRank(root.childAtIndex(at)->collectionType()) < groupRank(type))
        ++at;
    return root.insertChildNode(std::move(group), at);
}

// Library and trash collections share one group, while smart and user collections sit in a group
// that carries their own type. The result is null for other types, and also when the group has not
// been created yet.
KLOutlineNode *KLSourceListTree::groupForType(const KLOutlineNode &root, qint64 type)
{
    if (type == kLibraryCollectionType || type == kTrashCollectionType)
        return root.getNodeOfType(kLibraryGroupType);
    if (type == kSmartCollectionType || type == kUserCollectionType)
        return root.getNodeOfType(static_cast<qint32>(type));
    return nullptr;
}

KLOutlineNode *KLSourceListTree::nodeForCollection(const KLOutlineNode &root, const QString &key, qint64 type)
{
    const KLOutlineNode *group = groupForType(root, type);
    return group ? group->getNodeWithKey(key) : nullptr;
}

KLOutlineNode *KLSourceListTree::addCollection(KLOutlineNode &root, const QVariantMap &info,
                                               const KLDefaultCollectionRecords &defaults)
{
    const auto type = static_cast<qint32>(info.value(kCollectionTypeKey).toLongLong());
    KLOutlineNode *group = nullptr;
    if (type == kLibraryCollectionType || type == kTrashCollectionType)
        group = ensureGroup(root, kLibraryGroupType);
    else if (type == kSmartCollectionType || type == kUserCollectionType)
        group = ensureGroup(root, type);
    // The group is already in place at this point, so a record that declines a child node still
    // leaves its group behind. Only the exact text NO declines; a missing value creates the leaf.
    if (!group || info.value(kShouldCreateChildNodeKey).toString() == QStringLiteral("NO"))
        return nullptr;
    auto leaf = std::make_unique<KLOutlineNode>();
    leaf->setCollectionInfo(info);
    leaf->setCollectionType(type);
    leaf->setIsLeafNode(true);
    const QString stored = info.value(kCollectionNameKey).toString();
    // Leaves go to the end of their group unless the library branch below picks an earlier place.
    qsizetype at = group->numberOfChildren();
    if (type == kLibraryCollectionType) {
        // The lookup takes two steps: the stored name gives a key, and the key gives the record.
        // When no record is found, the defaults below apply: the stored name, category 2 and order
        // 0, which puts the leaf first.
        const QVariantMap record = defaults.records.value(defaults.localizedKeys.value(stored).toString()).toMap();
        leaf->setCollectionName(localized(record.value(QStringLiteral("Name"), stored).toString()));
        leaf->setCollectionCategory(record.value(QStringLiteral("Category"), 2).toInt());
        leaf->setCollectionOrder(record.value(QStringLiteral("Order"), 0).toInt());
        leaf->setCollectionImage(record.value(QStringLiteral("Image")).toString());
        // The order serves as an insertion index among the children present now, limited to their
        // number: order 5 in a group of 3 inserts at 3.
        at = std::min<qsizetype>(leaf->collectionOrder(), at);
    } else if (type == kTrashCollectionType) {
        leaf->setCollectionName(localized(QStringLiteral("ThrashCollection")));
        // The trash starts with its empty picture; updateTrashIcon() changes it once the contents
        // are known.
        leaf->setCollectionImage(trashImage(false));
    } else {
        leaf->setCollectionName(localized(stored));
        leaf->setCollectionImage(type == kSmartCollectionType ? QStringLiteral("Smart-Collection")
                                                              : QStringLiteral("Custom-Collection"));
    }
    return group->insertChildNode(std::move(leaf), at);
}

// Decides whether a collection may be left out, not whether it is empty; build() adds the count
// test. The always shown collections are matched by name, the displayed ones by key, and during an
// update nothing is held back.
bool KLSourceListTree::isHeldBackWhileEmpty(const QVariantMap &info, const KLSourceListSettings &settings)
{
    return !settings.isUpdate && info.value(kCollectionTypeKey).toLongLong() == kSmartCollectionType
        && !kAlwaysShownSmartCollections.contains(info.value(kCollectionNameKey).toString())
        && !settings.displayedSmartCollections.contains(info.value(kCollectionKey).toString());
}

std::unique_ptr<KLOutlineNode> KLSourceListTree::build(const QList<QVariantMap> &collections,
                                                       const KLDefaultCollectionRecords &defaults,
                                                       const KLSourceListSettings &settings,
                                                       QList<QVariantMap> *heldBack)
{
    auto root = std::make_unique<KLOutlineNode>();
    // An empty list gives a bare root without groups, whereas a list whose records are all held
    // back still gets the three groups below.
    if (collections.isEmpty())
        return root;
    for (const QVariantMap &info : collections) {
        if (isHeldBackWhileEmpty(info, settings) && info.value(kDocumentCountKey).toLongLong() <= 0) {
            // Held back records are appended in input order, and the caller's list is not cleared
            // first. Callers that do not need them pass null.
            if (heldBack)
                heldBack->append(info);
            continue;
        }
        addCollection(*root, info, defaults);
    }
    // Groups that received no record are added here, and the two dereferences below depend on it.
    ensureGroup(*root, kLibraryGroupType);
    ensureGroup(*root, kSmartCollectionType);
    ensureGroup(*root, kUserCollectionType);
    applySavedOrder(*root->getNodeOfType(kSmartCollectionType), settings.smartCollectionOrder);
    applySavedOrder(*root->getNodeOfType(kUserCollectionType), settings.newCollectionOrder);
    return root;
}

// Sorts the children by their position in the saved key list. Unknown keys all rank behind the
// last known one, and the stable sort keeps their present sequence. For children A, B, C, D and a
// saved order of C, A the ranks are 1, 2, 0, 2, which gives C, A, B, D.
void KLSourceListTree::applySavedOrder(KLOutlineNode &group, const QStringList &order)
{
    if (order.isEmpty())
        return;
    // The sort works on a separate list of pointers, so the group stays unchanged while its
    // children are being compared.
    std::vector<const KLOutlineNode *> children;
    for (qsizetype i = 0; i < group.numberOfChildren(); ++i)
        children.push_back(group.childAtIndex(i));
    const auto rank = [&order](const KLOutlineNode *node) {
        const qsizetype position = order.indexOf(node->collectionKey());
        return position < 0 ? order.size() : position;
    };
    std::stable_sort(children.begin(), children.end(),
                     [&rank](const KLOutlineNode *a, const KLOutlineNode *b) { return rank(a) < rank(b); });
    for (size_t i = 0; i < children.size(); ++i)
        group.reorderChildNode(children[i], static_cast<qsizetype>(i));
}

QString KLSourceListTree::trashImage(bool holdsDocuments)
{
    return holdsDocuments ? QStringLiteral("Trash_Full") : QStringLiteral("Trash");
}

// Returns the trash node only if its picture really changed. Null means that there is no trash
// node or that it already shows the right picture, so a caller can redraw on a non-null result
// alone.
KLOutlineNode *KLSourceListTree::updateTrashIcon(const KLOutlineNode &root, bool holdsDocuments)
{
    const KLOutlineNode *library = root.getNodeOfType(kLibraryGroupType);
    KLOutlineNode *trash = library ? library->getNodeOfType(kTrashCollectionType) : nullptr;
    if (!trash || trash->collectionImage() == trashImage(holdsDocuments))
        return nullptr;
    trash->setCollectionImage(trashImage(holdsDocuments));
    return trash;
}

// Lists the keys in child order, the same form that applySavedOrder() takes.
QStringList KLSourceListTree::childKeys(const KLOutlineNode &group)
{
    QStringList keys;
    for (qsizetype i = 0; i < group.numberOfChildren(); ++i)
        keys.append(group.childAtIndex(i)->collectionKey());
    return keys;
}
