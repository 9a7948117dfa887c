#pragma once

#include "WebPage.h"

#include "platform/web/ui/WebView.h"

#include <QList>
#include <QPointer>
#include <QTemporaryDir>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include <memory>

namespace platform {

// What a web view holds of the engine: the engine's own view and page, the
// session of a private view (deleted after the page), and the page pictures
// waiting their turn.
class WebView::Engine
{
public:
    explicit Engine(QWebEngineProfile &profile);
    ~Engine();

    std::unique_ptr<QWebEngineProfile> privateProfile;
    QWebEngineView *view = nullptr;
    WebPage *page = nullptr;
    struct PendingRender
    {
        WebPageSpan span;
        WebPageImageLimits limits;
        std::function<void(Result<WebPageImage>)> answer;
    };
    QList<PendingRender> pendingRenders;
    QPointer<QObject> renderer;
};

} // namespace platform
