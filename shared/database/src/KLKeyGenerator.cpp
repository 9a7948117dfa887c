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
    const qint64 number = ++counter;
    mKeyCountIsDirty.store(true);
    return prefix + QString::number(number);
}
