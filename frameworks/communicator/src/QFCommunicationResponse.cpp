/*
 * Sorts the outcome of an exchange into an error or parsed data, never both. The checks run from
 * the outside in: the exchange itself, the HTTP status, then the body in parse(). The first that
 * fails sets the error and leaves the data invalid.
 */
#include "QFCommunicator/QFCommunicationResponse.h"

#include "QFCommunicator/QFCommunicatorErrors.h"

#include <QJsonDocument>
#include <QJsonParseError>

QFCommunicationResponse::QFCommunicationResponse(const platform::Result<platform::HttpClientResponse> &exchange)
{
    if (!exchange) {
        mError = exchange.error();
        return;
    }
    // A status 500 with a JSON body stops here: the error carries the number 500, and the body is
    // not kept.
    if (!exchange->isSuccess()) {
        mError = platform::Error(kQFCommunicatorErrorDomain, kQFCommunicator_serverStatusError,
                                 { { platform::kLocalizedDescriptionKey,
                                     QStringLiteral("The server answered with status %1.").arg(exchange->status) },
                                   { kQFCommunicator_HTTPStatusKey, exchange->status } });
        return;
    }
    parse(exchange->body);
}

void QFCommunicationResponse::parse(const QByteArray &body)
{
    // An empty body would fail to parse as well; checking it first gives it its own error code. A
    // 204 answer ends here.
    if (body.isEmpty()) {
        mError = platform::Error::make(kQFCommunicatorErrorDomain, kQFCommunicator_noAnswerError,
                                       QStringLiteral("The server sent an empty answer."));
        return;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(body, &parseError);
    if (document.isNull()) {
        mError = platform::Error::make(kQFCommunicatorErrorDomain, kQFCommunicator_unreadableAnswerError,
                                       QStringLiteral("The server's answer could not be read: %1.")
                                           .arg(parseError.errorString()));
        return;
    }
    mData = document.toVariant();
}
