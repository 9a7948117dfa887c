/*
 * Checks a registry that makes objects of a base class from names. Classes get in by a macro at
 * static initialisation, by a call in a test, or from linked libraries; create then answers with a
 * new object or an error. Each base class has one shared registry for the whole process, so names
 * added by one test are still there in the next. That is why the tests use different base classes
 * where leftovers would disturb them.
 */
#include "platform/foundation/ClassRegistry.h"

#include "registration/Plugin.h"
#include "registration/Shape.h"
#include "testsupport/LogCapture.h"

#include <QStringList>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

using platform::ClassRegistry;

namespace registrytests {

// Launch triggers named in resource lists.
class Trigger
{
public:
    // Objects are handed out and destroyed as pointers to Trigger, so the destructor has to be
    // virtual.
    virtual ~Trigger() = default;
    virtual QString name() const = 0;
};

class TimerTrigger : public Trigger
{
public:
    QString name() const override { return QStringLiteral("timer"); }
};

class NetworkTrigger : public Trigger
{
public:
    // The default host lets registerClass make this class without arguments; a factory is needed
    // to pass another host.
    explicit NetworkTrigger(QString host = QStringLiteral("default"))
        : mHost(std::move(host))
    {
    }
    QString name() const override { return QStringLiteral("network:") + mHost; }

private:
    QString mHost;
};

// Runs while the program's globals are initialised, so the name is already there when the first
// test starts.
PLATFORM_REGISTER_CLASS(Trigger, TimerTrigger, "KLTimerTrigger");

// The classes of the concurrency test, in a registry of their own so that its
// hundred names stay out of the others' tests.
class Task
{
public:
    virtual ~Task() = default;
};

class ConcurrentTask : public Task
{
};

} // namespace registrytests

