#include "shared/accounts/KLSFTPAccount.h"

#include "QFRequest/QFRequestCallback.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/OperationQueue.h"
#include "platform/network/RemoteNames.h"
#include "shared/accounts/KLFTPBrowserDelegate.h"
#include "shared/accounts/KLFtpSftpUtility.h"
#include "shared/accounts/KLPublishSites.h"
#include "shared/appservices/KLAlertPresenter.h"
#include "shared/sitecontract/KLSiteErrorDomains.h"

#include <QDir>
#include <QFileInfo>

#include <future>

// What the worker thread alone touches, besides the flags.
struct KLSFTPWorker
{
    std::unique_ptr<platform::SftpConnection> connection;
    std::atomic<bool> cancelled { false };
    std::atomic<bool> closing { false };
};

namespace {

constexpr int kDefaultPort = 22;

QString text(const QString &key, const QString &english)
{
    return platform::Bundle::mainBundle().localizedString(key, english, QStringLiteral("Preferences"));
}

// The program's alert names the host, its key's type and fingerprint; the
// first button, which a presenter that asks nobody answers, does not connect.
bool askThroughAlert(const platform::SshHostKey &key, KLSFTPAccount &)
{
    const QString host = key.port == 22 ? key.host : QStringLiteral("%1 (port %2)").arg(key.host).arg(key.port);
    KLAlertRequest alert;
    alert.messageText = text(QStringLiteral("SFTP_Unknown_Host_Title"), QStringLiteral("Connect to %1 for the first time?")).arg(host);
    alert.informativeText = text(QStringLiteral("SFTP_Unknown_Host_Message"),
                                 QStringLiteral("This server is not known yet. It shows the %1 key with the fingerprint\n%2\n"
                                                "Connect only if this is your server's fingerprint; it is then remembered in ~/.ssh/known_hosts."))
                                .arg(key.type, key.fingerprint);
    alert.defaultButton = text(QStringLiteral("SFTP_Unknown_Host_Refuse"), QStringLiteral("Do Not Connect"));
    alert.alternateButton = text(QStringLiteral("SFTP_Unknown_Host_Trust"), QStringLiteral("Connect"));
    return KLAlertPresenter::ask(alert) == 1;
}

KLSFTPAccount::HostKeyQuestion &hostKeyQuestion()
{
    static KLSFTPAccount::HostKeyQuestion question = askThroughAlert;
    return question;
}

QString joined(const QString &folder, const QString &name)
{
    return folder.endsWith(QLatin1Char('/')) ? QString(folder + name) : QString(folder + QLatin1Char('/') + name);
}

QVariantMap entryInfo(const platform::SftpEntry &entry)
{
    using Type = platform::SftpEntry::Type;
    const bool folder = entry.type == Type::Directory;
    const QString permission = folder ? QStringLiteral("drwxrwxrwx") : entry.type == Type::Link ? QStringLiteral("lrwxrwxrwx")
                                                                                                : QStringLiteral("-rwxrwxrwx");
    const QString type = folder ? QStringLiteral("directory") : entry.type == Type::Link ? QStringLiteral("symbolicLink")
                                                                                         : QStringLiteral("file");
    return { { kResourceName, entry.name }, { kResourcePermission, permission }, { kResourceType, type }, { kResourceDirectory, folder } };
}

// A failure of the connection itself rather than of one file.
bool endsTheConnection(const platform::Error &error)
{
    return error.domain() != platform::kLibssh2SftpErrorDomain && error.domain() != platform::kSftpConnectionErrorDomain;
}

// Puts the key to the question on the main thread while the connection waits;
// an account that goes meanwhile answers no, so that its worker can end.
bool askOnMain(const KLSFTPWorker &worker, const std::weak_ptr<KLAccount> &weak, const platform::SshHostKey &key)
{
    const auto answer = std::make_shared<std::promise<bool>>();
    std::future<bool> answered = answer->get_future();
    platform::dispatchMain([answer, weak, key] {
        const auto account = weak.lock();
        answer->set_value(account && hostKeyQuestion()(key, static_cast<KLSFTPAccount &>(*account)));
    });
    while (answered.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
        if (worker.closing.load())
            return false;
    }
    return answered.get();
}

} // namespace

void KLSFTPAccount::setHostKeyQuestion(HostKeyQuestion question)
{
    hostKeyQuestion() = question ? std::move(question) : HostKeyQuestion(askThroughAlert);
}

