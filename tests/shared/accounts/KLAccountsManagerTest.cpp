/*
 * Checks the accounts manager against an in-memory secret store and the program's user defaults:
 * adding, deleting, saving, reading back, moving older entries over, and updating by the hour.
 * Most tests either write raw entries to the defaults and have readPublishAccounts turn them into
 * accounts, or change accounts and then look at what was stored. Passwords and tokens are followed
 * separately, because they belong in the secret store under the account's id and must not turn up
 * in the defaults. The manager is one shared object that outlives a test, so the fixture has to
 * empty its keys and read again before each one.
 */
#include "shared/accounts/KLAccountsManager.h"
#include "shared/accounts/KLAccountClasses.h"
#include "shared/accounts/KLGoogleDriveAccount.h"
#include "shared/accounts/KLPublishRequestProcessor.h"
#include "shared/accounts/KLPublishSites.h"

#include "KLTestSiteAnswers.h"
#include "RequestTestSupport.h"

#include "platform/foundation/UserDefaults.h"
#include "platform/system/MemorySecretStore.h"
#include "shared/defaults/KLUserDefaults.h"
#include "shared/sitecontract/KLSiteRequestTypes.h"
#include "testsupport/EventLoopWait.h"
#include "testsupport/ManualClock.h"

#include <QFile>
#include <QVariantList>
#include <gtest/gtest.h>

namespace {

class KLAccountsManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The plain pointer is taken before the move, since the shared store owns the object from
        // then on and the tests still need to look inside it.
        auto store = std::make_unique<platform::MemorySecretStore>();
        secrets = store.get();
        platform::SecretStore::setShared(std::move(store));
        // Removing the id count along with the list makes ids start at "1" again, which several
        // tests compare against literally.
        for (const QString &key : { KPublishingSiteInfo, kLastAccountKeyCount, kUploadProtocolDetails })
            KLUserDefaults::removeObjectForKey(key);
        // The shared manager may still hold the accounts of the previous test. Reading the emptied
        // defaults drops them, so this has to come after the keys are removed and the new store is
        // in place.
        manager().readPublishAccounts();
    }
    void TearDown() override { platform::SecretStore::setShared(nullptr); }

    static KLAccountsManager &manager() { return KLAccountsManager::sharedAccountsManager(); }
    // The smallest entry a new account can be made from here. It carries no id, so the manager has
    // to hand one out.
    static QVariantMap siteInfo(const QString &siteId)
    {
        return { { kPublishSiteIdKey, siteId }, { kAccountName, QString() }, { kIsValidated, false } };
    }
    // Reads the defaults directly instead of asking the manager, so a test sees what was really
    // saved. A missing key gives an empty list.
    static QVariantList stored() { return KLUserDefaults::objectForKey(KPublishingSiteInfo).toList(); }
    // The user defaults as written to their file.
    static QByteArray settingsFile()
    {
        // The file is read straight from disk, so changes still held in memory have to be written
        // out first.
        KLUserDefaults::synchronize();
        QFile file(KLUserDefaults::standardUserDefaults().filePath());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        return file.readAll();
    }
    // Turns the store's answer into an optional, so that a missing secret simply compares unequal
    // to the expected bytes and is not dereferenced.
    std::optional<QByteArray> secretOf(const QString &accountId) const
    {
        const auto found = secrets->find(QStringLiteral("Pixmosa publishing account"), accountId);
        return found ? std::optional<QByteArray>(*found) : std::nullopt;
    }

    // Not owned: it points into the shared store and is good only until TearDown replaces that
    // store.
    platform::MemorySecretStore *secrets = nullptr;
};

TEST_F(KLAccountsManagerTest, TheSiteListHoldsEverySiteInItsOrder)
{
    QStringList ids;
    for (const QVariant &entry : KLPublishSites::getPublishSiteInfo())
        ids.append(entry.toMap().value(kPublishSiteIdKey).toString());
    // Comparing the whole list at once makes the test fail for a site that is added, dropped or
    // moved.
    EXPECT_EQ(ids, QStringList({ kFTPSiteId, kSFTPSiteId, kFlickrSiteId, kYouTubeSiteId, kEverNoteSiteid, kTumblrSiteId, kDropboxSiteID, kGoogleDriveSiteId }));
}

