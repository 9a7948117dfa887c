#pragma once

#include "shared/library/KLCollection.h"

#include <functional>
#include <optional>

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
    void resetPersistentId()
    {
        mPersistentId = -1;
        ++mGeneration;
    }
    qint64 numberOfDocuments(const QVariantMap &sortCriteria) override;

    // A fetch of the members of a collection of rules (not a search) that
    // may run on any thread: what it needs, taken from the collection on the
    // main thread, and the list it found, which the collection adopts there.
    struct MembersFetch
    {
        QString collectionKey;
        QVariantMap rules;
        QVariantMap sortCriteria;
        QStringList listed;
        bool membersStored = false;
        qint32 persistentId = 0;
        quint64 generation = 0;
        // Nothing when the database did not answer.
        std::optional<QStringList> found;
    };
    // Whether the list in memory is that of the database's change counter.
    bool isCurrent() const;
    MembersFetch membersFetch(const QVariantMap &sortCriteria) const;
    // Fills the fetch's list and stores the members that changed.
    static void runMembersFetch(MembersFetch &fetch);
    // Takes the list found unless the collection's rules or list changed
    // since the fetch was taken.
    void adoptMembers(MembersFetch fetch);

private:
    TypeLookup mTypeOf;
    QVariantMap mSmartRules;
    QString mParentCollectionKey;
    qint32 mPersistentId = 0;
    bool mMembersStored = false;
    quint64 mGeneration = 0;
};
