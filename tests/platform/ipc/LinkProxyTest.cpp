/*
 * Runs proxies end to end inside one process: a test registers a server under kHelperName, looks
 * that name up as a client would, and calls through the root proxy it gets. The far objects are
 * locals of the test, so it can check both the answer that came back and the state a call left
 * behind. The tests share one name, so a server has to be gone before the next test registers;
 * holding it in a local of the test sees to that.
 */
#include "platform/ipc/LinkProxy.h"

#include "LinkTestSupport.h"
#include "platform/ipc/LinkError.h"
#include "platform/ipc/LinkServer.h"
#include "platform/ipc/ServedProtocol.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace linktest;

namespace {

// The far end's defaults facade and status, vended beside the root object.
class Defaults
{
public:
    // The value comes before the key because arguments are matched by position with the operation
    // setObject:forKey:.
    void setObject(const QVariant &value, const QString &key) { values.insert(key, value); }
    QVariant objectForKey(const QString &key) const { return values.value(key); }
    QVariantMap values;
};

struct Status
{
    qint64 status() const { return bits; }
    // Not zero, so a zeroed or empty answer cannot pass for the real one.
    qint64 bits = 0x42;
};

} // namespace

TEST(LinkProxy, ObjectsBehindTheRootAreReachedByName)
{
    Defaults defaults;
    Status status;
    // A protocol only ties operation names to member functions; the instance they run on is chosen
    // later, by serve().
    const auto defaultsProtocol = ServedProtocol<Defaults>(QStringLiteral("Defaults"))
                                      .add(QStringLiteral("setObject:forKey:"), &Defaults::setObject)
                                      .add(QStringLiteral("objectForKey:"), &Defaults::objectForKey);
    const auto statusProtocol = ServedProtocol<Status>(QStringLiteral("Status")).add(QStringLiteral("status"), &Status::status);

    auto root = scripted();
    root->on(QStringLiteral("whoAmI"), [](const QVariantList &) { return QVariant(QStringLiteral("root")); });
    const auto server = LinkServer::registerName(kHelperName, root).value();
    // The served objects work on these very locals. They are declared before the server and
    // therefore destroyed after it.
    server->vendObject(QStringLiteral("userDefaults"), defaultsProtocol.serve(defaults));
    server->vendObject(QStringLiteral("appStatus"), statusProtocol.serve(status));

    const LinkProxy helper = LinkConnection::lookup(kHelperName).value()->rootProxy();
    // An empty object name addresses the root; a proxy made by objectProxy carries a name and
    // shares the connection of the proxy it came from.
    EXPECT_TRUE(helper.objectName().isEmpty());
    const LinkProxy remoteDefaults = helper.objectProxy(QStringLiteral("userDefaults"));
    EXPECT_EQ(remoteDefaults.connection(), helper.connection());

    // The stored value is checked twice, first directly in the local object and then by reading it
    // back over the link.
    ASSERT_TRUE(remoteDefaults.call(QStringLiteral("setObject:forKey:"), { true, QStringLiteral("ShowFlashLight") }).ok());
    EXPECT_EQ(defaults.values.value(QStringLiteral("ShowFlashLight")), QVariant(true));
    EXPECT_EQ(*remoteDefaults.call(QStringLiteral("objectForKey:"), { QStringLiteral("ShowFlashLight") }), QVariant(true));
    EXPECT_EQ(*helper.objectProxy(QStringLiteral("appStatus")).call(QStringLiteral("status")), QVariant(qint64(0x42)));
    EXPECT_EQ(*helper.call(QStringLiteral("whoAmI")), QVariant(QStringLiteral("root")));

    // An operation goes only to the object named: the root does not serve the status.
    EXPECT_FALSE(helper.call(QStringLiteral("status")).ok());
    EXPECT_TRUE(isLinkError(helper.objectProxy(QStringLiteral("pasteboard")).call(QStringLiteral("status")).error(),
                            LinkErrorCode::UnknownObject));
    // Withdrawal also holds for a connection that is already open: the call that answered 0x42
    // above now fails just like a name that was never vended.
    server->withdrawObject(QStringLiteral("appStatus"));
    EXPECT_TRUE(isLinkError(helper.objectProxy(QStringLiteral("appStatus")).call(QStringLiteral("status")).error(),
                            LinkErrorCode::UnknownObject));
}

TEST(LinkProxy, AsksTheFarObjectWhatItServes)
{
    struct Service
    {
        void stopRecording() {}
    } service;
    const auto protocol = ServedProtocol<Service>(QStringLiteral("KLCaptureAndRecordProtocol")).add(QStringLiteral("stopRecording"), &Service::stopRecording);
    const auto server = LinkServer::registerName(kHelperName, protocol.serve(service)).value();
    const LinkProxy helper = LinkConnection::lookup(kHelperName).value()->rootProxy();

    EXPECT_TRUE(*helper.respondsToOperation(QStringLiteral("stopRecording")));
    // A negative answer is a successful result that holds false, so it can be dereferenced; an
    // error means the question could not be put.
    EXPECT_FALSE(*helper.respondsToOperation(QStringLiteral("captureDidEndWithInfo:")));
    EXPECT_TRUE(*helper.conformsToProtocol(QStringLiteral("KLCaptureAndRecordProtocol")));
    EXPECT_FALSE(*helper.conformsToProtocol(QStringLiteral("KLCaptureProcessOwner")));
}

TEST(LinkProxy, AProxyWithoutALiveConnectionAnswersNotConnected)
{
    const LinkProxy nothing;
    EXPECT_FALSE(nothing.isValid());
    EXPECT_TRUE(isLinkError(nothing.call(QStringLiteral("userDefaults")).error(), LinkErrorCode::NotConnected));
    EXPECT_TRUE(isLinkError(nothing.send(QStringLiteral("userDefaults")), LinkErrorCode::NotConnected));
    EXPECT_TRUE(isLinkError(nothing.respondsToOperation(QStringLiteral("x")).error(), LinkErrorCode::NotConnected));

    const auto server = LinkServer::registerName(kHelperName, scripted()).value();
    const LinkProxy helper = LinkConnection::lookup(kHelperName).value()->rootProxy();
    // Only the client's end is closed here. The server is still registered, so the error comes
    // from the state of the proxy's connection and not from a missing name.
    helper.connection()->invalidate();
    EXPECT_FALSE(helper.isValid());
    EXPECT_TRUE(isLinkError(helper.call(QStringLiteral("userDefaults")).error(), LinkErrorCode::NotConnected));
}
