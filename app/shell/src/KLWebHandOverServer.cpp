#include "app/shell/KLWebHandOverServer.h"

#include "KLShellLogging.h"
#include "KLShellStrings.h"

#include "app/shell/KLHTTPConnection.h"
#include "app/shell/KLImportEntry.h"
#include "app/shell/KLLibraryLoadAction.h"

#include "shared/appservices/KLAppInfo.h"
#include "shared/ui/NSAlertExtension.h"

#include "platform/foundation/FileUtilities.h"
#include "platform/ipc/LinkFolder.h"
#include "platform/network/LoopbackHttpServer.h"
#include "platform/system/LoginSession.h"

#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QRandomGenerator>

namespace {

const QString kTokenFileName = QStringLiteral("browser-handover-token");
const QString kPortFileName = QStringLiteral("browser-handover-port");

// The path of a file of the program's private runtime folder; empty when that
// folder is not usable.
QString runtimePath(const QString &name)
{
    const platform::Result<platform::LinkFolder> folder = platform::LinkFolder::open();
    return folder ? folder->path() + QLatin1Char('/') + name : QString();
}

// Writes contents to path, readable by the user only.
bool writePrivateFile(const QString &path, const QByteArray &contents)
{
    const platform::Error error = platform::FileUtilities::writeFileAtomically(path, contents);
    if (!error.isNull() || !QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner)) {
        qCWarning(lcShell).noquote() << "the browser hand-over does not start:" << path << "was not written:" << error.localizedDescription();
        return false;
    }
    return true;
}

QByteArray newToken()
{
    QByteArray bytes(32, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(bytes.data()), bytes.size() / 4);
    return bytes.toHex();
}

} // namespace

KLWebHandOverServer::KLWebHandOverServer(std::function<QWidget *()> mainWindow)
    : mMainWindow(std::move(mainWindow)), mCreateDocuments(&KLImportEntry::createImageDocuments)
{
    mRestartTimer.setSingleShot(true);
    QObject::connect(&mRestartTimer, &QTimer::timeout, [this] { startServer(); });
}

KLWebHandOverServer::~KLWebHandOverServer()
{
    stopServer();
    delete mWebExtensionRenameAlert;
}

QString KLWebHandOverServer::tokenPath()
{
    return runtimePath(kTokenFileName);
}

QString KLWebHandOverServer::portPath()
{
    return runtimePath(kPortFileName);
}

void KLWebHandOverServer::launchServer()
{
    if (!mSession)
        mSession = platform::LoginSession::forThisProcess([this](bool active) { userSwitched(active); });
    startServer();
}

void KLWebHandOverServer::startServer()
{
    mToken = newToken();
    platform::HttpRequestParser::Limits limits;
    limits.maxBodyBytes = KLHTTPConnection::kMaximumBodyBytes;
    mHttpServer = std::make_unique<platform::LoopbackHttpServer>(
        0, limits, [this](const platform::HttpRequest &request) { return handleRequest(request); },
        [this](const platform::HttpRequest &head) { return KLHTTPConnection::checkHead(head, mToken); });
    if (const platform::Error error = mHttpServer->start(); !error.isNull()) {
        qCWarning(lcShell).noquote() << "Error starting HTTP Server:" << error.localizedDescription();
        mHttpServer.reset();
        mToken.clear();
        return;
    }
    if (!writeFiles()) {
        stopServer();
        return;
    }
    qCInfo(lcShell).noquote() << "the browser hand-over listens on 127.0.0.1 port" << mHttpServer->port();
}

void KLWebHandOverServer::stopServer()
{
    mRestartTimer.stop();
    mHttpServer.reset();
    if (!mToken.isEmpty()) {
        QFile::remove(tokenPath());
        QFile::remove(portPath());
    }
    mToken.clear();
}

void KLWebHandOverServer::userSwitched(bool active)
{
    if (!active) {
        stopServer();
        return;
    }
    mRestartTimer.start(kRestartDelay);
}

bool KLWebHandOverServer::isRunning() const
{
    return mHttpServer && mHttpServer->isListening();
}

quint16 KLWebHandOverServer::port() const
{
    return mHttpServer ? mHttpServer->port() : 0;
}

bool KLWebHandOverServer::writeFiles()
{
    const QString token = tokenPath();
    if (token.isEmpty()) {
        qCWarning(lcShell).noquote() << "the browser hand-over does not start: the private runtime folder is not usable";
        return false;
    }
    return writePrivateFile(token, mToken + '\n') && writePrivateFile(portPath(), QByteArray::number(port()) + '\n');
}

platform::HttpResponse KLWebHandOverServer::handleRequest(const platform::HttpRequest &request)
{
    KLHTTPConnection::Reading reading = KLHTTPConnection::readHandOver(request, mToken);
    if (auto *refused = std::get_if<platform::HttpResponse>(&reading)) {
        qCInfo(lcShell).noquote() << "a browser hand-over was refused:" << refused->status;
        return *refused;
    }
    return saveImageToKelvano(std::get<QVariantMap>(reading));
}

platform::HttpResponse KLWebHandOverServer::saveImageToKelvano(const QVariantMap &handOver)
{
    std::variant<KLCaptureInfo, platform::HttpResponse> read = KLHTTPConnection::captureOfHandOver(handOver);
    if (auto *refused = std::get_if<platform::HttpResponse>(&read))
        return *refused;
    const KLCaptureInfo &capture = std::get<KLCaptureInfo>(read);
    const QString &name = capture.webDocumentName;
    if (KLHTTPConnection::isInvalidName(name)) {
        showNameAlert(formattedShellString(QStringLiteral("INVALID_FILENAME_CHARACTERS_NAME"), { name }),
                      localizedShellString(QStringLiteral("INVALID_FILENAME_CHARACTERS_TITLE")));
        return platform::HttpResponse::error(422, QStringLiteral("the file name cannot be a document name"));
    }
    const QString target = QStringLiteral("%1/Images/%2.%3").arg(KLLibraryLoadAction::packagePath(), name, KLAppInfo::appExtension());
    if (!name.isEmpty() && QFileInfo::exists(target)) {
        showNameAlert(QStringLiteral(" "), formattedShellString(QStringLiteral("DUPLICATE_NAME"), { name }));
        return platform::HttpResponse::error(409, QStringLiteral("a document of that name exists"));
    }
    mCreateDocuments({ capture });
    return platform::HttpResponse::json(202, { { QStringLiteral("status"), QStringLiteral("accepted") } });
}

void KLWebHandOverServer::showNameAlert(const QString &message, const QString &information)
{
    if (mWebExtensionRenameAlert)
        return;
    std::unique_ptr<QMessageBox> alert = NSAlertExtension::klAlertWithMessageText(
        message, localizedShellString(QStringLiteral("OK")), {}, {}, information);
    mWebExtensionRenameAlert = alert.get();
    NSAlertExtension::klBeginSheetModalForWindow(std::move(alert), mMainWindow ? mMainWindow() : nullptr,
                                                 [this](qint64) { webExtensionRenameAlertDidClose(); });
}

QMessageBox *KLWebHandOverServer::webExtensionRenameAlert() const
{
    return mWebExtensionRenameAlert;
}

void KLWebHandOverServer::webExtensionRenameAlertDidClose()
{
    mWebExtensionRenameAlert.clear();
}
