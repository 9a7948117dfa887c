// The thumbnail cache: its capacity and recency, the keys' single entries,
// moving an image to a new key, readers and writers on several threads; and
// the activation of a collection.
#include "LibraryTestSupport.h"

#include "shared/library/KLActiveCollectionAction.h"
#include "shared/library/KLThumbnailManager.h"

#include "shared/capturedocuments/KLEngine.h"
#include "shared/defaults/KLUserDefaults.h"

#include "platform/foundation/NotificationCenter.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using namespace librarytests;

namespace {

QString key(int i)
{
    return QStringLiteral("Document%1").arg(i);
}

} // namespace

TEST(KLThumbnailManagerTest, TheCacheKeepsTheMostRecentImagesUpToItsCapacity)
{
    KLThumbnailManager cache;
    const QImage picture = testPicture();
    // After 200 stores the keys 49 to 199 are left, 151 in all, so key 48 is the last one pushed
    // out.
    for (int i = 0; i < 200; ++i)
        cache.setThumbnailImage(picture, key(i));
    EXPECT_EQ(cache.recentKeys().size(), KLThumbnailManager::kCapacity);
    EXPECT_TRUE(cache.thumbnailForDocumentWithKey(key(48)).isNull());
    EXPECT_FALSE(cache.thumbnailForDocumentWithKey(key(49)).isNull());

    // Reading a recent key leaves the order; reading an older one brings it to the front.
    const QString stable = cache.recentKeys().at(KLThumbnailManager::kStableEntries - 1);
    // The first kStableEntries positions do not move when read. These two keys sit on either side
    // of that limit, the last that stays and the first that jumps to the front.
    const QString older = cache.recentKeys().at(KLThumbnailManager::kStableEntries);
    cache.thumbnailForDocumentWithKey(stable);
    EXPECT_EQ(cache.recentKeys().indexOf(stable), KLThumbnailManager::kStableEntries - 1);
    cache.thumbnailForDocumentWithKey(older);
    EXPECT_EQ(cache.recentKeys().first(), older);

    // A key stored again keeps its image however many others follow its first store.
    KLThumbnailManager again;
    again.setThumbnailImage(picture, key(0));
    for (int i = 1; i < KLThumbnailManager::kCapacity; ++i)
        again.setThumbnailImage(picture, key(i));
    // The cache is exactly full and key 0 is its oldest entry. Storing it again must make it the
    // newest without pushing anything out, so the next new key costs key 1 its place.
    again.setThumbnailImage(picture, key(0));
    again.setThumbnailImage(picture, key(1000));
    EXPECT_FALSE(again.thumbnailForDocumentWithKey(key(0)).isNull());
    EXPECT_TRUE(again.thumbnailForDocumentWithKey(key(1)).isNull());

    // The image moves: the old key must then find nothing and the new one the image.
    again.replaceDocumentImage(key(0), QStringLiteral("Renamed"));
    EXPECT_TRUE(again.thumbnailForDocumentWithKey(key(0)).isNull());
    EXPECT_FALSE(again.thumbnailForDocumentWithKey(QStringLiteral("Renamed")).isNull());
    again.deleteThumbnailImageForDocumentWithKey(QStringLiteral("Renamed"));
    EXPECT_FALSE(again.recentKeys().contains(QStringLiteral("Renamed")));
    // A null image must not take an entry, since a lookup shows a missing image as null too.
    again.setThumbnailImage(QImage(), key(5000));
    EXPECT_FALSE(again.recentKeys().contains(key(5000)));
}

TEST(KLThumbnailManagerTest, ReadersAndWritersOnSeveralThreadsKeepTheCacheWhole)
{
    KLThumbnailManager cache;
    const QImage picture = testPicture();
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // The thread number is captured by value because the loop goes on changing it. The cache
        // and the picture are captured by reference and outlive the threads, which are joined
        // below.
        threads.emplace_back([&cache, &picture, t] {
            for (int i = 0; i < 400; ++i) {
                // Each writer goes through 180 keys, more than the 151 the cache holds, so images
                // are pushed out while others read.
                const QString mine = key(t * 1000 + i % 180);
                if (t % 2 == 0) {
                    cache.setThumbnailImage(picture, mine);
                    // The new keys are only 13, so images are soon moved onto keys already in use.
                    // When i divides by both 7 and 11, as 77 does, the delete below meets a key
                    // that was just moved away.
                    if (i % 7 == 0)
                        cache.replaceDocumentImage(mine, key(t * 1000 + 500 + i % 13));
                    if (i % 11 == 0)
                        cache.deleteThumbnailImageForDocumentWithKey(mine);
                } else {
                    // Threads 1 and 3 read the key ranges of writers 0 and 2, so both sides meet
                    // on the same entries.
                    cache.thumbnailForDocumentWithKey(key((t - 1) * 1000 + i % 180));
                }
            }
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    // A copy taken once the threads have ended. The lookups below may reorder the cache without
    // disturbing this loop.
    const QStringList keys = cache.recentKeys();
    EXPECT_LE(keys.size(), KLThumbnailManager::kCapacity);
    // A key listed twice would make the set smaller than the list.
    EXPECT_EQ(QSet<QString>(keys.cbegin(), keys.cend()).size(), keys.size());
    for (const QString &cached : keys)
        EXPECT_FALSE(cache.thumbnailForDocumentWithKey(cached).isNull()) << qPrintable(cached);
}

TEST(KLActiveCollectionActionTest, ActivatingAnotherCollectionStoresItAndTellsOnce)
{
    int posted = 0;
    // The token is kept to the end of the test and, declared after the counter, is destroyed
    // before it.
    const platform::ObserverToken token = platform::NotificationCenter::defaultCenter().addObserver(
        kKLActiveCollectionChangedNotification, [&posted](const platform::Notification &) { ++posted; });
    KLActiveCollectionAction::executeActivateCollection(QStringLiteral("Collection7"), nullptr);
    EXPECT_EQ(KLEngine::sharedEngine().activeCollectionKey(), QStringLiteral("Collection7"));
    EXPECT_EQ(KLUserDefaults::stringForKey(QStringLiteral("CollectionKey")), QStringLiteral("Collection7"));
    EXPECT_EQ(posted, 1);
    // Builds the same key as a new string at run time, so it must be recognised by its text. No
    // second post may follow.
    KLActiveCollectionAction::executeActivateCollection(QString::fromUtf8("Collection7"), nullptr);
    EXPECT_EQ(posted, 1);
    // The engine and the defaults are shared, so both are put back for the tests that follow.
    KLEngine::sharedEngine().setActiveCollectionKey({});
    KLUserDefaults::removeObjectForKey(QStringLiteral("CollectionKey"));
}
