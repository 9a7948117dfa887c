/*
 * Makes the web views and decides which profile each one uses. Ordinary and offscreen views share
 * one persistent profile, made with the first of them, while a private view gets a profile of its
 * own and takes ownership of it. The user agent is remembered here, so it can be set before any
 * profile exists.
 */
#include "QtWebEngineViews.h"

#include "QtWebView.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStandardPaths>
#include <QWebEngineDownloadRequest>
#include <QWebEngineProfile>

namespace platform {

namespace {

// Right of every screen, where no screen shows it.
QPoint outsideEveryScreen()
{
    // The union starts empty and grows by each screen. QRect::right() is the last column inside:
    // screens 1920 and 2560 wide, side by side from 0, give 4479, and so x is 5479.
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

QtWebEngineViews::QtWebEngineViews() = default;

QtWebEngineViews::~QtWebEngineViews() = default;

QWebEngineProfile &QtWebEngineViews::profile()
{
    if (mProfile)
        return *mProfile;
    // Parented by the application, so that it outlives every view.
    mProfile = new QWebEngineProfile(QStringLiteral("Pixmosa"), QCoreApplication::instance());
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    mProfile->setPersistentStoragePath(data + QStringLiteral("/WebEngine"));
    mProfile->setCachePath(cache + QStringLiteral("/WebEngine"));
    // The engine's own user agent has to be read before setUserAgent replaces it, as it is what an
    // empty user agent goes back to. setUserAgent acts on mProfile, which must be set by then.
    mEngineUserAgent = mProfile->httpUserAgent();
    setUserAgent(mUserAgent);
    refuseDownloads(*mProfile);
    return *mProfile;
}

std::unique_ptr<WebView> QtWebEngineViews::makeView(QWidget *parent)
{
    return std::make_unique<QtWebView>(profile(), nullptr, parent);
}

std::unique_ptr<WebView> QtWebEngineViews::makePrivateView(QWidget *parent)
{
    // A profile without a storage name is off the record: it keeps all in memory.
    auto session = std::make_unique<QWebEngineProfile>();
    refuseDownloads(*session);
    // A new profile already carries the engine's own user agent, so an empty one needs no call.
    if (!mUserAgent.isEmpty())
        session->setHttpUserAgent(mUserAgent);
    // Only ownership moves below; the profile itself stays in place, so this reference remains
    // valid.
    QWebEngineProfile &profile = *session;
    return std::make_unique<QtWebView>(profile, std::move(session), parent);
}

std::unique_ptr<WebView> QtWebEngineViews::makeOffscreenView(const QSize &size)
{
    std::unique_ptr<WebView> view = makeView(nullptr);
    // The flags come before show(), because changing them hides a visible window. Bypassing the
    // window manager on X11 keeps it from moving the window back onto a screen.
    view->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint
                         | Qt::WindowDoesNotAcceptFocus);
    view->setAttribute(Qt::WA_ShowWithoutActivating);
    view->setGeometry(QRect(outsideEveryScreen(), size));
    view->show();
    return view;
}

// Reaches the shared profile at once, or when it is made. Private sessions that exist already keep
// the user agent they started with.
void QtWebEngineViews::setUserAgent(const QString &userAgent)
{
    mUserAgent = userAgent;
    if (mProfile)
        mProfile->setHttpUserAgent(userAgent.isEmpty() ? mEngineUserAgent : userAgent);
}

} // namespace platform
