#pragma once

#include "platform/web/ui/WebEngine.h"

namespace platform {

// The web of a session where the engine cannot start: no view is made, and
// the reason it was given says why.
class NullWeb : public WebEngine
{
public:
    explicit NullWeb(QString reason) : mReason(std::move(reason)) {}

    QString name() const override { return QStringLiteral("no web engine"); }
    QString unavailableReason() const override { return mReason; }
    std::unique_ptr<WebView> makeView(QWidget *parent) override;
    std::unique_ptr<WebView> makePrivateView(QWidget *parent) override;
    std::unique_ptr<WebView> makeOffscreenView(const QSize &size) override;
    void setUserAgent(const QString &) override {}

private:
    QString mReason;
};

} // namespace platform