TEST_F(KLAccountsManagerTest, IdsAreNeverGivenTwiceAndSitesWithoutAccountsAddNone)
{
    const auto first = manager().addAccountWithInfo(siteInfo(kFTPSiteId));
    const auto second = manager().addAccountWithInfo(siteInfo(kDropboxSiteID));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->getAccountId(), QStringLiteral("1"));
    EXPECT_EQ(second->getAccountId(), QStringLiteral("2"));
    // Deleting the newest account is the telling case. An id worked out from the remaining
    // accounts would be 2 again, whereas the separately stored count moves on to 3.
    manager().deleteAccountWithId(QStringLiteral("2"));
    EXPECT_EQ(manager().addAccountWithInfo(siteInfo(kTumblrSiteId))->getAccountId(), QStringLiteral("3"));

    // The first site is in the site list but takes no accounts here, the second is not in the
    // list. Both give null and leave the accounts with ids 1 and 3 as they were.
    for (const QString &site : { kFlickrSiteId, QStringLiteral("www.unknown.example") })
        EXPECT_EQ(manager().addAccountWithInfo(siteInfo(site)), nullptr) << site.toStdString();
    EXPECT_EQ(manager().accountInformation().size(), 2u);
    // No test line has called saveAccounts, so adding and deleting must write the list themselves.
    EXPECT_EQ(stored().size(), 2);
}

TEST_F(KLAccountsManagerTest, ListsAreReadBackInOrderWithoutUnknownSites)
{
    // The entry that makes no account stands in the middle, so the test also shows that its
    // neighbours close up in their order: three entries give two accounts.
    KLUserDefaults::setObject(QVariantList { siteInfo(kYouTubeSiteId), siteInfo(kFlickrSiteId),
                                             QVariantMap { { kPublishSiteIdKey, kGoogleDriveSiteId },
                                                           { kAccountIdKey, QStringLiteral("7") },
                                                           { kAccountName, QStringLiteral("Work") } } },
                              KPublishingSiteInfo);
    manager().readPublishAccounts();
    const auto &accounts = manager().accountInformation();
    ASSERT_EQ(accounts.size(), 2u);
    EXPECT_EQ(accounts[0]->siteId(), kYouTubeSiteId);
    EXPECT_FALSE(accounts[0]->getAccountId().isEmpty()) << "an entry without an id gets one";
    EXPECT_EQ(accounts[1]->getAccountId(), QStringLiteral("7"));
    EXPECT_EQ(accounts[1]->accountName(), QStringLiteral("Work"));
}

TEST_F(KLAccountsManagerTest, SecretsLiveInTheSecretStoreOnlyAndGoWithTheirAccount)
{
    const QByteArray password("s3cret-password");
    const auto account = manager().addAccountWithInfo(siteInfo(kDropboxSiteID));
    account->setSecret(password);
    manager().saveAccounts();

    // Looks at every value under every key, so the password is caught even if it was saved under
    // an unexpected name.
    for (const QVariant &entry : stored()) {
        for (const QVariant &value : entry.toMap())
            EXPECT_NE(value.toByteArray(), password);
    }
    EXPECT_TRUE(secrets->find(QStringLiteral("Pixmosa publishing account"), account->getAccountId()));

    // Reading builds the list anew from defaults that do not hold the password, so a matching
    // secret afterwards can only have come from the store.
    manager().readPublishAccounts();
    ASSERT_EQ(manager().accountInformation().size(), 1u);
    EXPECT_EQ(manager().accountInformation()[0]->secret(), password);

    // The local pointer still refers to the account from before the reading, but only its id
    // matters here. Deletion has to remove the secret and the stored entry without a separate
    // save.
    manager().deleteAccountWithId(account->getAccountId());
    EXPECT_FALSE(secrets->find(QStringLiteral("Pixmosa publishing account"), account->getAccountId()));
    EXPECT_TRUE(stored().isEmpty());
}

