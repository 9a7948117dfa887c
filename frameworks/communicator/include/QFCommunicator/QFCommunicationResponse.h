#pragma once

#include "QFCommunicator/QFCommunicatorExport.h"

#include "platform/foundation/Error.h"
#include "platform/network/HttpClientResponse.h"

#include <QVariant>

// The outcome of a request: the parsed JSON answer (a map for the services of
// this suite), or the error. Only a 2xx answer whose body is JSON is an
// answer; an error page of the server is an error even when it is JSON.
class QFCOMMUNICATOR_EXPORT QFCommunicationResponse
{
public:
    QFCommunicationResponse() = default;
    explicit QFCommunicationResponse(platform::Error error) : mError(std::move(error)) {}
    // From what the exchange brought: the answer, or why there is none.
    explicit QFCommunicationResponse(const platform::Result<platform::HttpClientResponse> &exchange);

    const platform::Error &responseError() const { return mError; }
    const QVariant &responseData() const { return mData; }
    // The answer as a map; empty for an error or an answer that is no object.
    QVariantMap responseDictionary() const { return mData.toMap(); }

private:
    void parse(const QByteArray &body);

    platform::Error mError;
    QVariant mData;
};
