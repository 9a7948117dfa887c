#pragma once

#include "platform/network/HttpTransfer.h"

#include <QNetworkReply>
#include <QPointer>

class QNetworkAccessManager;

namespace platform {

// A transfer whose bytes QNetworkAccessManager moves: the reply's head,
// body and end fed into the transfer as they come.
class QtHttpTransfer final : public HttpTransfer
{
    Q_OBJECT

public:
    QtHttpTransfer(HttpClientRequest request, Clock &clock, QNetworkAccessManager &manager, QObject *owner);
    ~QtHttpTransfer() override;

protected:
    void stopTransport() override;

private:
    QNetworkRequest networkRequest() const;
    QNetworkReply *sendOn(QNetworkAccessManager &manager, const QNetworkRequest &request);
    void connectReply();
    void takeHead();
    void takeBody();
    void finish();
    bool isAnswer(QNetworkReply::NetworkError error) const;
    Error errorOf(QNetworkReply::NetworkError error) const;
    static HttpClientErrorCode codeOf(QNetworkReply::NetworkError error);

    static constexpr qint64 kPieceBytes = 1 << 20;

    QPointer<QNetworkReply> mReply;
    QByteArray mPiece;
    QStringList mTlsErrors;
};

} // namespace platform
