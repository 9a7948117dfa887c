/*
 * Loads the real web engine from a plugin on first use and forwards view requests to it. Each
 * factory goes through loaded(), which checks the preconditions, runs load() and keeps either the
 * engine or the reason it failed. Until then only the user agent is remembered, and load() passes
 * it on.
 */
#include "platform/web/ui/QtWebEngine.h"

#include "GlobalShareContext.h"

#include "platform/web/ui/WebEngineModule.h"
#include "platform/web/ui/WebView.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonObject>
#include <QLibraryInfo>
#include <QLoggingCategory>
#include <QPluginLoader>
#include <unistd.h>

namespace platform {

namespace {

Q_LOGGING_CATEGORY(lcWebEngine, "pixmosa.platform.web")

const QString kModuleName = QStringLiteral("platform_web_qtwebengine.so");

// A non-empty environment variable wins over Qt's own library executables folder.
QString helperProcessPath()
{
    const QString chosen = qEnvironmentVariable("QTWEBENGINEPROCESS_PATH");
    if (!chosen.isEmpty())
        return chosen;
    return QLibraryInfo::path(QLibraryInfo::LibraryExecutablesPath) + QStringLiteral("/QtWebEngineProcess");
}

// The variable counts as set for any value but "0": "1" switches the sandbox off, "0" leaves that
// to the Chromium flags.
bool sandboxIsOff()
{
    const QByteArray disabled = qgetenv("QTWEBENGINE_DISABLE_SANDBOX");
    return (!disabled.isEmpty() && disabled != "0") || qgetenv("QTWEBENGINE_CHROMIUM_FLAGS").contains("--no-sandbox");
}

} // namespace

QtWebEngine::QtWebEngine(QString modulePath) : mModulePath(std::move(modulePath)) {}

// The module stays loaded: views it made may outlive the engine.
QtWebEngine::~QtWebEngine() = default;

QString QtWebEngine::builtInModulePath()
{
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../lib/pixmosa/plugins/")
                           + kModuleName);
}

QString QtWebEngine::startReason()
{
    return reasonNotToStart(builtInModulePath());
}

// Checks what can be known without loading the module, and returns the first obstacle or an empty
// string. The application object comes first, since pages need a QGuiApplication and not just a
// QCoreApplication.
QString QtWebEngine::reasonNotToStart(const QString &modulePath)
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return QStringLiteral("the program shows no windows");
    if (!QFileInfo(modulePath).isFile())
        return QStringLiteral("the web engine's module %1 is missing").arg(modulePath);
    if (!QFileInfo(helperProcessPath()).isExecutable())
        return QStringLiteral("the web engine's helper program %1 is missing").arg(helperProcessPath());
    if (geteuid() == 0 && !sandboxIsOff())
        return QStringLiteral("the web engine's sandbox does not run for the administrator (root); "
                              "QTWEBENGINE_DISABLE_SANDBOX=1 switches it off");
    return {};
}

// A failed load is final and its reason is repeated; the other reasons are worked out anew on each
// call until an engine exists.
QString QtWebEngine::unavailableReason() const
{
    if (!mLoadFailure.isEmpty())
        return mLoadFailure;
    return mEngine ? QString() : reasonNotToStart(mModulePath);
}

// Returns null when no engine can be had. A failed load() is logged once, because its stored
// reason keeps later calls from trying again.
WebEngine *QtWebEngine::loaded()
{
    if (!mEngine && unavailableReason().isEmpty()) {
        mLoadFailure = load();
        if (!mLoadFailure.isEmpty())
            qCWarning(lcWebEngine) << "No page can be shown:" << mLoadFailure;
    }
    return mEngine.get();
}

QString QtWebEngine::load()
{
    auto module = std::make_unique<QPluginLoader>(mModulePath);
    // The metadata is read without running the module's code, so a foreign plugin is turned away
    // before it is loaded.
    const QString iid = module->metaData().value(QStringLiteral("IID")).toString();
    if (iid != QLatin1String(PixmosaWebEngineModule_iid))
        return QStringLiteral("the web engine's module %1 is no web engine: %2")
            .arg(mModulePath, iid.isEmpty() ? module->errorString() : iid);
    // Must come before instance(), which loads the module and with it the engine's library.
    ensureGlobalShareContext();
    auto *entry = qobject_cast<WebEngineModule *>(module->instance());
    if (!entry)
        return QStringLiteral("the web engine's module %1 does not load: %2").arg(mModulePath, module->errorString());
    // The engine gets the user agent before any view can be made from it.
    mEngine = entry->makeEngine();
    mEngine->setUserAgent(mUserAgent);
    // The loader is kept only on success; on the earlier returns it is destroyed, which does not
    // unload a library.
    mModule = std::move(module);
    return {};
}

std::unique_ptr<WebView> QtWebEngine::makeView(QWidget *parent)
{
    WebEngine *engine = loaded();
    return engine ? engine->makeView(parent) : nullptr;
}

std::unique_ptr<WebView> QtWebEngine::makePrivateView(QWidget *parent)
{
    WebEngine *engine = loaded();
    return engine ? engine->makePrivateView(parent) : nullptr;
}

std::unique_ptr<WebView> QtWebEngine::makeOffscreenView(const QSize &size)
{
    WebEngine *engine = loaded();
    return engine ? engine->makeOffscreenView(size) : nullptr;
}

// Works before and after loading: the stored value serves load(), the call an engine already
// running.
void QtWebEngine::setUserAgent(const QString &userAgent)
{
    mUserAgent = userAgent;
    if (mEngine)
        mEngine->setUserAgent(userAgent);
}

} // namespace platform
