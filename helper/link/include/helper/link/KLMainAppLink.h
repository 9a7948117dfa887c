#pragma once

#include "helper/link/KLPendingActionQueue.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/ipc/LinkProxy.h"

#include <QObject>
#include <QTimer>
#include <chrono>
#include <functional>
#include <memory>

class KLAppInstance;

namespace platform {
class LinkServer;
class ServedObject;
} // namespace platform

// The helper's two ends of the link to the main application: the registration
// that vends the helper's root object (with its application object as
// "appInstance" and its settings as "userDefaults" beside it), and the
// connection to the main application's root object. While that connection is
// up its proxy is registered under "KLProxyService" (a KLLinkedProgram), so
// the settings, the status and the modal sessions reach the main application
// through the registry. Also the calls that wait for the main application, on
// disk, and starting it. Main thread only.
class KLMainAppLink : public QObject
{
public:
    // The one launch argument that tells the main application the helper started it.
    inline static const QString kLaunchFromLiteArgument = QStringLiteral("LaunchFromLite:true");
    static constexpr std::chrono::seconds kRelaunchPollInterval { 3 };
    // How long a result handed to the main application may take to arrive.
    static constexpr std::chrono::seconds kResultTimeout { 30 };

    // Starts the main application; the argument vector as given.
    using Launcher = std::function<void(const QStringList &arguments)>;

    KLMainAppLink(KLAppInstance &application, KLPendingActionQueue queue);
    ~KLMainAppLink() override;

    // --- The served end ----------------------------------------------------------
    // Registers root under the helper's connection name; NameInUse while
    // another helper of this build holds it.
    [[nodiscard]] platform::Error registerServedConnection(std::shared_ptr<platform::ServedObject> root);
    void stopServing();
    bool isServing() const;

    // --- The main application's end ----------------------------------------------
    // Connects to the main application's root object unless connected; whether
    // it is connected afterwards. A new connection offers the calls an earlier
    // main application had without confirming them again.
    bool registerConnection();
    // The main application counts as connected while its proxy exists.
    bool isMainAppLaunched() const { return mOwnerProxy.isValid(); }
    const platform::LinkProxy &ownerProxy() const { return mOwnerProxy; }
    // Drops the proxy (and its registration) and closes the connection.
    void clearConnection();
    // Told when the connection to the main application dies by itself.
    void setConnectionDiedHandler(std::function<void()> handler) { mConnectionDied = std::move(handler); }

    // A call to the main application; NotConnected while it is away.
    platform::Result<QVariant> call(const QString &operation, const QVariantList &arguments = {},
                                    std::chrono::milliseconds timeout = platform::kDefaultCallTimeout) const;
    // The same where the answer does not matter; a failure is logged.
    void tell(const QString &operation, const QVariantList &arguments = {}) const;
    // Whether a call's error is the link's own: the call may not have arrived.
    static bool isFailureToArrive(const platform::Error &error);

    // --- Calls that wait -----------------------------------------------------------
    KLPendingActionQueue &pendingActions() { return mQueue; }
    // Queues the call for the main application and starts it.
    [[nodiscard]] platform::Error queueAndLaunch(KLPendingActionQueue::Call call, const QVariantList &arguments);
    // Delivers the waiting calls to the connected main application; the number delivered.
    int invokePendingActions();

    // --- Starting the main application ---------------------------------------------
    void setLauncher(Launcher launcher) { mLauncher = std::move(launcher); }
    // Starts the main application with the launch argument; a failure is logged.
    void launchParentProcess();
    // Starts it once it has quit: checks every kRelaunchPollInterval whether
    // its proxy is gone.
    void relaunchWhenMainAppHasQuit();
    bool isWaitingToRelaunch() const { return mRelaunchTimer.isActive(); }

private:
    void connectionDied();

    KLAppInstance &mApplication;
    KLPendingActionQueue mQueue;
    std::shared_ptr<platform::LinkServer> mServer;
    std::shared_ptr<platform::LinkConnection> mOwnerConnection;
    platform::LinkProxy mOwnerProxy;
    platform::ObserverToken mDeathObserver;
    std::function<void()> mConnectionDied;
    Launcher mLauncher;
    QTimer mRelaunchTimer;
};
