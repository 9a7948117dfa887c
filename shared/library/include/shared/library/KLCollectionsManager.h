#pragma once

#include "shared/library/KLCollection.h"

#include "shared/database/KLDatabaseKeys.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <memory>

// Every collection of the open library by key, in the order the database
// lists them and then the order of making; the trash and the two library
// collections; the browser's sort criteria ("SortField", "SortOrder"),
// which every fetch passes to the database. The library collection of
// videos is the one whose rule selects movies, whatever its name reads.
class KLCollectionsManager
{
public:
    KLCollectionsManager() = default;
    KLCollectionsManager(const KLCollectionsManager &) = delete;
    KLCollectionsManager &operator=(const KLCollectionsManager &) = delete;

    // Loads the database's collections; true when there was one.
    bool loadCollections();
    KLCollection *collectionForKey(const QString &key) const;
    qint64 collectionTypeForKey(const QString &key) const;
    qsizetype numberOfCollections() const { return mCollectionList.size(); }
    // One info dictionary per collection, in display order.
    QList<QVariantMap> collectionListForDisplay();
    // With lazy listing on and "DisplayedSmartCollections" not set, a smart
    // collection of the user also tells its "DocumentCount" (a fetch).
    QVariantMap buildInformationFromCollection(KLCollection &collection);
    // Nothing for an unknown type.
    std::unique_ptr<KLCollection> buildCollectionFromInfo(const QVariantMap &info) const;

    // A new collection (a default name and a new key when the info has
    // none); a search is made in memory only and answers 0. Result code.
    int createCollectionWithInfo(QVariantMap &info);
    int renameCollectionWithInfo(const QVariantMap &info);
    // The same type and rules under a new key and a name of its own (the
    // name and " copy", then " copy 2" …, one no collection bears); no members.
    int duplicateCollectionWithInfo(QVariantMap &info);
    // 0 for no such collection.
    int deleteCollectionForKey(const QString &key);
    // A smart collection edited in its sheet: the info's "CollectionName"
    // and "SmartRules" stored and given to the collection of "CollectionKey",
    // which fetches its list anew at its next count; the database's result
    // code (0 for no such smart collection).
    int smartCollectionIsEditedWithInfo(const QVariantMap &info);
    bool enableLazyListing() const { return mEnableLazyListing; }
    void setEnableLazyListing(bool enable) { mEnableLazyListing = enable; }
    // Fetches the collection's list; 0 for no such collection.
    qint64 numberOfDocumentsFromCollectionForKey(const QString &key);
    // The number of documents of each collection of the keys (none for a key
    // of no collection). The smart collections whose lists are not current
    // are counted in one query that fetches no list; the others, and all of
    // them when that query fails, as by numberOfDocumentsFromCollectionForKey.
    QHash<QString, qint64> documentCountsOfCollections(const QStringList &keys);
    QString collectionKeyForCollectionWithName(const QString &name) const;
    QString generateUniqueNameForCollection() const;
    QString nameForCopyOf(const QString &name) const;
    // The default name of new collections.
    static QString defaultCollectionName();

    const QString &trashKey() const { return mTrashKey; }
    const QString &defaultCollectionKey() const { return mAllImagesKey; }
    const QString &defaultVideoCollectionKey() const { return mAllVideosKey; }
    QStringList documentKeysFromTrashCollection() const;
    bool areDocumentsInTrash();
    void emptyTrashCollection();
    void emptySelectedTrashCollectionForKeys(const QStringList &keys);
    // State 0 for every key of the trash's list (or the given keys); on
    // success they leave the trash's list. Result code.
    int restoreToOriginal();
    int restoreSelectedDocumentsWithKeys(const QStringList &keys);

    // --- Sort criteria
    const QVariantMap &sortCriteriaInfo() const { return mSortCriteriaInfo; }
    void loadSortCriteriaInfo();
    void saveSortCriteriaInfo() const;
    // Each makes every smart collection fetch again at its next count.
    void updateOrderInfoForTag(qint64 tag);
    void updateFieldInfoForTag(qint64 tag);
    void updateSmartCollectionsPersistentId();

private:
    void rememberSpecialCollection(const KLCollection &collection, const QVariantMap &info);
    void offerName(const QString &name);

    QHash<QString, std::shared_ptr<KLCollection>> mCollectionList;
    QStringList mCollectionListKeys;
    QSet<QString> mCollectionNames;
    QString mTrashKey;
    QString mAllImagesKey;
    QString mAllVideosKey;
    bool mEnableLazyListing = false;
    QVariantMap mSortCriteriaInfo { { kSortFieldKey, qint64(0) }, { kSortOrderKey, qint64(26) } };
};
