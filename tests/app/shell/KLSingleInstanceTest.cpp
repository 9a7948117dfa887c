/*
 * Registers an instance name, shows that a second registration fails while the first is held, and
 * passes arguments from the later start to the first one's callback. Handing over with no holder
 * must report an error.
 */
#include "app/shell/KLSingleInstance.h"

#include "ShellTestSupport.h"

#include "platform/ipc/LinkError.h"

#include <gtest/gtest.h>

TEST(KLSingleInstance, ALaterStartFindsTheNameTakenAndHandsItsArgumentsOver)
{
    // Both registrations and the handover need this same name, or they would not meet.
    const QString name = KLSingleInstance::instanceName();
    QList<QStringList> received;
    auto first = KLSingleInstance::registerInstance(name, [&](const QStringList &arguments) { received << arguments; });
    ASSERT_TRUE(first) << qPrintable(first.error().localizedDescription());

    const auto second = KLSingleInstance::registerInstance(name, {});
    ASSERT_FALSE(second);
    EXPECT_TRUE(platform::isLinkError(second.error(), platform::LinkErrorCode::NameInUse));

    const QStringList arguments { QStringLiteral("/home/u/a.png"), QStringLiteral("pixmosatumblr://x") };
    const platform::Error handOver = KLSingleInstance::handOver(name, arguments);
    EXPECT_TRUE(handOver.isNull()) << qPrintable(handOver.localizedDescription());
    // The callback runs through the event loop of this same thread, so events are processed until
    // it has filled received; comparing earlier could find the list empty.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return !received.isEmpty(); }));
    EXPECT_EQ(received, QList<QStringList> { arguments });

    // Once the first is gone, the name is free again.
    first.value().reset();
    EXPECT_TRUE(KLSingleInstance::registerInstance(name, {}));
}

TEST(KLSingleInstance, HandingOverWithNobodyRunningFails)
{
    const platform::Error error = KLSingleInstance::handOver(KLSingleInstance::instanceName(), {});
    EXPECT_TRUE(platform::isLinkError(error, platform::LinkErrorCode::NotRegistered)) << qPrintable(error.localizedDescription());
}
