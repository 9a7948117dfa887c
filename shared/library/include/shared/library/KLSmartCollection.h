#pragma once

#include "shared/library/KLCollection.h"

#include <functional>

// A collection whose members its rules select: the library collections, the
// trash, the user's smart collections and the browser's searches (type 16,
// within a parent collection). Its list is fetched again only when the
// database's change counter moved since the last fetch, or after a reset.
// Its stored members (which searches within it read) follow its list when a
// search within it is counted, not at each count of its own.
class KLSmartCollection : public KLCollection
{
public:
    // A collection by key; none for a key not known.
    using CollectionLookup = std::function<KLCollection *(const QString &collectionKey)>;

    explicit KLSmartCollection(CollectionLookup collectionFor = {}) : mCollectionFor(std::move(collectionFor)) {}

    const QVariantMap &smartRules() const { return mSmartRules; }
    // Takes the parent collection from the rules' "ParentCollectionKey";
    // other rules than those held make the next count fetch.
    void setSmartRules(const QVariantMap &rules);
    QString parentCollectionKey() const override { return mParentCollectionKey; }
    void setParentCollectionKey(const QString &key) { mParentCollectionKey = key; }
    // The next count fetches.
    void resetPersistentId() { mPersistentId = -1; }
    qint64 numberOfDocuments(const QVariantMap &sortCriteria) override;
    // Whether the list in memory is the one a count would fetch now.
    bool isListCurrent() const;
    void storeMembers() override;

private:
    // The parent's type for the search's rules, its members stored for the search to read.
    qint64 prepareParentForSearch(const QVariantMap &sortCriteria);

    CollectionLookup mCollectionFor;
    QVariantMap mSmartRules;
    QString mParentCollectionKey;
    qint32 mPersistentId = 0;
    bool mMembersStored = false;
};
