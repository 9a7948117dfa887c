/*
 * Holds the in-memory store and the Secret Service store to one shared contract, then checks which
 * store the shared accessor picks in which surroundings. The service cases start a private session
 * bus with a fake service on it, so the desktop's keyring plays no part. That bus has to be made
 * the session bus before a store first connects, because the connection is made once per process.
 * A chosen shared store stays in place until setShared() is called, so cases that want a new
 * choice pass nullptr first.
 */
#include "platform/system/SecretStore.h"
#include "platform/system/MemorySecretStore.h"
#include "platform/system/NullSecretStore.h"
#include "platform/system/SecretServiceStore.h"

#include "testsupport/BusService.h"
#include "testsupport/FakeSecretService.h"
#include "testsupport/NoDesktop.h"
#include "testsupport/PrivateBus.h"
#include "testsupport/ScopedGlobals.h"

#include <gtest/gtest.h>
#include <optional>

using platform::Error;
using platform::MemorySecretStore;
using platform::NullSecretStore;
using platform::Result;
using platform::SecretServiceStore;
using platform::SecretStore;

namespace {

const QString kService = QStringLiteral("sftp://files.example.org");
const QString kAccount = QStringLiteral("ada");

void expectNotFound(const Error &error)
{
    // The domain is checked along with the code, as a code has its meaning within its domain.
    EXPECT_EQ(error.domain(), platform::kSecretStoreErrorDomain);
    EXPECT_EQ(error.code(), platform::kSecretStoreItemNotFound);
}

// The store contract every implementation keeps.
void checkStoreFindReplaceRemove(SecretStore &store)
{
    // Needs a store that does not hold this key yet, so each caller passes a new one.
    expectNotFound(store.find(kService, kAccount).error());

    // The length is given because a plain C string would stop at the NUL after four bytes. The
    // byte 0xff is not valid UTF-8, so a store that treats secrets as text would change it.
    const QByteArray binary("s3cr\0t\xff\n", 8);
    ASSERT_TRUE(store.store(kService, kAccount, binary, QStringLiteral("Files")).isNull());
    // This entry shares the service with the first one and the next shares the account, so a store
    // that ignores half of the key would mix them up.
    ASSERT_TRUE(store.store(kService, QStringLiteral("bob"), "bobs", QStringLiteral("Files")).isNull());
    ASSERT_TRUE(store.store(QStringLiteral("other"), kAccount, "other", QString()).isNull());

    Result<QByteArray> found = store.find(kService, kAccount);
    ASSERT_TRUE(found.ok()) << qPrintable(found.error().localizedDescription());
    EXPECT_EQ(*found, binary);
    // valueOr({}) turns an error into an empty array, so a failed lookup shows up as a mismatch
    // here.
    EXPECT_EQ(store.find(kService, QStringLiteral("bob")).valueOr({}), QByteArray("bobs"));
    EXPECT_EQ(store.find(QStringLiteral("other"), kAccount).valueOr({}), QByteArray("other"));

    // Storing again replaces the secret.
    ASSERT_TRUE(store.store(kService, kAccount, "new", QStringLiteral("Files")).isNull());
    EXPECT_EQ(store.find(kService, kAccount).valueOr({}), QByteArray("new"));

    // An empty secret is a secret, not an absence.
    ASSERT_TRUE(store.store(kService, kAccount, QByteArray(), QStringLiteral("Files")).isNull());
    found = store.find(kService, kAccount);
    // Success is checked separately from the content, as valueOr({}) would give an empty array for
    // a missing item too.
    ASSERT_TRUE(found.ok());
    EXPECT_TRUE(found->isEmpty());

    EXPECT_TRUE(store.remove(kService, kAccount).isNull());
    expectNotFound(store.find(kService, kAccount).error());
    // Removing what is already gone is reported as not found, not passed over as success.
    expectNotFound(store.remove(kService, kAccount));
    EXPECT_EQ(store.find(kService, QStringLiteral("bob")).valueOr({}), QByteArray("bobs")); // untouched
}

// The web and proxy passwords every implementation keeps: found by their
// attributes, any authentication type where the query names none, one item
// per key whose account and password a second save replaces.
void checkInternetPasswords(SecretStore &store)
{
    using platform::InternetPasswordKey;
    // Leaves the security domain and path empty, while the site below fills every attribute, so
    // both kinds of key are covered.
    const InternetPasswordKey proxy { QStringLiteral("proxy.example.org"), 3128, QStringLiteral("http-proxy"), QStringLiteral("basic"), {}, {} };
    const InternetPasswordKey site { QStringLiteral("www.example.org"), 80, QStringLiteral("http"),
                                     QStringLiteral("digest"), QStringLiteral("members"), QStringLiteral("/pics/") };
    expectNotFound(store.findInternetPassword(proxy).error());
    ASSERT_TRUE(store.storeInternetPassword(proxy, { kAccount, "pw1" }, QStringLiteral("Proxy")).isNull());
    ASSERT_TRUE(store.storeInternetPassword(site, { QStringLiteral("bob"), "pw2" }, QString()).isNull());

    auto found = store.findInternetPassword(proxy);
    ASSERT_TRUE(found.ok()) << qPrintable(found.error().localizedDescription());
    EXPECT_EQ(found->account, kAccount);
    EXPECT_EQ(found->password, QByteArray("pw1"));

    // An empty authentication type in the query acts as a wildcard and finds the item saved as
    // "basic".
    InternetPasswordKey anyType = proxy;
    anyType.authenticationType.clear();
    EXPECT_EQ(store.findInternetPassword(anyType).valueOr({}).password, QByteArray("pw1"));

    // Every other attribute must match.
    const auto differing = [&](auto change) {
        // Starts from the full site key each time and changes one field, so a wrong match points
        // to that field.
        InternetPasswordKey key = site;
        change(key);
        return store.findInternetPassword(key);
    };
    expectNotFound(differing([](InternetPasswordKey &k) { k.protocol = QStringLiteral("https"); }).error());
    expectNotFound(differing([](InternetPasswordKey &k) { k.port = 8080; }).error());
    // The type may be left out, but once it is named it has to match: "basic" does not find the
    // "digest" item.
    expectNotFound(differing([](InternetPasswordKey &k) { k.authenticationType = QStringLiteral("basic"); }).error());
    // An empty security domain is no wildcard, unlike an empty authentication type.
    expectNotFound(differing([](InternetPasswordKey &k) { k.securityDomain.clear(); }).error());
    // Paths are compared whole; "/" does not stand for the folders below it.
    expectNotFound(differing([](InternetPasswordKey &k) { k.path = QStringLiteral("/"); }).error());
    // The parent domain does not find an entry for the www host.
    expectNotFound(differing([](InternetPasswordKey &k) { k.server = QStringLiteral("example.org"); }).error());
    // The unchanged key still finds its item, so the misses above come from the changed fields.
    EXPECT_EQ(store.findInternetPassword(site).valueOr({}).account, QStringLiteral("bob"));

    // A second save under the key replaces account and password.
    ASSERT_TRUE(store.storeInternetPassword(proxy, { QStringLiteral("carol"), "pw3" }, QStringLiteral("Proxy")).isNull());
    found = store.findInternetPassword(proxy);
    ASSERT_TRUE(found.ok());
    // The account is not part of the key, so carol takes the place of the first account instead of
    // being added beside it.
    EXPECT_EQ(found->account, QStringLiteral("carol"));
    EXPECT_EQ(found->password, QByteArray("pw3"));
}

// A private session bus on which a fake Secret Service serves, for as long as
// the object lives.
class FakeSecretServiceBus
{
public:
    FakeSecretServiceBus()
    {
        // Has to precede any use of the session bus, so a store may be created only after this
        // object.
        mBus.useAsSessionBus();
        // Built here and not in an initializer list, so that the service comes up after the bus
        // has been made the session bus.
        mService.emplace(mBus.address(), SecretServiceStore::kServiceName, FakeSecretService::kRootPath,
                         std::make_unique<FakeSecretService>());
    }

