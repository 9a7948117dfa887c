/*
 * Exercises the process-wide registry that maps a string key either to one shared service or to a
 * list of services. The registry outlives the single test, so the fixture works on two keys of its
 * own and empties both afterwards. Services are compared by pointer, and use counts or weak
 * pointers show when the registry holds a reference and when it lets go.
 */
#include "shared/appservices/KLAppServices.h"

#include <gtest/gtest.h>

namespace {

struct Service : KLService
{
    int id = 0;
    explicit Service(int i)
        : id(i)
    {
    }
};

struct OtherKind : KLService
{
};

const QString kSingleKey = QStringLiteral("TestSingleService");
const QString kListKey = QStringLiteral("TestListService");

class KLAppServicesTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // Both keys are cleared whether or not the test used them, which works because
        // unregistering an absent key does nothing. It also runs after a failed assertion, so a
        // failure does not carry over into the next test.
        registry.unregisterService(kSingleKey);
        registry.unregisterService(kListKey);
    }

    KLAppServices &registry = KLAppServices::appServices();
};

TEST_F(KLAppServicesTest, OneRegistryPerProcess)
{
    EXPECT_EQ(&KLAppServices::appServices(), &registry);
    // Checked while compiling: code outside the class cannot get a second registry by copying or
    // by default construction.
    static_assert(!std::is_copy_constructible_v<KLAppServices>);
    static_assert(!std::is_default_constructible_v<KLAppServices>);
}

TEST_F(KLAppServicesTest, RegisterReplacesAndUnregisterEmpties)
{
    EXPECT_EQ(registry.serviceObjectForKey(kSingleKey), nullptr);

    const auto first = std::make_shared<Service>(1);
    const auto second = std::make_shared<Service>(2);
    registry.registerServiceObject(first, kSingleKey);
    registry.registerServiceObject(second, kSingleKey);
    EXPECT_EQ(registry.serviceObjectForKey(kSingleKey), second);
    EXPECT_EQ(registry.serviceForKey<Service>(kSingleKey)->id, 2);
    // The local variable is one owner, so a count of 1 means the registry holds no reference any
    // more; 2 would mean that the replaced entry is still kept.
    EXPECT_EQ(first.use_count(), 1) << "the replaced service is released";

    registry.unregisterService(kSingleKey);
    EXPECT_EQ(registry.serviceObjectForKey(kSingleKey), nullptr);
    registry.unregisterService(kSingleKey); // absent: nothing happens
}

TEST_F(KLAppServicesTest, EntriesKeepTheirServicesAlive)
{
    // Watches without owning. After the inner scope ends, the registry holds the last reference,
    // so expiry tells exactly when the entry was dropped.
    std::weak_ptr<Service> watched;
    {
        const auto service = std::make_shared<Service>(7);
        watched = service;
        registry.registerServiceObject(service, kSingleKey);
    }
    EXPECT_FALSE(watched.expired());
    registry.unregisterService(kSingleKey);
    EXPECT_TRUE(watched.expired());
}

TEST_F(KLAppServicesTest, LookupAsAnotherInterfaceAnswersNull)
{
    registry.registerServiceObject(std::make_shared<Service>(1), kSingleKey);
    // The key is occupied, but by a Service; a typed lookup has to check the object's real type
    // instead of casting blindly.
    EXPECT_EQ(registry.serviceForKey<OtherKind>(kSingleKey), nullptr);
}

TEST_F(KLAppServicesTest, MissingServiceChangesNothing)
{
    const auto service = std::make_shared<Service>(1);
    registry.registerServiceObject(service, kSingleKey);
    // Registering null is no way to clear a key: the earlier service stays until
    // unregisterService.
    registry.registerServiceObject(nullptr, kSingleKey);
    EXPECT_EQ(registry.serviceObjectForKey(kSingleKey), service);

    registry.registerAnalyticsService(nullptr, kListKey);
    EXPECT_TRUE(registry.serviceListForKey(kListKey).isEmpty());
    EXPECT_EQ(registry.serviceObjectForKey(kListKey), nullptr);
}

TEST_F(KLAppServicesTest, ListKeysHoldEachServiceOnce)
{
    const auto a = std::make_shared<Service>(1);
    const auto b = std::make_shared<Service>(2);
    registry.registerAnalyticsService(a, kListKey);
    registry.registerAnalyticsService(a, kListKey);
    registry.registerNotificationService(b, kListKey);
    // The analytics and notification calls feed the same list when given the same key. Registering
    // a twice leaves one entry, and the order is that of first registration.
    EXPECT_EQ(registry.serviceListForKey(kListKey), (KLAppServices::ServiceList { a, b }));
    EXPECT_EQ(registry.serviceObjectForKey(kListKey), nullptr) << "a list is not a single service";

    registry.unregisterAnalyticsService(a, kListKey);
    registry.unregisterNotificationService(std::make_shared<Service>(3), kListKey); // not listed
    EXPECT_EQ(registry.serviceListForKey(kListKey), (KLAppServices::ServiceList { b }));
    registry.unregisterNotificationService(b, kListKey);
    EXPECT_TRUE(registry.serviceListForKey(kListKey).isEmpty());
}

TEST_F(KLAppServicesTest, UnregisterFromKeyWithoutListDoesNothing)
{
    const auto service = std::make_shared<Service>(1);
    registry.unregisterAnalyticsService(service, kListKey); // empty entry
    registry.registerServiceObject(service, kSingleKey);
    // Here the key holds the very service passed in, yet as a single entry and not in a list, so
    // the list call must leave it registered.
    registry.unregisterAnalyticsService(service, kSingleKey); // single entry
    EXPECT_EQ(registry.serviceObjectForKey(kSingleKey), service);
}

TEST_F(KLAppServicesTest, UnregisterRemovesAWholeList)
{
    registry.registerAnalyticsService(std::make_shared<Service>(1), kListKey);
    registry.unregisterService(kListKey);
    EXPECT_TRUE(registry.serviceListForKey(kListKey).isEmpty());
}

} // namespace
