#pragma once

#include "platform/network/HttpRequest.h"

#include <QByteArray>
#include <QString>

namespace platform {

// Reads one HTTP/1.x request from the bytes of a connection as they come,
// within limits: a request line and headers of at most maxHeaderBytes, a body
// of at most maxBodyBytes, announced by Content-Length (a body of any other
// form is refused). A request that breaks a rule fails with the status to
// answer and the reason, before its body is read.
//
// Once the head is read, feed() answers HeadComplete, once, with the body's
// first bytes kept: its caller may refuse the request by its head alone, or
// feed on (with nothing, or the bytes that come next) to read the body, which
// then has its whole place at once.
class HttpRequestParser
{
public:
    struct Limits
    {
        qsizetype maxHeaderBytes = 16 * 1024;
        qsizetype maxBodyBytes = 1024 * 1024;
    };

    enum class State { NeedMore,
                       HeadComplete,
                       Complete,
                       Failed };

    explicit HttpRequestParser(Limits limits) : mLimits(limits) {}

    State feed(QByteArrayView data);
    State state() const { return mState; }
    bool isHeadComplete() const { return mHeadDone; }

    const HttpRequest &request() const { return mRequest; }
    int failureStatus() const { return mFailureStatus; }
    const QString &failureReason() const { return mFailureReason; }

private:
    State readHead(QByteArrayView data);
    State readBody(QByteArrayView data);
    State parseHead(qsizetype headEnd);
    State fail(int status, const QString &reason);

    Limits mLimits;
    State mState = State::NeedMore;
    QByteArray mBuffer;
    bool mHeadDone = false;
    qsizetype mBodyLength = 0;
    HttpRequest mRequest;
    int mFailureStatus = 0;
    QString mFailureReason;
};

} // namespace platform
