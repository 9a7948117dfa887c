#include "shared/accounts/KLAccountsManager.h"
#include "shared/accounts/KLPublishSites.h"

#include "platform/system/MemorySecretStore.h"
#include "shared/defaults/KLUserDefaults.h"

#include <QVariantList>
#include <gtest/gtest.h>

namespace {

class KLAccountsManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto store = std::make_unique<platform::MemorySecretStore>();
        secrets = store.get();
        platform::SecretStore::setShared(std::move(store));
        for (const QString &key : { KPublishingSiteInfo, kLastAccountKeyCount })
            KLUserDefaults::removeObjectForKey(key);
        manager().readPublishAccounts();
    }
    void TearDown() override { platform::SecretStore::setShared(nullptr); }

    static KLAccountsManager &manager() { return KLAccountsManager::sharedAccountsManager(); }
    static QVariantMap siteInfo(const QString &siteId)
    {
        return { { kPublishSiteIdKey, siteId }, { kAccountName, QString() }, { kIsValidated, false } };
    }
    static QVariantList stored() { return KLUserDefaults::objectForKey(KPublishingSiteInfo).toList(); }

    platform::MemorySecretStore *secrets = nullptr;
};

TEST_F(KLAccountsManagerTest, TheSiteListHoldsEverySiteInItsOrder)
{
    QStringList ids;
    for (const QVariant &entry : KLPublishSites::getPublishSiteInfo())
        ids.append(entry.toMap().value(kPublishSiteIdKey).toString());
    EXPECT_EQ(ids, QStringList({ kFTPSiteId, kSFTPSiteId, kFlickrSiteId, kYouTubeSiteId, kEverNoteSiteid, kTumblrSiteId, kDropboxSiteID, kGoogleDriveSiteId }));
}

TEST_F(KLAccountsManagerTest, IdsAreNeverGivenTwiceAndSitesWithoutAccountsAddNone)
{
    const auto first = manager().addAccountWithInfo(siteInfo(kFTPSiteId));
    const auto second = manager().addAccountWithInfo(siteInfo(kDropboxSiteID));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->getAccountId(), QStringLiteral("1"));
    EXPECT_EQ(second->getAccountId(), QStringLiteral("2"));
    manager().deleteAccountWithId(QStringLiteral("2"));
    EXPECT_EQ(manager().addAccountWithInfo(siteInfo(kTumblrSiteId))->getAccountId(), QStringLiteral("3"));

    for (const QString &site : { kFlickrSiteId, QStringLiteral("www.unknown.example") })
        EXPECT_EQ(manager().addAccountWithInfo(siteInfo(site)), nullptr) << site.toStdString();
    EXPECT_EQ(manager().accountInformation().size(), 2u);
    EXPECT_EQ(stored().size(), 2);
}

TEST_F(KLAccountsManagerTest, ListsAreReadBackInOrderWithoutUnknownSites)
{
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
    const auto account = manager().addAccountWithInfo(siteInfo(kSFTPSiteId));
    account->setSecret(password);
    manager().saveAccounts();

    for (const QVariant &entry : stored()) {
        for (const QVariant &value : entry.toMap())
            EXPECT_NE(value.toByteArray(), password);
    }
    EXPECT_TRUE(secrets->find(QStringLiteral("Pixmosa publishing account"), account->getAccountId()));

    manager().readPublishAccounts();
    ASSERT_EQ(manager().accountInformation().size(), 1u);
    EXPECT_EQ(manager().accountInformation()[0]->secret(), password);

    manager().deleteAccountWithId(account->getAccountId());
    EXPECT_FALSE(secrets->find(QStringLiteral("Pixmosa publishing account"), account->getAccountId()));
    EXPECT_TRUE(stored().isEmpty());
}

} // namespace