TEST_F(KLAccountsManagerTest, WhatOneRunStoresTheNextReadsBackEqual)
{
    QVariantMap server = siteInfo(kFTPSiteId);
    server.insert(kUserName, QStringLiteral("uploader"));
    server.insert(KProtocolURL, QStringLiteral("ftp.example.org"));
    // A number and a list of maps are included because their types, and not just their text, must
    // survive storing for the maps to compare equal.
    server.insert(kProtocolPortNumber, 2121);
    server.insert(kDestinationList, QVariantList { QVariantMap { { kFilePath, QStringLiteral("/shots") }, { kLocationName, QStringLiteral("Shots") } } });
    manager().addAccountWithInfo(server);
    QVariantMap notes = siteInfo(kEverNoteSiteid);
    notes.insert(kAccountName, QStringLiteral("Notes"));
    notes.insert(kOpenURLAfterPublishing, 0);
    // A notes account that never said so does not copy its links.
    notes.insert(kCopyURLToClipBoard, false);
    manager().addAccountWithInfo(notes);
    // Copies of the information are taken before anything is read back, so the comparison does not
    // depend on the live accounts.
    QList<QVariantMap> written;
    for (const auto &account : manager().accountInformation())
        written.append(account->getAccountInfo());

    // A second manager stands for the next start of the program. It shares only the defaults and
    // the secret store with the first, not its accounts in memory.
    KLAccountsManager nextRun;
    nextRun.readPublishAccounts();
    ASSERT_EQ(nextRun.accountInformation().size(), 2u);
    for (int index = 0; index < 2; ++index)
        EXPECT_EQ(nextRun.accountInformation()[index]->getAccountInfo(), written[index]) << index;
    // A server account does not open its links unless told.
    EXPECT_EQ(nextRun.accountInformation()[0]->getAccountInfo().value(kOpenURLAfterPublishing).toInt(), 0);
}

TEST_F(KLAccountsManagerTest, StoredEntriesAreReadAsTheirSiteSaysAndAnUnreadableOneIsKept)
{
    // The secret is stored under the id that the video entry carries, so reading can bring the two
    // together. The token inside the entry differs on purpose, to show which of them wins.
    secrets->store(QStringLiteral("Pixmosa publishing account"), QStringLiteral("30"), "video-secret", QString()).ignore("the memory store always stores");
    QVariantMap video = siteInfo(kYouTubeSiteId);
    video.insert(kAccountIdKey, QStringLiteral("30"));
    video.insert(kAuthTokenKey, QStringLiteral("stale token"));
    QVariantMap notes = siteInfo(kEverNoteSiteid);
    // This site does not keep a stored 1 for opening links: the account is expected to read it as
    // 0.
    notes.insert(kOpenURLAfterPublishing, 1);
    // With neither a name nor a link setting, this entry shows what the site fills in by itself.
    QVariantMap server = { { kPublishSiteIdKey, kFTPSiteId } };
    const QVariant unreadable = QStringLiteral("not an account");
    const QVariantMap noSite = { { kAccountName, QStringLiteral("lost") } };
    // Six entries go in. Three become accounts, the one whose site takes no accounts is dropped,
    // and the last two cannot be read as accounts but are carried along, so saving writes 3 + 2 =
    // 5.
    KLUserDefaults::setObject(QVariantList { video, notes, server, siteInfo(kFlickrSiteId), unreadable, noSite }, KPublishingSiteInfo);

    manager().readPublishAccounts();
    const auto &accounts = manager().accountInformation();
    ASSERT_EQ(accounts.size(), 3u);
    EXPECT_FALSE(accounts[0]->getAccountInfo().contains(kAuthTokenKey));
    EXPECT_EQ(accounts[0]->secret(), QByteArray("video-secret")) << "the video account's secret comes from the store";
    EXPECT_EQ(accounts[1]->getAccountInfo().value(kOpenURLAfterPublishing).toInt(), 0);
    EXPECT_EQ(accounts[2]->accountName(), QStringLiteral("Default FTP Account Name"));
    EXPECT_EQ(accounts[2]->getAccountInfo().value(kOpenURLAfterPublishing).toInt(), 0);

    manager().saveAccounts();
    const QVariantList written = stored();
    ASSERT_EQ(written.size(), 5) << "three accounts and the two unreadable entries";
    // Carried entries are written unchanged behind the accounts, which puts them at positions 3
    // and 4.
    EXPECT_EQ(written[3], unreadable);
    EXPECT_EQ(written[4], QVariant(noSite));
}