    // An empty address means that the bus did not start, so both halves have to be up before a
    // test relies on them.
    bool isServing() const { return !mBus.address().isEmpty() && mService->isServing(); }

private:
    // Declared before the service because members are destroyed in reverse order: the service
    // leaves the bus before the bus goes away.
    PrivateBus mBus;
    std::optional<BusService> mService;
};

} // namespace

// The Secret Service store and the choice of the shared store go through the
// session bus, which Qt and libsecret connect to once per process: each case
// runs in a process of its own (FRESH_PROCESS in CMakeLists.txt).
TEST(SecretStore, MemoryStoreKeepsTheContract)
{
    MemorySecretStore store;
    checkStoreFindReplaceRemove(store);
}

TEST(SecretStore, MemoryStoreKeepsWebPasswords)
{
    MemorySecretStore store;
    checkInternetPasswords(store);
}

TEST(SecretStore, MemoryStoreKeepsTheLabel)
{
    MemorySecretStore store;
    ASSERT_TRUE(store.store(kService, kAccount, "x", QStringLiteral("First")).isNull());
    ASSERT_TRUE(store.store(kService, kAccount, "y", QStringLiteral("Second")).isNull());
    // The second save replaces the label together with the secret.
    EXPECT_EQ(store.label(kService, kAccount), QStringLiteral("Second"));
    // An unknown account gives an empty label and no error.
    EXPECT_TRUE(store.label(kService, QStringLiteral("nobody")).isEmpty());
}

