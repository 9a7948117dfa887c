#pragma once

#include "platform/web/ui/WebEngine.h"

#include <memory>

class QPluginLoader;

namespace platform {

// Chromium through Qt WebEngine. The engine's code is a module of its own,
// loaded when the first view is asked for, so that a session that shows no
// page maps none of Qt WebEngine nor the graphics driver its pages render
// with. Just before the module loads, the application's global OpenGL share
// context is made, which the engine's pages render through. The views'
// profile is the program's own: persistent storage under the program's data
// folder ("WebEngine"), the cache under its cache folder; downloads other
// than the views' own saved pages are refused.
class QtWebEngine : public WebEngine
{
public:
    explicit QtWebEngine(QString modulePath = builtInModulePath());
    ~QtWebEngine() override;

    // The module beside the program: lib/pixmosa/plugins of the build tree
    // and of the installed program alike.
    static QString builtInModulePath();
    // Why the engine cannot start here: the built-in module or the engine's
    // helper process is missing, the session has no display of a kind it
    // renders on, or the process runs as root with the engine's sandbox on
    // (which refuses root); empty when it can start.
    static QString startReason();

    QString name() const override { return QStringLiteral("qtwebengine"); }
    // The start reason for this module, or why it did not load.
    QString unavailableReason() const override;
    std::unique_ptr<WebView> makeView(QWidget *parent) override;
    std::unique_ptr<WebView> makePrivateView(QWidget *parent) override;
    std::unique_ptr<WebView> makeOffscreenView(const QSize &size) override;
    void setUserAgent(const QString &userAgent) override;

private:
    static QString reasonNotToStart(const QString &modulePath);
    // The module's engine, loaded on first use; null when it cannot start.
    WebEngine *loaded();
    QString load();

    QString mModulePath;
    std::unique_ptr<QPluginLoader> mModule;
    std::unique_ptr<WebEngine> mEngine;
    QString mLoadFailure;
    QString mUserAgent;
};

} // namespace platform
