#include "platform/web/ui/QtWebEngine.h"

#include "WebViewEngine.h"

#include "platform/web/ui/WebView.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QScreen>
#include <QStandardPaths>
#include <QWebEngineDownloadRequest>
#include <QWebEngineProfile>
#include <unistd.h>

namespace platform {

namespace {

QString helperProcessPath()
{
    const QString chosen = qEnvironmentVariable("QTWEBENGINEPROCESS_PATH");
    if (!chosen.isEmpty())
        return chosen;
    return QLibraryInfo::path(QLibraryInfo::LibraryExecutablesPath) + QStringLiteral("/QtWebEngineProcess");
}

bool sandboxIsOff()
{
    const QByteArray disabled = qgetenv("QTWEBENGINE_DISABLE_SANDBOX");
    return (!disabled.isEmpty() && disabled != "0") || qgetenv("QTWEBENGINE_CHROMIUM_FLAGS").contains("--no-sandbox");
}

// Right of every screen, where no screen shows it.
QPoint outsideEveryScreen()
{
    QRect united;
    for (const QScreen *screen : QGuiApplication::screens())
        united = united.united(screen->geometry());
    return { united.right() + 1000, united.top() };
}

// Only the views' own saved pages are downloads; a page's downloads are refused.
void refuseDownloads(QWebEngineProfile &profile)
{
    QObject::connect(&profile, &QWebEngineProfile::downloadRequested, &profile, [](QWebEngineDownloadRequest *request) {
        if (!request->isSavePageDownload())
            request->cancel();
    });
}

} // namespace

QtWebEngine::QtWebEngine() = default;

QtWebEngine::~QtWebEngine() = default;

QString QtWebEngine::startReason()
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return QStringLiteral("the program shows no windows");
    if (!QFileInfo(helperProcessPath()).isExecutable())
        return QStringLiteral("the web engine's helper program %1 is missing").arg(helperProcessPath());
    if (geteuid() == 0 && !sandboxIsOff())
        return QStringLiteral("the web engine's sandbox does not run for the administrator (root); "
                              "QTWEBENGINE_DISABLE_SANDBOX=1 switches it off");
    return {};
}

QWebEngineProfile &QtWebEngine::profile()
{
    if (mProfile)
        return *mProfile;
    // Parented by the application, so that it outlives every view.
    mProfile = new QWebEngineProfile(QStringLiteral("Pixmosa"), QCoreApplication::instance());
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    mProfile->setPersistentStoragePath(data + QStringLiteral("/WebEngine"));
    mProfile->setCachePath(cache + QStringLiteral("/WebEngine"));
    mEngineUserAgent = mProfile->httpUserAgent();
    setUserAgent(mUserAgent);
    refuseDownloads(*mProfile);
    return *mProfile;
}

std::unique_ptr<WebView> QtWebEngine::makeView(QWidget *parent)
{
    if (!isAvailable())
        return nullptr;
    return std::unique_ptr<WebView>(new WebView(std::make_unique<WebView::Engine>(profile()), parent));
}

std::unique_ptr<WebView> QtWebEngine::makePrivateView(QWidget *parent)
{
    if (!isAvailable())
        return nullptr;
    // A profile without a storage name is off the record: it keeps all in memory.
    auto session = std::make_unique<QWebEngineProfile>();
    refuseDownloads(*session);
    if (!mUserAgent.isEmpty())
        session->setHttpUserAgent(mUserAgent);
    auto engine = std::make_unique<WebView::Engine>(*session);
    engine->privateProfile = std::move(session);
    return std::unique_ptr<WebView>(new WebView(std::move(engine), parent));
}

std::unique_ptr<WebView> QtWebEngine::makeOffscreenView(const QSize &size)
{
    std::unique_ptr<WebView> view = makeView(nullptr);
    if (!view)
        return nullptr;
    view->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint
                         | Qt::WindowDoesNotAcceptFocus);
    view->setAttribute(Qt::WA_ShowWithoutActivating);
    view->setGeometry(QRect(outsideEveryScreen(), size));
    view->show();
    return view;
}

void QtWebEngine::setUserAgent(const QString &userAgent)
{
    mUserAgent = userAgent;
    if (mProfile)
        mProfile->setHttpUserAgent(userAgent.isEmpty() ? mEngineUserAgent : userAgent);
}

} // namespace platform