TEST(SecretStore, SetSharedInstallsAStore)
{
    auto mine = std::make_unique<MemorySecretStore>();
    // Taken before the move, which leaves the unique_ptr empty.
    SecretStore *expected = mine.get();
    SecretStore::setShared(std::move(mine));
    EXPECT_EQ(&SecretStore::shared(), expected);
    // A second call returns the same object, so the store is not chosen again at each use.
    EXPECT_EQ(&SecretStore::shared(), expected);

    // nullptr lets the next use choose again.
    useNoBus();
    // The bus is already gone at this point, so the new choice falls to memory and can be told
    // from the installed store by a later call.
    SecretStore::setShared(nullptr);
    EXPECT_NE(dynamic_cast<MemorySecretStore *>(&SecretStore::shared()), nullptr);
}

TEST(SecretStore, WithoutASessionBusSecretsStayInMemory)
{
    useNoBus();
    // The reason doubles as the test for availability: it is empty when the service can be used.
    EXPECT_FALSE(SecretServiceStore::unavailableReason().isEmpty());
    EXPECT_NE(dynamic_cast<MemorySecretStore *>(&SecretStore::shared()), nullptr);
}

TEST(SecretStore, WithoutTheServiceOnTheBusSecretsStayInMemory)
{
    PrivateBus bus;
    ASSERT_FALSE(bus.address().isEmpty());
    bus.useAsSessionBus();
    // The bus works here but nobody owns the service's name, so the reason has to mention that
    // name.
    EXPECT_TRUE(SecretServiceStore::unavailableReason().contains(SecretServiceStore::kServiceName));
    EXPECT_NE(dynamic_cast<MemorySecretStore *>(&SecretStore::shared()), nullptr);
}

TEST(SecretStore, ASessionBusWithTheServiceIsUsed)
{
    PrivateBus bus;
    ASSERT_FALSE(bus.address().isEmpty());
    bus.useAsSessionBus();
    // A bare QObject is enough, since the choice depends on the name being served and no secret is
    // read or written.
    BusService service(bus.address(), SecretServiceStore::kServiceName, QStringLiteral("/org/freedesktop/secrets"),
                       std::make_unique<QObject>());
    ASSERT_TRUE(service.isServing());
    EXPECT_TRUE(SecretServiceStore::unavailableReason().isEmpty());
    EXPECT_NE(dynamic_cast<SecretServiceStore *>(&SecretStore::shared()), nullptr);
}

