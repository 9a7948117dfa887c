/*
 * Makes keys from a prefix and an atomic counter, and marks the counts dirty when one moves.
 */
#include "shared/database/KLKeyGenerator.h"

QString KLKeyGenerator::generateDocumentKey()
{
    return nextKey(mDocumentKeyCount, kDocumentKeyPrefix);
}

QString KLKeyGenerator::generateCollectionKey()
{
    return nextKey(mCollectionKeyCount, kCollectionKeyPrefix);
}

QString KLKeyGenerator::nextKey(std::atomic<qint64> &counter, const QString &prefix)
{
    // The counter holds the last number given, so 41 leads to 42.
    const qint64 number = ++counter;
    mKeyCountIsDirty.store(true);
    return prefix + QString::number(number);
}

void KLKeyGenerator::reserveDocumentKey(const QString &key)
{
    if (!key.startsWith(kDocumentKeyPrefix))
        return;
    const QString digits = key.mid(kDocumentKeyPrefix.size());
    bool isNumber = false;
    const qint64 number = digits.toLongLong(&isNumber);
    // "Document007" and "Document+7" are not keys the counter makes.
    if (!isNumber || number < 1 || QString::number(number) != digits)
        return;
    qint64 count = mDocumentKeyCount.load();
    while (count < number) {
        // A failed exchange reloads count, so the loop also ends when another thread has moved the
        // counter to this number or beyond.
        if (mDocumentKeyCount.compare_exchange_weak(count, number)) {
            mKeyCountIsDirty.store(true);
            return;
        }
    }
}
