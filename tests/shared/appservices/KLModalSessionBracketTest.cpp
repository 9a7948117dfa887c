/*
 * Exercises the bracket around a modal session: begin() switches toolbar and program off and
 * activates this program, end() switches both on again and posts a notification. If another
 * program is registered as the proxy service, its application object gets the switches over a link
 * as well. Recording objects note the calls in order, so whole sequences can be compared. Local
 * calls are complete when begin() or end() returns, while remote ones have to be waited for in the
 * event loop.
 */
#include "shared/appservices/KLModalSessionBracket.h"

#include "NoRoot.h"

#include "shared/appservices/KLAppInstance.h"
#include "shared/appservices/KLAppServices.h"
#include "shared/appservices/KLOtherProgram.h"
#include "shared/appservices/KLServiceKeys.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/ipc/LinkPair.h"

#include "testsupport/EventLoopWait.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {

// An application object that notes what it is told.
class RecordingApplication : public KLAppInstance
{
public:
    void setEnabled(bool enabled) override { calls << (enabled ? "enable" : "disable"); }
    void setEnabledToolbar(bool enabled) override { calls << (enabled ? "toolbar on" : "toolbar off"); }
    void activateIgnoringOtherApps() override { calls << "activate"; }

    QStringList calls;
};

// The other program over a real link, registered as the proxy service.
class LinkedProgram : public KLOtherProgram
{
public:
    LinkedProgram(platform::LinkProxy proxy, bool isMainApplication)
        : mProxy(std::move(proxy)), mIsMainApplication(isMainApplication)
    {
    }
    bool hasModalWindow() const override { return false; }
    bool hasAttachedSheet() const override { return false; }
    bool tutorialMode() const override { return false; }
    platform::LinkProxy rootProxy() const override { return mProxy; }
    // Conforming to this protocol is what marks the other side as the main application; the flag
    // thereby decides whether end() activates it.
    bool conformsToProtocol(const QString &name) const override
    {
        return mIsMainApplication && name == QStringLiteral("KLCaptureProcessOwner");
    }

private:
    platform::LinkProxy mProxy;
    bool mIsMainApplication;
};

} // namespace

TEST(KLModalSessionBracket, SwitchesBothProgramsOffForTheSessionAndOnAgainOtherFirst)
{
    // Runs the session from both sides. With false the other side is the helper, with true it is
    // the main application.
    for (const bool otherIsMainApplication : { false, true }) {
        SCOPED_TRACE(otherIsMainApplication ? "in the helper" : "in the main application");
        RecordingApplication local;
        RecordingApplication remote;
        auto pair = platform::LinkPair::create(QStringLiteral("test.bracket.first"), std::make_shared<NoRoot>(),
                                               QStringLiteral("test.bracket.second"), std::make_shared<NoRoot>());
        ASSERT_TRUE(pair) << qPrintable(pair.error().localizedDescription());
        pair->secondServer().vendObject(kAppInstanceObjectName, KLAppInstance::servedProtocol().serve(remote));
        KLAppServices::appServices().registerServiceObject(
            std::make_shared<LinkedProgram>(pair->firstToSecond(), otherIsMainApplication), kProxyService);

        int ends = 0;
        // Listens for the object that is later passed to end(). The token is declared after ends
        // and so is destroyed first, which keeps the captured counter valid.
        const platform::ObserverToken observer = platform::NotificationCenter::defaultCenter().addObserver(
            kModalStatusEndNotification, &local, [&](const platform::Notification &) { ++ends; });
        KLModalSessionBracket bracket(local);
        bracket.begin();
        EXPECT_EQ(local.calls, (QStringList { "toolbar off", "disable", "activate" }));
        // Waits for two calls, not three: at the start only the local program is activated.
        ASSERT_TRUE(testsupport::processEventsUntil([&] { return remote.calls.size() == 2; }));
        EXPECT_EQ(remote.calls, (QStringList { "toolbar off", "disable" }));

        bracket.end(&local);
        EXPECT_EQ(ends, 1);
        // Skips the three calls noted during begin().
        EXPECT_EQ(local.calls.mid(3), (QStringList { "toolbar on", "enable" }));
        // A main application on the other side is brought to the front before it is switched on,
        // which makes five calls in total; a helper is only switched on, which makes four.
        const QStringList expectedRemote = otherIsMainApplication
            ? QStringList { "toolbar off", "disable", "activate", "toolbar on", "enable" }
            : QStringList { "toolbar off", "disable", "toolbar on", "enable" };
        ASSERT_TRUE(testsupport::processEventsUntil([&] { return remote.calls.size() == expectedRemote.size(); }));
        EXPECT_EQ(remote.calls, expectedRemote);
        // The registered service holds a proxy of this round's link. It is removed before the pair
        // goes away, and the next test relies on finding no proxy service.
        KLAppServices::appServices().unregisterService(kProxyService);
    }
}

TEST(KLModalSessionBracket, WithoutALinkOnlyThisProgramIsSwitched)
{
    RecordingApplication local;
    KLModalSessionBracket bracket(local);
    bracket.begin();
    bracket.end(&local);
    // No event loop is run here, so all five calls must have been made directly.
    EXPECT_EQ(local.calls, (QStringList { "toolbar off", "disable", "activate", "toolbar on", "enable" }));
}