TEST_F(KLAccountsManagerTest, TheOlderSingleServerEntryMovesIntoTheListOnce)
{
    struct Case
    {
        QString name;
        QVariantMap old;
        // Empty when the older entry must not give an account at all.
        std::optional<QVariantMap> expected; // of the new account's information
    };
    // The first case shows what is translated: the old identifier becomes the site id, the old
    // user name key becomes the new one, and the missing id and name are filled in with "1" and
    // the default name. The second already has a site id, a name and the id 12, and keeps all
    // three.
    const QList<Case> cases = {
        { QStringLiteral("an FTP server without a name"),
          { { kSiteIdentifier, kFTP }, { kOldProtocolUserName, QStringLiteral("uploader") }, { KProtocolURL, QStringLiteral("ftp.example.org") } },
          QVariantMap { { kPublishSiteIdKey, kFTPSiteId }, { kSiteName, kFTP }, { kAccountIdKey, QStringLiteral("1") }, { kAccountName, QStringLiteral("Default FTP Account Name") }, { kUserName, QStringLiteral("uploader") }, { KProtocolURL, QStringLiteral("ftp.example.org") }, { kOpenURLAfterPublishing, 0 } } },
        { QStringLiteral("a site account with its name and id"),
          { { kSiteIdentifier, kSFTPSiteId }, { kOldAccountNameKey, QStringLiteral("Home server") }, { kAccountIdKey, QStringLiteral("12") } },
          QVariantMap { { kPublishSiteIdKey, kSFTPSiteId }, { kAccountIdKey, QStringLiteral("12") }, { kAccountName, QStringLiteral("Home server") }, { kOpenURLAfterPublishing, 0 } } },
        { QStringLiteral("a site nobody serves"), { { kSiteIdentifier, kFlickrSiteId } }, std::nullopt },
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.name.toStdString());
        // Each case needs an empty list and a fresh id count, otherwise the account of the case
        // before would still be there and the first id would not be "1".
        for (const QString &key : { KPublishingSiteInfo, kLastAccountKeyCount })
            KLUserDefaults::removeObjectForKey(key);
        // The second entry would make an account of its own if it were looked at. In the last case
        // it stays unused even though the first entry gives nothing.
        KLUserDefaults::setObject(QVariantList { each.old, QVariantMap { { kSiteIdentifier, kFTP } } }, kUploadProtocolDetails);
        manager().readPublishAccounts();
        // The older key goes away even when its site is not served, so the move is not tried again
        // at the next reading.
        EXPECT_FALSE(KLUserDefaults::standardUserDefaults().objectForKey(kUploadProtocolDetails).isValid());
        if (!each.expected) {
            EXPECT_TRUE(manager().accountInformation().empty());
            continue;
        }
        ASSERT_EQ(manager().accountInformation().size(), 1u) << "only the first older entry is used";
        EXPECT_EQ(manager().accountInformation()[0]->getAccountInfo(), *each.expected);
        ASSERT_EQ(stored().size(), 1);
        manager().readPublishAccounts();
        EXPECT_EQ(manager().accountInformation().size(), 1u) << "moved once";
    }
}

TEST_F(KLAccountsManagerTest, TheOlderSingleServersPasswordMovesWithItsAccount)
{
    // A null error means that the store took the password. The older layout files it under the
    // user name, not under an account id.
    ASSERT_TRUE(secrets->store(kFTP, QStringLiteral("uploader"), "old password", {}).isNull());
    KLUserDefaults::setObject(QVariantList { QVariantMap { { kSiteIdentifier, kFTP }, { kOldProtocolUserName, QStringLiteral("uploader") } } },
                              kUploadProtocolDetails);
    manager().readPublishAccounts();
    ASSERT_EQ(manager().accountInformation().size(), 1u);
    const auto &account = manager().accountInformation()[0];
    EXPECT_EQ(account->secret(), QByteArray("old password"));
    // The service name stays the same and only the key changes, from the user name to the new
    // account's id. The old item must be gone, so that no second copy of the password remains.
    const auto moved = secrets->find(kFTP, account->getAccountId());
    ASSERT_TRUE(moved.ok());
    EXPECT_EQ(*moved, QByteArray("old password"));
    EXPECT_FALSE(secrets->find(kFTP, QStringLiteral("uploader")));
}

