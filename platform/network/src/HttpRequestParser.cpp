/*
 * Reads one HTTP request from bytes that arrive in pieces of any size. feed() collects the head in
 * mBuffer, checks it with parseHead() and reports HeadComplete, so that the caller can judge the
 * head before the body. The next feed() goes on to the body, even when called with no bytes.
 * Complete and Failed are final: later calls return them and ignore their data.
 */
#include "platform/network/HttpRequestParser.h"

#include "HttpSyntax.h"

namespace platform {

HttpRequestParser::State HttpRequestParser::feed(QByteArrayView data)
{
    // Being fed again is the caller's consent to go on. A request without a body needs this second
    // call too, since Complete is set in readBody() alone.
    if (mState == State::HeadComplete)
        mState = State::NeedMore;
    if (mState != State::NeedMore)
        return mState;
    return mHeadDone ? readBody(data) : readHead(data);
}

HttpRequestParser::State HttpRequestParser::readHead(QByteArrayView data)
{
    mBuffer.append(data);
    const qsizetype headEnd = mBuffer.indexOf("\r\n\r\n");
    if (headEnd < 0) {
        if (mBuffer.size() > mLimits.maxHeaderBytes)
            return fail(431, QStringLiteral("the request's head is too large"));
        return mState;
    }
    // A head that arrives whole skips the check above, so its size is tested here, without any
    // body bytes behind it. With a limit of 100, a blank line found at 98 makes 102 and is
    // refused.
    if (headEnd + 4 > mLimits.maxHeaderBytes)
        return fail(431, QStringLiteral("the request's head is too large"));
    if (parseHead(headEnd) == State::Failed)
        return mState;
    // What follows the blank line is the start of the body and stays in the buffer for readBody().
    mBuffer.remove(0, headEnd + 4);
    mHeadDone = true;
    mState = State::HeadComplete;
    return mState;
}

HttpRequestParser::State HttpRequestParser::readBody(QByteArrayView data)
{
    // The room left is compared rather than a sum, which could overflow. With 5 bytes announced
    // and 3 held, 3 more exceed the 2 left and fail; a second request sent behind the first fails
    // likewise.
    if (mBuffer.size() > mBodyLength || data.size() > mBodyLength - mBuffer.size())
        return fail(400, QStringLiteral("more bytes came than the request announced"));
    if (mBuffer.capacity() < mBodyLength)
        mBuffer.reserve(mBodyLength);
    mBuffer.append(data);
    if (mBuffer.size() == mBodyLength) {
        mRequest.body = std::exchange(mBuffer, {});
        mState = State::Complete;
    }
    return mState;
}

// On success the state stays as it was and readHead() moves it on; only Failed means something to
// that caller.
HttpRequestParser::State HttpRequestParser::parseHead(qsizetype headEnd)
{
    QList<QByteArray> lines;
    // For “GET / HTTP/1.1” and “A: b”, headEnd is 20: the lines start at 0 and 16, and the next
    // start, 22, ends the loop. A headEnd of 0 still yields one empty line, so first() below has
    // something to read.
    for (qsizetype start = 0; start <= headEnd;) {
        const qsizetype end = mBuffer.indexOf("\r\n", start);
        lines << mBuffer.mid(start, end - start);
        start = end + 2;
    }
    for (const QByteArray &line : lines) {
        if (line.contains('\n') || line.contains('\r') || line.contains('\0'))
            return fail(400, QStringLiteral("a line holds a stray line break"));
    }
    const QList<QByteArray> requestLine = lines.first().split(' ');
    if (requestLine.size() != 3 || !isHttpToken(requestLine.at(0)) || !requestLine.at(1).startsWith('/')
        || (requestLine.at(2) != "HTTP/1.1" && requestLine.at(2) != "HTTP/1.0"))
        return fail(400, QStringLiteral("the request line is not HTTP"));
    mRequest.method = requestLine.at(0);
    mRequest.target = requestLine.at(1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray &line = lines.at(i);
        const qsizetype colon = line.indexOf(':');
        const QByteArray name = line.left(colon).toLower();
        // The name is not trimmed, so “Host : x” is refused for its space, as is a folded line
        // that begins with one.
        if (colon <= 0 || !isHttpToken(name))
            return fail(400, QStringLiteral("a header is malformed"));
        // Names are in lower case by now, so “Host” and “host” collide. Two Content-Length fields
        // can therefore never disagree.
        if (mRequest.headers.contains(name))
            return fail(400, QStringLiteral("a header is repeated"));
        mRequest.headers.insert(name, line.mid(colon + 1).trimmed());
    }
    if (mRequest.hasHeader("transfer-encoding"))
        return fail(501, QStringLiteral("only bodies with a Content-Length are taken"));
    const QByteArray length = mRequest.header("content-length");
    if (length.isEmpty()) {
        if (mRequest.method == "POST" || mRequest.method == "PUT")
            return fail(411, QStringLiteral("the body's length must be given"));
        mBodyLength = 0;
        return mState;
    }
    bool valid = false;
    const qlonglong value = length.toLongLong(&valid);
    // toLongLong() would also take a sign, as in “+5”; the digit test refuses it. A number too
    // large for the type fails here with 400, not below with 413.
    if (!valid || value < 0 || !std::all_of(length.cbegin(), length.cend(), [](char c) { return c >= '0' && c <= '9'; }))
        return fail(400, QStringLiteral("the Content-Length is not a number"));
    if (value > mLimits.maxBodyBytes)
        return fail(413, QStringLiteral("the body is larger than %1 bytes").arg(mLimits.maxBodyBytes));
    mBodyLength = value;
    return mState;
}

HttpRequestParser::State HttpRequestParser::fail(int status, const QString &reason)
{
    mFailureStatus = status;
    mFailureReason = reason;
    mBuffer.clear();
    mState = State::Failed;
    return mState;
}

} // namespace platform
