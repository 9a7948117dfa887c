#pragma once

#include "shared/library/KLCollection.h"

#include <functional>

// A collection whose members its rules select: the library collections, the
// trash, the user's smart collections and the browser's searches (type 16,
// within a parent collection). Its list is fetched again only when the
// database's change counter moved since the last fetch, or after a reset.
class KLSmartCollection : public KLCollection
{
public:
    // The type of a collection by key; 0 for none.
    using TypeLookup = std::function<qint64(const QString &collectionKey)>;

    explicit KLSmartCollection(TypeLookup typeOf = {}) : mTypeOf(std::move(typeOf)) {}

    const QVariantMap &smartRules() const { return mSmartRules; }
    // Takes the parent collection from the rules' "ParentCollectionKey";
    // other rules than those held make the next count fetch.
    void setSmartRules(const QVariantMap &rules);
    QString parentCollectionKey() const override { return mParentCollectionKey; }
    void setParentCollectionKey(const QString &key) { mParentCollectionKey = key; }
    // The next count fetches.
    void resetPersistentId() { mPersistentId = -1; }
    qint64 numberOfDocuments(const QVariantMap &sortCriteria) override;

private:
    TypeLookup mTypeOf;
    QVariantMap mSmartRules;
    QString mParentCollectionKey;
    qint32 mPersistentId = 0;
    bool mMembersStored = false;
};
