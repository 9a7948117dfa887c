#pragma once

#include "platform/network/HttpClient.h"

namespace platform {

// The client of a program that has none: every request ends with
// kHttpNetworkUnavailable and the reason, and nothing leaves the machine.
class NullHttpClient : public HttpClient
{
public:
    explicit NullHttpClient(QString reason);

    QString name() const override { return QStringLiteral("null"); }
    HttpTransfer *send(HttpClientRequest request, QObject *owner) override;

private:
    QString mReason;
};

} // namespace platform