KLSFTPAccount::KLSFTPAccount()
    : mWorker(std::make_shared<KLSFTPWorker>()), mQueue(std::make_unique<platform::OperationQueue>(QStringLiteral("KLSFTPAccount")))
{
    mQueue->setMaxConcurrentOperationCount(1);
}

KLSFTPAccount::~KLSFTPAccount()
{
    mWorker->closing.store(true);
    mWorker->cancelled.store(true);
    mQueue.reset();
}

std::optional<platform::SftpServer> KLSFTPAccount::server() const
{
    QString host = getPropertyforkey(KProtocolURL).toString().trimmed();
    if (host.contains(QLatin1String("://")))
        host = host.section(QLatin1String("://"), 1);
    host = host.section(QLatin1Char('/'), 0, 0);
    if (host.isEmpty())
        return std::nullopt;
    const int port = getPropertyforkey(kProtocolPortNumber).toInt();
    return platform::SftpServer { host, port > 0 && port <= 65535 ? port : kDefaultPort, getPropertyforkey(kUserName).toString(), secret(),
                                  QDir::homePath() + QStringLiteral("/.ssh/known_hosts") };
}

void KLSFTPAccount::onMain(std::function<void(KLSFTPAccount &)> block) const
{
    const std::weak_ptr<const KLAccount> weak = weak_from_this();
    platform::dispatchMain([weak, block = std::move(block)] {
        if (const auto account = std::const_pointer_cast<KLAccount>(weak.lock()))
            block(static_cast<KLSFTPAccount &>(*account));
    });
}

void KLSFTPAccount::run(Work work, std::function<void(const platform::Error &)> onFailure)
{
    const std::optional<platform::SftpServer> server = this->server();
    if (!server) {
        onFailure(platform::Error::make(kPublishRequestErrorDomain, kNoAddressErrorCode, QStringLiteral("The account names no SFTP server.")));
        return;
    }
    const bool learnHome = remoteHome().isEmpty();
    const std::weak_ptr<KLAccount> weak = weak_from_this();
    const std::shared_ptr<KLSFTPWorker> worker = mWorker;
    mQueue->addOperation([this, worker, weak, server = *server, learnHome, work = std::move(work), onFailure = std::move(onFailure)] {
        // A kept connection the server has ended meanwhile (restarted, or set
        // up again with another key) is opened anew, which checks its key again.
        if (worker->connection) {
            const auto alive = worker->connection->realPath(QStringLiteral("."));
            if (!alive && endsTheConnection(alive.error()))
                worker->connection.reset();
        }
        if (!worker->connection) {
            auto opened = platform::SftpConnection::open(server, [worker, weak](const platform::SshHostKey &key) { return askOnMain(*worker, weak, key); });
            if (!opened) {
                mConnected.store(false);
                onMain([onFailure, error = opened.error()](KLSFTPAccount &) { onFailure(error); });
                return;
            }
            worker->connection = std::move(opened).value();
            mConnected.store(true);
            if (const auto home = worker->connection->realPath(QStringLiteral(".")); home && learnHome)
                onMain([folder = *home](KLSFTPAccount &account) { account.updateProperty(kHomeDirectory, folder); });
        }
        work(*worker->connection);
    });
}

void KLSFTPAccount::failed(const platform::Error &error, const std::weak_ptr<KLAppPublishDelegate> &delegate)
{
    if (const auto told = delegate.lock())
        told->didErrorOccured(error, *this);
}

void KLSFTPAccount::authenticateWithDelegate(const std::weak_ptr<KLAppPublishDelegate> &delegate)
{
    // A new sign-in opens a new connection in place of the old one.
    const std::shared_ptr<KLSFTPWorker> worker = mWorker;
    mQueue->addOperation([worker] { worker->connection.reset(); });
    mConnected.store(false);
    run([this, delegate](platform::SftpConnection &) { onMain([delegate](KLSFTPAccount &account) {
                                                           if (const auto told = delegate.lock())
                                                               told->didEndWithInfo({}, account);
                                                       }); },
        [this, delegate](const platform::Error &error) { failed(error, delegate); });
}

void KLSFTPAccount::publishItems(const QVariantList &items, const QVariantMap &info, const std::weak_ptr<KLAppPublishDelegate> &delegate)
{
    mUploadDelegate = delegate;
    mWorker->cancelled.store(false);
    mHandled.store(0);
    mUploadCount.store(int(items.size()));
    const QString folder = info.value(kFilePath).toString();
    run([this, items, folder](platform::SftpConnection &connection) { upload(connection, items, folder); },
        [this](const platform::Error &error) {
            mUploadCount.store(0);
            failed(error, std::exchange(mUploadDelegate, {}));
        });
}