namespace {

using registrytests::Shape;
using registrytests::Trigger;
using testsupport::LogCapture;

TEST(ClassRegistry, CreatesSelfRegisteredClassesByName)
{
    auto &registry = ClassRegistry<Trigger>::shared();
    auto trigger = registry.create(QStringLiteral("KLTimerTrigger"));
    ASSERT_TRUE(trigger.ok()) << trigger.error().localizedDescription().toStdString();
    EXPECT_EQ(trigger.value()->name(), QStringLiteral("timer"));
    EXPECT_TRUE(registry.isRegistered(QStringLiteral("KLTimerTrigger")));
}

// A linker normally leaves out members of a static library that nothing refers to, and their
// registrations with them. Linking the library whole keeps them.
TEST(ClassRegistry, RegistrationsInAWholeLinkedStaticLibrarySurvive)
{
    // Nothing in this program refers to the library's object file.
    auto &registry = ClassRegistry<Shape>::shared();
    // Compares the complete list, so another Shape registered anywhere in the program would fail
    // here.
    EXPECT_EQ(registry.registeredNames(), (QStringList { QStringLiteral("KLCircle"), QStringLiteral("KLPolygon") }));
    auto circle = registry.create(QStringLiteral("KLCircle"));
    ASSERT_TRUE(circle.ok());
    EXPECT_EQ(circle.value()->kind(), QStringLiteral("circle"));
}

TEST(ClassRegistry, UnknownNameIsAClearError)
{
    const auto shape = ClassRegistry<Shape>::shared().create(QStringLiteral("KLHexagon"));
    ASSERT_FALSE(shape.ok());
    EXPECT_EQ(shape.error().domain(), platform::kClassRegistryErrorDomain);
    EXPECT_EQ(shape.error().code(), platform::kClassRegistryUnknownClass);
    EXPECT_EQ(shape.error().localizedDescription().toStdString(),
              "No class named KLHexagon is registered for registrytests::Shape.");
    // An empty name is refused like an unknown one.
    EXPECT_FALSE(ClassRegistry<Shape>::shared().create(QString()).ok());
}

TEST(ClassRegistry, RefusesTakenEmptyOrFactorylessRegistrationsWithALoggedError)
{
    auto &registry = ClassRegistry<Trigger>::shared();
    QStringList criticals;
    {
        // Captures the log within this block only; the messages are copied out before it ends.
        const LogCapture log;
        EXPECT_FALSE(registry.registerClass<registrytests::NetworkTrigger>(QStringLiteral("KLTimerTrigger")));
        EXPECT_FALSE(registry.registerClass<registrytests::NetworkTrigger>(QString()));
        // A null factory is refused at registration, so create cannot come to call it later.
        EXPECT_FALSE(registry.registerFactory(QStringLiteral("KLNothing"), nullptr));
        criticals = log.messages(QtCriticalMsg);
    }

    EXPECT_FALSE(registry.isRegistered(QStringLiteral("KLNothing")));
    // The refused attempt has not replaced the first class: the name still makes a timer, not a
    // network trigger.
    EXPECT_EQ(registry.create(QStringLiteral("KLTimerTrigger")).value()->name(), QStringLiteral("timer"));
    // One critical message for each of the three refusals. This is an ASSERT because the next
    // lines index the list.
    ASSERT_EQ(criticals.size(), 3);
    EXPECT_TRUE(criticals.at(0).contains(QStringLiteral("KLTimerTrigger")));
    EXPECT_TRUE(criticals.at(0).contains(QStringLiteral("already registered")));
}

TEST(ClassRegistry, FactoriesAndSortedNames)
{
    auto &registry = ClassRegistry<Trigger>::shared();
    EXPECT_TRUE(registry.registerFactory(QStringLiteral("KLNetworkTrigger"),
                                         [] { return std::make_unique<registrytests::NetworkTrigger>(QStringLiteral("example.org")); }));
    EXPECT_EQ(
        registry.create(QStringLiteral("KLNetworkTrigger")).value()->name(), QStringLiteral("network:example.org"));
    // The list is sorted by name, not by time: KLNetworkTrigger comes first although
    // KLTimerTrigger was registered at start-up.
    EXPECT_EQ(registry.registeredNames(),
              (QStringList { QStringLiteral("KLNetworkTrigger"), QStringLiteral("KLTimerTrigger") }));
    // Each call makes a new object.
    EXPECT_NE(registry.create(QStringLiteral("KLTimerTrigger")).value().get(),
              registry.create(QStringLiteral("KLTimerTrigger")).value().get());
}

TEST(ClassRegistry, ConcurrentRegistrationAndLookup)
{
    auto &registry = ClassRegistry<registrytests::Task>::shared();
    ASSERT_TRUE(registry.registerClass<registrytests::ConcurrentTask>(QStringLiteral("KLTask")));
    // Taken after KLTask is in, so that only the hundred names of the threads add to it.
    const qsizetype namesBefore = registry.registeredNames().size();
    std::atomic<int> created { 0 };
    std::atomic<int> registered { 0 };
    // Lives through the whole run to collect the refusals of all the threads. Eight threads with
    // 100 names each make 800 attempts; 100 succeed and the other 700 each log one critical
    // message.
    const LogCapture refusedDuplicates;
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 100; ++i) {
                // Every thread tries every name: each name is taken exactly once.
                if (registry.registerClass<registrytests::ConcurrentTask>(QStringLiteral("KLTask%1").arg(i)))
                    ++registered;
                // Looks up KLTask while other threads are registering, so lookups meet a registry
                // that is changing. All 800 must succeed.
                if (registry.create(QStringLiteral("KLTask")).ok())
                    ++created;
            }
        });
    }
    // The counts are final only after every thread has been joined.
    for (auto &thread : threads)
        thread.join();
    EXPECT_EQ(registered, 100);
    EXPECT_EQ(created, 800);
    EXPECT_EQ(registry.registeredNames().size(), namesBefore + 100);
    EXPECT_EQ(refusedDuplicates.messages(QtCriticalMsg).size(), 700);
}

TEST(ClassRegistry, IsOneRegistryForEveryLibraryOfTheProgram)
{
    // Two libraries with hidden symbols, each registering one class: the program
    // and each library see both, and each makes the other's class.
    using registrytests::Plugin;
    const QStringList both { QStringLiteral("KLPluginA"), QStringLiteral("KLPluginB") };
    // Each view runs its lookups inside its own library, so a library with a private copy of the
    // registry would list just its own class.
    const registrytests::PluginRegistryView libraryA = pluginRegistryViewOfLibraryA();
    const registrytests::PluginRegistryView libraryB = pluginRegistryViewOfLibraryB();

    EXPECT_EQ(ClassRegistry<Plugin>::shared().registeredNames(), both);
    EXPECT_EQ(libraryA.names(), both);
    EXPECT_EQ(libraryB.names(), both);

    // Crosswise on purpose: a library making its own class would prove nothing about sharing.
    EXPECT_EQ(libraryA.kindMadeByName(QStringLiteral("KLPluginB")), QStringLiteral("b"));
    EXPECT_EQ(libraryB.kindMadeByName(QStringLiteral("KLPluginA")), QStringLiteral("a"));
    auto made = ClassRegistry<Plugin>::shared().create(QStringLiteral("KLPluginA"));
    ASSERT_TRUE(made.ok());
    EXPECT_EQ(made.value()->kind(), QStringLiteral("a"));
}

} // namespace
