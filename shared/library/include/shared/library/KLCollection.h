#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <limits>

// A named list of document keys, one entry of the library's source list. A
// user collection (type 8) holds the documents the user put in it; its list
// is read again from the library database on every count. The list in
// memory is what the browser shows between counts.
class KLCollection
{
public:
    static constexpr qint64 kNotFound = std::numeric_limits<qint64>::max();

    KLCollection() = default;
    virtual ~KLCollection() = default;
    KLCollection(const KLCollection &) = delete;
    KLCollection &operator=(const KLCollection &) = delete;

    const QString &collectionKey() const { return mCollectionKey; }
    void setCollectionKey(const QString &key) { mCollectionKey = key; }
    const QString &collectionName() const { return mCollectionName; }
    void setCollectionName(const QString &name) { mCollectionName = name; }
    qint32 collectionType() const { return mCollectionType; }
    void setCollectionType(qint32 type) { mCollectionType = type; }

    // The list as last fetched (and changed since), without a fetch.
    const QStringList &documentKeys() const { return mDocKeyArray; }
    QString documentKeyAtIndex(qsizetype index) const { return mDocKeyArray.value(index); }
    bool containsDocumentKey(const QString &key) const { return mDocKeyArray.contains(key); }
    qint64 indexOfDocumentForKey(const QString &key) const;
    // Fetches the list in the order of the sort criteria; its length. A list
    // the database could not answer (another program holding it) stays as it
    // was.
    virtual qint64 numberOfDocuments(const QVariantMap &sortCriteria);
    // Makes the stored membership what the list holds, for a search within
    // the collection; a user collection's list is its stored membership.
    virtual void storeMembers() {}

    // Writes the membership unless the list holds the key already; the list
    // shows it after the next fetch.
    void addDocumentForKey(const QString &key);
    // Out of the list and out of the stored membership.
    void deleteDocumentForKey(const QString &key);
    // Out of the list only.
    void deleteDocumentForKeys(const QStringList &keys);
    void deleteAllDocuments() { mDocKeyArray.clear(); }
    // Stores the name; the name in memory changes only when that succeeded.
    int updateNameWithNewName(const QString &name);
    virtual QString parentCollectionKey() const { return {}; }

protected:
    QStringList mDocKeyArray;

private:
    QString mCollectionKey;
    QString mCollectionName;
    qint32 mCollectionType = 0;
};