TEST(SecretStore, SecretServiceStoreKeepsTheContract)
{
    // Created before the store, which would otherwise connect to whatever session bus it finds.
    const FakeSecretServiceBus secrets;
    ASSERT_TRUE(secrets.isServing());

    SecretServiceStore store;
    checkStoreFindReplaceRemove(store);
}

TEST(SecretStore, SecretServiceStoreKeepsWebPasswordsOneItemPerKey)
{
    PrivateBus bus;
    ASSERT_FALSE(bus.address().isEmpty());
    bus.useAsSessionBus();
    auto fake = std::make_unique<FakeSecretService>();
    // Keeps a view into the fake after its ownership moves to the bus service; it is valid as long
    // as that service lives.
    const FakeSecretService *secrets = fake.get();
    BusService service(bus.address(), SecretServiceStore::kServiceName, FakeSecretService::kRootPath, std::move(fake));
    ASSERT_TRUE(service.isServing());

    SecretServiceStore store;
    checkInternetPasswords(store);
    const QList<FakeSecretService::Item> items = secrets->items();
    // The contract saved three times but leaves two items, because the second proxy save replaced
    // the first.
    ASSERT_EQ(items.size(), 2);
    // Looks the item up by server, so the check does not depend on the order of the items.
    const auto proxyItem = std::find_if(items.cbegin(), items.cend(), [](const FakeSecretService::Item &item) {
        return item.attributes.value(QStringLiteral("server")) == QStringLiteral("proxy.example.org");
    });
    ASSERT_NE(proxyItem, items.cend());
    // Compares the whole map, so an extra attribute fails as well. The port is stored as text, the
    // empty domain and path are present as empty strings, and the user is the one from the second
    // save.
    EXPECT_EQ(proxyItem->attributes,
              (QMap<QString, QString> { { QStringLiteral("server"), QStringLiteral("proxy.example.org") },
                                        { QStringLiteral("port"), QStringLiteral("3128") },
                                        { QStringLiteral("protocol"), QStringLiteral("http-proxy") },
                                        { QStringLiteral("authtype"), QStringLiteral("basic") },
                                        { QStringLiteral("domain"), QString() },
                                        { QStringLiteral("path"), QString() },
                                        { QStringLiteral("user"), QStringLiteral("carol") },
                                        { QStringLiteral("xdg:schema"), QStringLiteral("org.pixmosa.InternetPassword") } }));
    // Web passwords and named secrets do not meet.
    expectNotFound(store.find(QStringLiteral("proxy.example.org"), QStringLiteral("carol")).error());
}

TEST(SecretStore, SecretServiceItemsCarryTheSchemaAttributes)
{
    PrivateBus bus;
    ASSERT_FALSE(bus.address().isEmpty());
    bus.useAsSessionBus();
    auto fake = std::make_unique<FakeSecretService>();
    const FakeSecretService *secrets = fake.get();
    BusService service(bus.address(), SecretServiceStore::kServiceName, FakeSecretService::kRootPath, std::move(fake));
    ASSERT_TRUE(service.isServing());

    SecretServiceStore store;
    ASSERT_TRUE(store.store(kService, kAccount, "pw", QStringLiteral("SFTP password for ada")).isNull());
    ASSERT_TRUE(store.store(QStringLiteral("org.pixmosa.app"), kAccount, "id", QString()).isNull());

    const QList<FakeSecretService::Item> items = secrets->items();
    ASSERT_EQ(items.size(), 2);
    // The first item is the first one saved, and the last one below is the save without a label.
    const FakeSecretService::Item &item = items.first();
    // The schema name is stored as an attribute next to the service and account, and it differs
    // from the one used for web passwords.
    EXPECT_EQ(item.attributes,
              (QMap<QString, QString> { { QStringLiteral("service"), kService },
                                        { QStringLiteral("account"), kAccount },
                                        { QStringLiteral("xdg:schema"), QStringLiteral("org.pixmosa.Secret") } }));
    EXPECT_EQ(item.label, QStringLiteral("SFTP password for ada"));
    EXPECT_EQ(item.secret, QByteArray("pw"));
    // Without a label the item is named after its service.
    EXPECT_EQ(items.last().label, QStringLiteral("org.pixmosa.app"));
}

