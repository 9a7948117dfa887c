#pragma once

#include <QWebEnginePage>

#include <functional>

namespace platform {

// The page of a web view: every navigation is taken but the links to
// addresses the view sends outside, a page that asks for a new window has
// its address loaded here instead, and the page's console stays out of the
// program's log.
class WebPage : public QWebEnginePage
{
public:
    WebPage(QWebEngineProfile *profile, QObject *parent);

    // Which addresses a followed link leaves the page for, and who is told of them.
    std::function<bool(const QUrl &)> isOutside;
    std::function<void(const QUrl &)> openOutside;

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString &, int, const QString &) override {}
};

} // namespace platform
