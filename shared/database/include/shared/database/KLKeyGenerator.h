#pragma once

#include <QString>
#include <atomic>

inline const QString kDocumentKeyPrefix = QStringLiteral("Document");
inline const QString kCollectionKeyPrefix = QStringLiteral("Collection");

// Hands out the keys of documents ("Document1", "Document2" ...) and collections
// ("Collection1" ...) from two counters, the numbers of the last keys handed out,
// which the library database stores and restores. Keys are never reused as long
// as the counters are restored before the first key is handed out.
//
// Handing out a key is one atomic step, so any thread may ask.
class KLKeyGenerator
{
public:
    KLKeyGenerator() = default;

    // Raises the counter, marks the counters changed and answers the new key.
    QString generateDocumentKey();
    QString generateCollectionKey();

    // Setting a counter does not mark the counters changed.
    qint64 documentKeyCount() const { return mDocumentKeyCount.load(); }
    void setDocumentKeyCount(qint64 count) { mDocumentKeyCount.store(count); }
    qint64 collectionKeyCount() const { return mCollectionKeyCount.load(); }
    void setCollectionKeyCount(qint64 count) { mCollectionKeyCount.store(count); }

    // True after a key was handed out since the mark was last cleared; one mark
    // covers both counters.
    bool isKeyCountDirty() const { return mKeyCountIsDirty.load(); }
    void setDocumentKeyCountDirty(bool dirty) { mKeyCountIsDirty.store(dirty); }

    // Keeps a document key that is already in use from being handed out: a key
    // of the form "Document<n>" raises the counter to n when it is lower, and
    // marks the counters changed. Other keys can never be handed out.
    void reserveDocumentKey(const QString &key);

private:
    QString nextKey(std::atomic<qint64> &counter, const QString &prefix);

    std::atomic<qint64> mDocumentKeyCount { 0 };
    std::atomic<qint64> mCollectionKeyCount { 0 };
    std::atomic<bool> mKeyCountIsDirty { false };
};