TEST(SecretStore, SecretServiceStoreReportsAnUnreachableService)
{
    PrivateBus bus;
    ASSERT_FALSE(bus.address().isEmpty());
    bus.useAsSessionBus();

    SecretServiceStore store;
    const Result<QByteArray> found = store.find(kService, kAccount);
    ASSERT_FALSE(found.ok());
    EXPECT_EQ(found.error().domain(), platform::kSecretStoreErrorDomain);
    // A service that cannot be reached is a failure and not "not found", so a caller can tell a
    // missing secret from a missing keyring.
    EXPECT_EQ(found.error().code(), platform::kSecretStoreFailed);
    EXPECT_EQ(store.store(kService, kAccount, "pw", QString()).code(), platform::kSecretStoreFailed);
    EXPECT_EQ(store.remove(kService, kAccount).code(), platform::kSecretStoreFailed);
}

TEST(SecretStore, NullStoreRefusesEveryCallWithItsReason)
{
    // The store takes its reason as text and has to repeat it in the error of every call.
    NullSecretStore store(QStringLiteral("the session has no keyring"));
    const Result<QByteArray> found = store.find(kService, kAccount);
    ASSERT_FALSE(found.ok());
    // Gathers the errors of all three calls, so that one set of checks covers them. The first was
    // proved to be an error just above.
    for (const Error &error : { found.error(), store.store(kService, kAccount, "pw", QString()),
                                store.remove(kService, kAccount) }) {
        EXPECT_EQ(error.domain(), platform::kSecretStoreErrorDomain);
        EXPECT_EQ(error.code(), platform::kSecretStoreUnavailable);
        EXPECT_TRUE(error.localizedDescription().contains(QStringLiteral("the session has no keyring")))
            << qPrintable(error.localizedDescription());
    }
}

TEST(SecretStore, ATestChoosesTheStoreByName)
{
    // Serves during all rows. The third needs it, and the first two show that a named store is
    // used even though the service is there.
    const FakeSecretServiceBus secrets;
    ASSERT_TRUE(secrets.isServing());

    struct Case
    {
        QByteArray backend;
        // The lambdas below capture nothing, so they convert to this plain function pointer.
        bool (*isExpected)(SecretStore &);
    };
    const Case cases[] = {
        { "memory", [](SecretStore &s) { return dynamic_cast<MemorySecretStore *>(&s) != nullptr; } },
        { "null", [](SecretStore &s) { return dynamic_cast<NullSecretStore *>(&s) != nullptr; } },
        { "secret-service", [](SecretStore &s) { return dynamic_cast<SecretServiceStore *>(&s) != nullptr; } },
    };
    for (const Case &c : cases) {
        testsupport::ScopedGlobals globals;
        globals.setEnvironment("PIXMOSA_BACKEND_SECRETS", c.backend);
        // Has to follow the change of the variable and precede shared(), which would otherwise
        // return the store of the previous row.
        SecretStore::setShared(nullptr);
        EXPECT_TRUE(c.isExpected(SecretStore::shared())) << c.backend.constData();
    }
    // Drops the store that the last row chose, so that it does not outlast the fake service.
    SecretStore::setShared(nullptr);
}

TEST(SecretStore, TheSecretServiceNamedWhereThereIsNoneIsRefusedNotKeptInMemory)
{
    // Without the variable these surroundings give the memory store. Naming the service turns that
    // fallback off, so secrets are refused openly instead of being lost when the process ends.
    useNoBus();
    testsupport::ScopedGlobals globals;
    globals.setEnvironment("PIXMOSA_BACKEND_SECRETS", "secret-service");
    SecretStore::setShared(nullptr);
    // The cast gives a null pointer for any other kind of store, so the assertion below also
    // guards the use of reason().
    const auto *none = dynamic_cast<NullSecretStore *>(&SecretStore::shared());
    ASSERT_NE(none, nullptr);
    EXPECT_TRUE(none->reason().contains(QStringLiteral("no session bus"))) << qPrintable(none->reason());
    SecretStore::setShared(nullptr);
}
