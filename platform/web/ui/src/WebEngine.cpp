/*
 * Chooses the web engine the whole program shares. Callers reach it through WebEngine::shared(),
 * and setShared() puts another in its place.
 */
#include "platform/web/ui/WebEngine.h"

#include "platform/foundation/BackendLoader.h"
#include "platform/foundation/SharedBackend.h"
#include "platform/web/ui/NullWeb.h"
#include "platform/web/ui/QtWebEngine.h"

namespace platform {

namespace {

std::unique_ptr<WebEngine> makeWebEngine()
{
    // Each candidate pairs a name and a check of whether it can start with the function that makes
    // it.
    const QList<Backend<WebEngine>> backends = {
        { { QStringLiteral("qtwebengine"), &QtWebEngine::startReason }, [] { return std::make_unique<QtWebEngine>(); } },
    };
    // The fallback carries the reason into NullWeb.
    return loadBackend<WebEngine>(QStringLiteral("web"), backends,
                                  [](const QString &reason) { return std::make_unique<NullWeb>(reason); });
}

SharedBackend<WebEngine> gSharedWeb(&makeWebEngine);

} // namespace

WebEngine &WebEngine::shared()
{
    return gSharedWeb.get();
}

void WebEngine::setShared(std::unique_ptr<WebEngine> engine)
{
    gSharedWeb.set(std::move(engine));
}

} // namespace platform
