#pragma once

#include "platform/web/ui/WebEngine.h"

class QWebEngineProfile;

namespace platform {

// Chromium through Qt WebEngine. Its profile, made on first use, is the
// program's own: persistent storage under the program's data folder
// ("WebEngine"), the cache under its cache folder; downloads other than
// the views' own saved pages are refused.
class QtWebEngine : public WebEngine
{
public:
    QtWebEngine();
    ~QtWebEngine() override;

    // Why the engine cannot start here: its helper process is missing, the
    // session has no display of a kind it renders on, or the process runs as
    // root with the engine's sandbox on (which refuses root); empty when it
    // can start.
    static QString startReason();

    QString name() const override { return QStringLiteral("qtwebengine"); }
    QString unavailableReason() const override { return startReason(); }
    std::unique_ptr<WebView> makeView(QWidget *parent) override;
    std::unique_ptr<WebView> makePrivateView(QWidget *parent) override;
    std::unique_ptr<WebView> makeOffscreenView(const QSize &size) override;
    void setUserAgent(const QString &userAgent) override;

private:
    QWebEngineProfile &profile();

    QWebEngineProfile *mProfile = nullptr;
    QString mUserAgent;
    QString mEngineUserAgent;
};

} // namespace platform