void KLSFTPAccount::upload(platform::SftpConnection &connection, const QVariantList &items, const QString &folder)
{
    QVariantMap result { { kFilePath, folder } };
    QVariantList errors;
    platform::Error broken;
    for (const QVariant &entry : items) {
        if (mWorker->cancelled.load())
            return;
        const QVariantMap item = entry.toMap();
        const QString local = item.value(kPublishImageUrl).toString();
        const QString remote = joined(folder, platform::safeRemoteComponent(QFileInfo(local).fileName()));
        platform::Error error = broken;
        if (!error)
            error = connection.upload(local, remote, 0644, [this](qint64, qint64) { return !mWorker->cancelled.load(); });
        if (error) {
            errors.append(QVariantMap { { kErrorDetails, QVariant::fromValue(error) }, { kRequestInfo, item } });
            if (!broken && endsTheConnection(error))
                broken = error;
        } else {
            result.insert(item.value(kPublishDocumentKey).toString(), remote);
        }
        mHandled.fetch_add(1);
    }
    if (broken) {
        mWorker->connection.reset();
        mConnected.store(false);
    }
    if (!mWorker->cancelled.load())
        onMain([result, errors](KLSFTPAccount &account) { account.uploadEnded(result, errors); });
}

void KLSFTPAccount::uploadEnded(const QVariantMap &result, const QVariantList &errors)
{
    mUploadCount.store(0);
    mHandled.store(0);
    const auto delegate = std::exchange(mUploadDelegate, {}).lock();
    if (!delegate)
        return;
    if (result.size() > 1 || errors.isEmpty())
        delegate->didEndWithInfo(KLFtpSftpUtility::successInfoModifiedWithWebAddress(result, getAccountInfo()), *this);
    if (!errors.isEmpty())
        delegate->didErrorOccuredWhileUpload(errors, *this);
}

double KLSFTPAccount::progress() const
{
    const int count = mUploadCount.load();
    return count > 0 ? mHandled.load() * 100.0 / count : 0;
}

void KLSFTPAccount::cancelUpload()
{
    mWorker->cancelled.store(true);
    mUploadDelegate.reset();
    mUploadCount.store(0);
}

void KLSFTPAccount::changeRemoteDirectory(const QString &folder)
{
    if (folder.isEmpty())
        return;
    mSelectedPathInBrowser = folder;
    const auto browserError = [this](const platform::Error &error) {
        if (const auto browser = mBrowser.lock())
            browser->didErrorOccured(error, *this);
    };
    run([this, folder](platform::SftpConnection &connection) {
        const auto entries = connection.list(folder);
        if (!entries) {
            if (endsTheConnection(entries.error())) {
                mWorker->connection.reset();
                mConnected.store(false);
            }
            onMain([error = entries.error()](KLSFTPAccount &account) {
                if (const auto browser = account.mBrowser.lock())
                    browser->didErrorOccured(error, account);
            });
            return;
        }
        QVariantList listed;
        for (const platform::SftpEntry &entry : *entries)
            listed.append(entryInfo(entry));
        onMain([listed, folder](KLSFTPAccount &account) {
            if (const auto browser = account.mBrowser.lock())
                browser->serverDidLoadContentsOfDirectry(listed, folder);
        });
    },
        browserError);
}

void KLSFTPAccount::createFolder(const QString &name, const QString &parent)
{
    if (name.isEmpty() || name.contains(QLatin1Char('/'))) {
        if (const auto browser = mBrowser.lock())
            browser->didErrorOccured(platform::Error(kRemoteFolderNameErrorDomain, kRemoteFolderNameErrorCode), *this);
        return;
    }
    run([this, path = joined(parent, name)](platform::SftpConnection &connection) {
            if (const platform::Error error = connection.makeDirectory(path, 0755)) {
                onMain([error](KLSFTPAccount &account) {
                    if (const auto browser = account.mBrowser.lock())
                        browser->didErrorOccured(error, account);
                });
            } },
        [this](const platform::Error &error) {
            if (const auto browser = mBrowser.lock())
                browser->didErrorOccured(error, *this);
        });
    changeRemoteDirectory(mSelectedPathInBrowser.isEmpty() ? parent : mSelectedPathInBrowser);
}
