/*
 * Checks how a server account keeps its password in the shared secret store and how it names its
 * upload destinations. The fixture installs a store in memory and looks into it directly, so each
 * test can compare what the account believes with what is really filed. A password goes from
 * setSecret or updateProperty into the account, and reaches the store with saveSecureData, under
 * the site name as service and the account id as account. The last test repeats that path over
 * D-Bus with two stores in turn.
 */
#include "shared/accounts/KLFTPAccount.h"

#include "shared/accounts/KLPublishSites.h"
#include "shared/accounts/KeyChainCreator.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/system/MemorySecretStore.h"
#include "platform/system/SecretServiceStore.h"
#include "testsupport/BusService.h"
#include "testsupport/FakeSecretService.h"
#include "testsupport/PrivateBus.h"

#include <gtest/gtest.h>

namespace {

// A store in memory whose writes can be made to fail, as a locked or
// vanished keyring refuses them.
class RefusingSecretStore : public platform::MemorySecretStore
{
public:
    // The refusal comes before the base class is reached, so an item filed earlier stays as it
    // was. Only writing is overridden: finding and removing go on working while writes are
    // refused.
    platform::Error store(const QString &service, const QString &account, const QByteArray &secret,
                          const QString &label) override
    {
        if (refuseWrites)
            return platform::Error::make(platform::kSecretStoreErrorDomain, platform::kSecretStoreFailed,
                                         QStringLiteral("The keyring is locked."));
        return MemorySecretStore::store(service, account, secret, label);
    }

    bool refuseWrites = false;
};

// Each call makes a new object that shares nothing with an earlier one of the same id, so a
// password it knows after readSecureData must have come from the store. The site name given here
// becomes the service of the item.
std::shared_ptr<KLFTPAccount> serverAccount(const QString &id, const QString &siteName = kFTP)
{
    auto account = std::make_shared<KLFTPAccount>();
    account->initializeAccountInfo({ { kPublishSiteIdKey, kFTPSiteId }, { kAccountIdKey, id }, { kSiteName, siteName } });
    return account;
}

class KLServerAccountTest : public ::testing::Test
{
protected:
    // The store is handed over to SecretStore, so the plain pointer has to be taken before the
    // move. It may be used only while this store is the shared one, that is until TearDown.
    void SetUp() override
    {
        auto store = std::make_unique<RefusingSecretStore>();
        secrets = store.get();
        platform::SecretStore::setShared(std::move(store));
    }
    void TearDown() override { platform::SecretStore::setShared(nullptr); }

    // A missing item and an empty one look alike here. Where absence matters, the tests ask find()
    // instead.
    QByteArray stored(const QString &service, const QString &account) const
    {
        const auto found = secrets->find(service, account);
        return found ? *found : QByteArray();
    }

