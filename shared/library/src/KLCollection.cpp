/*
 * Holds the ordered document keys of one collection and passes changes on to the database. The
 * list in memory is replaced by each count that succeeds, so keys and indexes are as of the last
 * such count.
 */
#include "shared/library/KLCollection.h"

#include "shared/database/KLDatabaseInterface.h"

qint64 KLCollection::indexOfDocumentForKey(const QString &key) const
{
    const qsizetype index = mDocKeyArray.indexOf(key);
    return index < 0 ? kNotFound : qint64(index);
}

qint64 KLCollection::numberOfDocuments(const QVariantMap &sortCriteria)
{
    // A list that could not be read stays as it was.
    QStringList fetched;
    if (KLDatabaseInterface::sharedDatabaseInterface().documentKeysFromCollectionForKey(fetched, mCollectionKey, sortCriteria)
        == KLDatabaseInterface::kResultDone)
        mDocKeyArray = std::move(fetched);
    return mDocKeyArray.size();
}

// The key goes to the database only; the list in memory shows it after the next count.
void KLCollection::addDocumentForKey(const QString &key)
{
    if (!mDocKeyArray.contains(key))
        KLDatabaseInterface::sharedDatabaseInterface().writeDocumentKey(key, mCollectionKey);
}

void KLCollection::deleteDocumentForKey(const QString &key)
{
    mDocKeyArray.removeAll(key);
    KLDatabaseInterface::sharedDatabaseInterface().deleteDocumentKey(key, mCollectionKey);
}

// Changes the list in memory only, unlike the call for a single key, which also tells the
// database.
void KLCollection::deleteDocumentForKeys(const QStringList &keys)
{
    for (const QString &key : keys)
        mDocKeyArray.removeAll(key);
}

int KLCollection::updateNameWithNewName(const QString &name)
{
    const int result = KLDatabaseInterface::sharedDatabaseInterface().updateCollectionName(name, mCollectionKey);
    if (result == KLDatabaseInterface::kResultDone)
        mCollectionName = name;
    return result;
}
