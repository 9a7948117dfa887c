/*
 * Runs both ends of the helper's link: a server that vends the helper's objects, and a connection
 * whose proxy is also registered as a service for the rest of the helper. registerConnection() and
 * clearConnection() change the connection, its proxy, the service entry and the death observer
 * together, so that these agree. Calls go straight through the proxy, or are queued on disk and
 * replayed by invokePendingActions(). The connection has to be up before a replay, which otherwise
 * stops at its first call.
 */
#include "helper/link/KLMainAppLink.h"

#include "KLLinkLogging.h"

#include "shared/appservices/KLAppInfo.h"
#include "shared/appservices/KLAppInstance.h"
#include "shared/appservices/KLAppServices.h"
#include "shared/appservices/KLLinkedProgram.h"
#include "shared/appservices/KLServiceKeys.h"
#include "shared/defaults/KLServedUserDefaults.h"
#include "shared/records/KLLinkOperations.h"

#include "platform/foundation/UserDefaults.h"
#include "platform/ipc/LinkConnection.h"
#include "platform/ipc/LinkError.h"
#include "platform/ipc/LinkServer.h"
#include "platform/system/ProcessLauncher.h"

#include <QCoreApplication>

namespace {

// The main application's program beside the helper's in the same bin/ folder.
void launchMainApplication(const QStringList &arguments)
{
    const QString program = QCoreApplication::applicationDirPath() + QLatin1Char('/') + KLAppInfo::appName();
    const platform::Error error = platform::ProcessLauncher::start(program, arguments);
    if (!error.isNull())
        qCWarning(lcLink).noquote() << "the main application did not start:" << error.localizedDescription();
}

} // namespace

// invokePendingActions() uses the answer to choose between keeping a call for another replay and
// giving it up. A Timeout leaves open whether the call was acted on; it counts here too, so such a
// call is offered again instead of being lost.
bool KLMainAppLink::isFailureToArrive(const platform::Error &error)
{
    using platform::LinkErrorCode;
    for (const LinkErrorCode code : { LinkErrorCode::NotConnected, LinkErrorCode::ConnectionDied,
                                      LinkErrorCode::Timeout, LinkErrorCode::NotRegistered, LinkErrorCode::MessageTooLarge,
                                      LinkErrorCode::NestingTooDeep, LinkErrorCode::SystemError }) {
        if (platform::isLinkError(error, code))
            return true;
    }
    return false;
}

KLMainAppLink::KLMainAppLink(KLAppInstance &application, KLPendingActionQueue queue)
    : mApplication(application), mQueue(std::move(queue)), mLauncher(launchMainApplication)
{
    mRelaunchTimer.setInterval(kRelaunchPollInterval);
    // The timer repeats, so a main application that is still connected is checked again at the
    // next tick. It is stopped before the launch, so that one request leads to one start.
    connect(&mRelaunchTimer, &QTimer::timeout, this, [this] {
        if (isMainAppLaunched())
            return;
        mRelaunchTimer.stop();
        launchParentProcess();
    });
}

// Clearing the connection also takes the proxy out of the service registry, which would otherwise
// keep offering it after this object is gone.
KLMainAppLink::~KLMainAppLink()
{
    clearConnection();
    stopServing();
}

platform::Error KLMainAppLink::registerServedConnection(std::shared_ptr<platform::ServedObject> root)
{
    const QString name = KLAppInfo::helperAppConnectionName();
    auto server = platform::LinkServer::registerName(name, std::move(root));
    if (!server) {
        qCWarning(lcLink).noquote() << "Connection failed." << server.error().localizedDescription();
        return server.error();
    }
    // Assigned only on success, so a failed registration leaves mServer as it was.
    mServer = std::move(server).value();
    mServer->vendObject(kAppInstanceObjectName, KLAppInstance::servedProtocol().serve(mApplication));
    mServer->vendObject(KLServedUserDefaults::kObjectName,
                        std::make_shared<KLServedUserDefaults>(platform::UserDefaults::standardUserDefaults()));
    qCInfo(lcLink).noquote() << "Pixmosa Helper Launched:" << name;
    return {};
}

void KLMainAppLink::stopServing()
{
    // Invalidated explicitly, because reset() only gives up this reference and another holder
    // could keep the server alive.
    if (mServer)
        mServer->invalidate();
    mServer.reset();
}

