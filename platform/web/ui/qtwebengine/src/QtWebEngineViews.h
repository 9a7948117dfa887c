#pragma once

#include "platform/web/ui/WebEngine.h"

class QWebEngineProfile;

namespace platform {

// The views over Qt WebEngine. Their profile, made on first use, is the
// program's own: persistent storage under the program's data folder
// ("WebEngine"), the cache under its cache folder; downloads other than
// the views' own saved pages are refused. Whether the engine can start here
// is asked of QtWebEngine before this is made.
class QtWebEngineViews : public WebEngine
{
public:
    QtWebEngineViews();
    ~QtWebEngineViews() override;

    QString name() const override { return QStringLiteral("qtwebengine"); }
    QString unavailableReason() const override { return {}; }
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