    RefusingSecretStore *secrets = nullptr;
};

TEST_F(KLServerAccountTest, ThePasswordIsFiledUnderTheSiteNameAndTheAccountId)
{
    const auto account = serverAccount(QStringLiteral("4"));
    // The password passes through the same call as ordinary properties but must not end up among
    // the data meant for the user defaults, which the next check makes sure of.
    account->updateProperty(kUserPassword, QStringLiteral("pässword"));
    EXPECT_FALSE(account->getUserDefaultsData()->contains(kUserPassword));
    ASSERT_TRUE(account->saveSecureData().isNull());
    EXPECT_EQ(stored(kFTP, QStringLiteral("4")), QStringLiteral("pässword").toUtf8());
    EXPECT_FALSE(secrets->find(QStringLiteral("Pixmosa publishing account"), QStringLiteral("4")));

    // Saving again replaces the one item.
    account->setSecret("second");
    ASSERT_TRUE(account->saveSecureData().isNull());
    const auto next = serverAccount(QStringLiteral("4"));
    next->readSecureData();
    EXPECT_EQ(next->secret(), QByteArray("second"));

    ASSERT_TRUE(next->deleteSecureData().isNull());
    EXPECT_FALSE(secrets->find(kFTP, QStringLiteral("4")));
    // Nothing to remove is no failure either.
    EXPECT_TRUE(next->deleteSecureData().isNull());
}

TEST_F(KLServerAccountTest, AnEmptyPasswordWritesNothingAndRemovesNothing)
{
    // The item is put in place behind the account's back. The account has no password of its own,
    // so saving reports success and yet leaves the item alone: an account whose password was not
    // loaded can't wipe it.
    ASSERT_TRUE(secrets->store(kFTP, QStringLiteral("4"), "kept", {}).isNull());
    const auto account = serverAccount(QStringLiteral("4"));
    EXPECT_TRUE(account->saveSecureData().isNull());
    EXPECT_EQ(stored(kFTP, QStringLiteral("4")), QByteArray("kept"));

    // An account without an item reads an empty password.
    const auto other = serverAccount(QStringLiteral("5"));
    // Reading replaces what the account held, even when nothing is found; otherwise the password
    // of an earlier state would live on.
    other->setSecret("stale");
    other->readSecureData();
    EXPECT_TRUE(other->secret().isEmpty());
}

TEST_F(KLServerAccountTest, AFailedWriteIsToldAndKeepsTheEarlierPassword)
{
    const auto account = serverAccount(QStringLiteral("4"));
    account->setSecret("old");
    ASSERT_TRUE(account->saveSecureData().isNull());

    secrets->refuseWrites = true;
    account->setSecret("new");
    const platform::Error error = account->saveSecureData();
    EXPECT_EQ(error.code(), platform::kSecretStoreFailed);
    // The description may be shown or logged, so it must not carry the password that could not be
    // written.
    EXPECT_FALSE(error.localizedDescription().contains(QStringLiteral("new")));
    EXPECT_EQ(stored(kFTP, QStringLiteral("4")), QByteArray("old"));
}

TEST_F(KLServerAccountTest, AnItemUnderTheFirstElevenBytesOfALongerServiceIsFoundReplacedAndRemoved)
{
    // The name takes 19 bytes in UTF-8, since Ü and ë need two each. Its first eleven are "Studio
    // Serv", so the cut falls within plain ASCII and splits no character.
    const QString service = QStringLiteral("Studio Server Ünë");
    const QString shortened = QString::fromUtf8(service.toUtf8().left(11));
    ASSERT_TRUE(secrets->store(shortened, QStringLiteral("4"), "older", {}).isNull());

    const auto account = serverAccount(QStringLiteral("4"), service);
    // Nothing is filed under the full name yet, so reading has to fall back to the shortened one.
    account->readSecureData();
    EXPECT_EQ(account->secret(), QByteArray("older"));

    account->setSecret("newer");
    // Saving writes the full name and clears the shortened one, so that no outdated password is
    // left to be found later.
    ASSERT_TRUE(account->saveSecureData().isNull());
    EXPECT_EQ(stored(service, QStringLiteral("4")), QByteArray("newer"));
    EXPECT_FALSE(secrets->find(shortened, QStringLiteral("4")));

    // Now both places hold an item, and a single removal has to empty both.
    ASSERT_TRUE(secrets->store(shortened, QStringLiteral("4"), "older", {}).isNull());
    ASSERT_TRUE(account->deleteSecureData().isNull());
    EXPECT_FALSE(secrets->find(service, QStringLiteral("4")));
    EXPECT_FALSE(secrets->find(shortened, QStringLiteral("4")));
}

TEST_F(KLServerAccountTest, TheOlderVersionsPasswordMovesOnceItsNewPlaceIsWritten)
{
    // The older layout files the password under the user name, the present one under the account
    // id, here ann and 9.
    ASSERT_TRUE(secrets->store(kFTP, QStringLiteral("ann"), "legacy", {}).isNull());
    const auto account = serverAccount(QStringLiteral("9"));
    account->updateProperty(kUserName, QStringLiteral("ann"));

    // With writing refused, the password still reaches the account, but the old item has to stay:
    // removing it before the new one is written would lose the only stored copy.
    secrets->refuseWrites = true;
    account->readOldVersionSecureData();
    EXPECT_EQ(account->secret(), QByteArray("legacy"));
    EXPECT_EQ(stored(kFTP, QStringLiteral("ann")), QByteArray("legacy"));

    secrets->refuseWrites = false;
    // The same call can simply be repeated. This time the write succeeds, and only then does the
    // old item go.
    account->readOldVersionSecureData();
    EXPECT_EQ(stored(kFTP, QStringLiteral("9")), QByteArray("legacy"));
    EXPECT_FALSE(secrets->find(kFTP, QStringLiteral("ann")));
}

TEST_F(KLServerAccountTest, DestinationsAreNamedByTheirLastComponentAndAnnounced)
{
    const auto account = serverAccount(QStringLiteral("4"));
    int announced = 0;
    const auto token = platform::NotificationCenter::defaultCenter().addObserver(kFTPLocationAdded, account.get(),
                                                                                 [&](const platform::Notification &) { ++announced; });
    // An empty path is dropped without an announcement, so the two counted below belong to the two
    // real paths.
    account->addDestination({});
    EXPECT_EQ(announced, 0);
    account->addDestination(QStringLiteral("/home/ann/www/shots"));
    // The root has no last component, so the whole path serves as its name.
    account->addDestination(QStringLiteral("/"));
    EXPECT_EQ(announced, 2);
    ASSERT_EQ(account->getCategories().size(), 2);
    EXPECT_EQ(account->getCategoryNameAtIndex(0), QStringLiteral("shots"));
    EXPECT_EQ(account->getCategories()[0].toMap().value(kFilePath), QStringLiteral("/home/ann/www/shots"));
    EXPECT_EQ(account->getCategoryNameAtIndex(1), QStringLiteral("/"));
}

// Through the desktop's Secret Service (a fake one on a private session bus):
// what one run saves the next reads, and the account's removal takes it away.
TEST(KLServerAccountSecretService, APasswordOutlivesTheRunAndGoesWithTheAccount)
{
    PrivateBus bus;
    // The bus has to be the session bus, and the fake service has to answer on it, before the
    // first store is used.
    bus.useAsSessionBus();
    auto fake = std::make_unique<FakeSecretService>();
    // BusService takes the fake over, so the pointer is kept from before the move and is valid as
    // long as serving lives.
    const FakeSecretService *service = fake.get();
    BusService serving(bus.address(), platform::SecretServiceStore::kServiceName, FakeSecretService::kRootPath, std::move(fake));
    ASSERT_TRUE(serving.isServing());

    platform::SecretStore::setShared(std::make_unique<platform::SecretServiceStore>());
    const auto account = serverAccount(QStringLiteral("12"), QStringLiteral("SFTP"));
    account->setSecret("over the bus");
    ASSERT_TRUE(account->saveSecureData().isNull());
    ASSERT_EQ(service->items().size(), 1);
    EXPECT_EQ(service->items()[0].secret, QByteArray("over the bus"));

    // A new store takes the place of the first, so the password can't come from anything the first
    // one remembered; it has to be read over the bus.
    platform::SecretStore::setShared(std::make_unique<platform::SecretServiceStore>());
    const auto nextRun = serverAccount(QStringLiteral("12"), QStringLiteral("SFTP"));
    nextRun->readSecureData();
    EXPECT_EQ(nextRun->secret(), QByteArray("over the bus"));
    ASSERT_TRUE(nextRun->deleteSecureData().isNull());
    EXPECT_TRUE(service->items().isEmpty());
    platform::SecretStore::setShared(nullptr);
}

} // namespace