TEST_F(KLAccountsManagerTest, NoPasswordOrTokenReachesTheSettingsFile)
{
    // A sign-in through the test site hands back its token with the user's identity.
    const auto account = manager().addAccountWithInfo(siteInfo(kDropboxSiteID));
    KLPublishRequestProcessor host(KLPublishRequestProcessor::builtInPlugInsPath());
    auto delegate = std::make_shared<RecordingDelegate>();
    const auto signIn = host.request(kSignInRequestType, kTestSiteId, account->getAccountInfo(), delegate);
    host.processrequest(signIn);
    // The answer comes back through the event loop, so nothing is reported until events are
    // processed.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return !delegate->reports().isEmpty(); }));
    const QVariantMap result = *delegate->reports().first().callback->successInfo;
    // Makes sure that a token really arrived. Without it the later search of the file would
    // succeed simply because there was nothing to find.
    ASSERT_EQ(result.value(kAuthTokenKey).toString(), QStringLiteral("token-of-tester"));
    account->updateAccountWithInfo(result);
    // The password is set after the token for the same account id, so it is the value the store is
    // expected to hold in the end.
    account->updateProperty(kUserPassword, QStringLiteral("typed-password"));
    manager().saveAccounts();

    const QByteArray file = settingsFile();
    // Finding the identity proves that the account reached the file, which gives the searches for
    // missing text below their meaning.
    ASSERT_TRUE(file.contains("tester")) << "the identity is stored: " << file.toStdString();
    EXPECT_FALSE(file.contains("token-of-tester")) << file.toStdString();
    EXPECT_FALSE(file.contains("typed-password")) << file.toStdString();
    EXPECT_FALSE(file.contains("ASTD")) << file.toStdString();
    EXPECT_EQ(secretOf(account->getAccountId()), QByteArray("typed-password"));

    // An entry an older version stored with its token is cleaned when read.
    QVariantMap older = siteInfo(kTumblrSiteId);
    older.insert(kAccountIdKey, QStringLiteral("40"));
    older.insert(kAuthTokenKey, QStringLiteral("older-token"));
    KLUserDefaults::setObject(QVariantList { older }, KPublishingSiteInfo);
    manager().readPublishAccounts();
    // Nothing is saved explicitly here, so the reading itself must move the token into the store
    // and rewrite the stored entry.
    EXPECT_FALSE(settingsFile().contains("older-token"));
    EXPECT_EQ(secretOf(QStringLiteral("40")), QByteArray("older-token"));
}

// Replaces the update with a counter, so the test can tell exactly how often the manager asked for
// one.
class CountingAccount : public KLAccount
{
public:
    void updateAccount() override { ++updates; }
    int updates = 0;
};

TEST_F(KLAccountsManagerTest, EveryAccountIsUpdatedHourlyAndASiteClassTakesItsSitesPlace)
{
    const QString site = kGoogleDriveSiteId;
    KLAccountClasses::registerAccountClass(site, QStringLiteral("KLGoogleDriveAccount"), [] { return std::make_shared<CountingAccount>(); });
    // The clock is declared before the manager and is therefore destroyed after it, so the
    // schedule does not outlive the clock it was given.
    testsupport::ManualClock clock;
    KLAccountsManager accounts;
    accounts.scheduleUpdates(clock);
    // The cast gives null if the account was not made by the factory registered just above.
    const auto added = std::dynamic_pointer_cast<CountingAccount>(accounts.addAccountWithInfo(siteInfo(site)));
    // The usual class is put back before the first assertion that can leave the test, since the
    // registration is shared with the tests that follow.
    KLAccountClasses::registerAccountClass(site, QStringLiteral("KLGoogleDriveAccount"), [] { return std::make_shared<KLGoogleDriveAccount>(); });
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->updates, 1) << "once when added";
    clock.advance(std::chrono::minutes(59));
    EXPECT_EQ(added->updates, 1);
    clock.advance(std::chrono::minutes(1));
    EXPECT_EQ(added->updates, 2);
    // Two hours bring two more updates: one when added, one at 60 minutes and two here make 4.
    clock.advance(std::chrono::hours(2));
    EXPECT_EQ(added->updates, 4);
}

} // namespace
