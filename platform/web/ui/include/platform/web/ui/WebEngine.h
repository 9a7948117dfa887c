#pragma once

#include <QSize>
#include <QString>
#include <memory>

class QWidget;

namespace platform {

class WebView;

inline const QString kWebEngineErrorDomain = QStringLiteral("pixmosa.platform.WebEngine");

enum WebEngineErrorCode : qint64 {
    kWebEngineUnavailable = 1, // no page can be shown in this session
    kWebPageImageFailed = 2,   // the page could not be pictured
    kWebArchiveFailed = 3,     // the page could not be saved
};

// Shows web pages: the views of the built-in browser and the off-screen
// loader, all in one profile of the program's own (cookies, cache and
// storage under the program's data and cache folders, never the user's
// browser profile). One instance serves the process, chosen by the back-end
// loader under the facility name "web": "qtwebengine" (Chromium through Qt
// WebEngine), else the null back-end, which makes no view and says why.
// Main thread only.
class WebEngine
{
public:
    virtual ~WebEngine() = default;

    virtual QString name() const = 0;
    // Why no page can be shown in this session; empty when pages can.
    virtual QString unavailableReason() const = 0;
    bool isAvailable() const { return unavailableReason().isEmpty(); }

    // A view inside parent; null when no page can be shown.
    virtual std::unique_ptr<WebView> makeView(QWidget *parent) = 0;
    // A view inside parent in a session of its own that keeps nothing: no
    // cookie, cache or storage of it outlives the view, and nothing of the
    // program's profile reaches it. Null when no page can be shown.
    virtual std::unique_ptr<WebView> makePrivateView(QWidget *parent) = 0;
    // A view of that size shown in a window of its own that lies outside
    // every screen, so that it renders like a view on screen without being
    // seen; null when no page can be shown.
    virtual std::unique_ptr<WebView> makeOffscreenView(const QSize &size) = 0;

    // The user agent every view sends from its next request on; empty
    // sends the engine's own.
    virtual void setUserAgent(const QString &userAgent) = 0;

    // The back-end of this process, chosen on first use.
    static WebEngine &shared();
    // Replaces it; none has the loader choose again on next use (tests).
    static void setShared(std::unique_ptr<WebEngine> engine);
};

} // namespace platform
