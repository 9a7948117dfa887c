#pragma once

#include <QWebEnginePage>

namespace platform {

// The page of a web view: every navigation is taken, a page that asks for a
// new window has its address loaded here instead, and the page's console
// stays out of the program's log.
class WebPage : public QWebEnginePage
{
public:
    WebPage(QWebEngineProfile *profile, QObject *parent);

protected:
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString &, int, const QString &) override {}
};

} // namespace platform