bool KLMainAppLink::isServing() const
{
    return mServer && mServer->isValid();
}

bool KLMainAppLink::registerConnection()
{
    // A connection object may still be held after it has become invalid, so its presence alone is
    // not enough.
    if (mOwnerConnection && mOwnerConnection->isValid())
        return true;
    // Removes what an invalid connection left behind, so that no old proxy stays registered if the
    // lookup fails.
    clearConnection();
    auto connection = platform::LinkConnection::lookup(KLAppInfo::mainAppConnectionName());
    if (!connection) {
        qCInfo(lcLink).noquote() << "the main application is not connected:" << connection.error().localizedDescription();
        return false;
    }
    mOwnerConnection = std::move(connection).value();
    mOwnerProxy = mOwnerConnection->rootProxy();
    KLAppServices::appServices().registerServiceObject(
        std::make_shared<KLLinkedProgram>(mOwnerProxy, KLOwnerOperations::kProtocol), kProxyService);
    // Observes this one connection object only. The token has to be kept, as clearConnection()
    // ends the observation by resetting it.
    mDeathObserver = platform::NotificationCenter::defaultCenter().addObserver(
        platform::kConnectionDidDieNotification, mOwnerConnection.get(),
        [this](const platform::Notification &) { connectionDied(); });
    // What an earlier main application took and never confirmed is offered to this one.
    mQueue.offerHandedAgain();
    return true;
}

void KLMainAppLink::clearConnection()
{
    // Our own closing is no death to report.
    mDeathObserver.reset();
    // With nothing connected the registry is left alone, so a repeated call does no harm.
    if (mOwnerConnection || mOwnerProxy.isValid())
        KLAppServices::appServices().unregisterService(kProxyService);
    mOwnerProxy = {};
    if (mOwnerConnection)
        mOwnerConnection->invalidate();
    mOwnerConnection.reset();
}

void KLMainAppLink::connectionDied()
{
    qCInfo(lcLink).noquote() << "the connection to the main application died";
    // Cleared before the handler runs, so the handler finds no old proxy and can connect or launch
    // anew.
    clearConnection();
    if (mConnectionDied)
        mConnectionDied();
}

platform::Result<QVariant> KLMainAppLink::call(const QString &operation, const QVariantList &arguments,
                                               std::chrono::milliseconds timeout) const
{
    return mOwnerProxy.call(operation, arguments, timeout);
}

void KLMainAppLink::tell(const QString &operation, const QVariantList &arguments) const
{
    // The main application being away is an ordinary state and is passed over without a log entry.
    if (!isMainAppLaunched())
        return;
    const platform::Result<QVariant> answer = call(operation, arguments);
    if (!answer)
        qCWarning(lcLink).noquote() << "the main application did not take" << operation << "-"
                                    << answer.error().localizedDescription();
}

platform::Error KLMainAppLink::queueAndLaunch(KLPendingActionQueue::Call call, const QVariantList &arguments)
{
    // The call is on disk before the launch, so the starting main application can find it. The
    // launch happens even when queuing failed; the returned error speaks of the queue alone.
    const platform::Error queued = mQueue.add(call, arguments);
    launchParentProcess();
    return queued;
}

int KLMainAppLink::invokePendingActions()
{
    return mQueue.replay([this](const KLPendingActionQueue::Entry &entry) {
        // Checked for each entry, since the connection can die between two deliveries. False keeps
        // this call and those after it queued, true retires the call.
        if (!isMainAppLaunched())
            return false;
        const platform::Result<QVariant> answer
            = call(entry.action.selectorName, entry.action.argumentList.value_or(QVariantList()), kResultTimeout);
        if (answer)
            return true;
        if (isFailureToArrive(answer.error()))
            return false;
        // The main application got it and refused it: offering it again would not change that.
        qCWarning(lcLink).noquote() << "the main application refused" << entry.action.selectorName << "-"
                                    << answer.error().localizedDescription();
        return true;
    });
}

void KLMainAppLink::launchParentProcess()
{
    qCInfo(lcLink).noquote() << "starting the main application";
    mLauncher({ kLaunchFromLiteArgument });
}

void KLMainAppLink::relaunchWhenMainAppHasQuit()
{
    // Starting a running timer only begins its interval again, so repeated requests still end in a
    // single launch.
    mRelaunchTimer.start();
}
