/*
 * Gives the program one shared HttpClient, which makeHttpClient() obtains from loadBackend() with
 * a single Qt candidate. Should a NullHttpClient have to stand in, it is built with the reason as
 * text. shared() and setShared() both work on gSharedClient.
 */
#include "platform/network/HttpClient.h"

#include "platform/foundation/BackendLoader.h"
#include "platform/foundation/SharedBackend.h"
#include "platform/network/NullHttpClient.h"
#include "platform/network/QtHttpClient.h"

namespace platform {

namespace {

std::unique_ptr<HttpClient> makeHttpClient()
{
    const QList<Backend<HttpClient>> backends = {
        { { QStringLiteral("qt"), [] { return QString(); } }, [] { return std::make_unique<QtHttpClient>(); } },
    };
    return loadBackend<HttpClient>(QStringLiteral("network"), backends, [](const QString &reason) {
        return std::make_unique<NullHttpClient>(reason);
    });
}

SharedBackend<HttpClient> gSharedClient(&makeHttpClient);

} // namespace

HttpClient &HttpClient::shared()
{
    return gSharedClient.get();
}

void HttpClient::setShared(std::unique_ptr<HttpClient> client)
{
    gSharedClient.set(std::move(client));
}

} // namespace platform
