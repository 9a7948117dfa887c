#pragma once

#include "platform/foundation/Error.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QVariant>

namespace platform {

class WireNames;

// One message on a link connection. On the socket each message is a frame: a
// 32-bit big-endian length, then that many bytes of payload: the wire format
// version, the kind, a 64-bit serial and the kind's fields in the wire form of
// WireFormat.h:
//   Call, OneWay: object name, operation name, argument array
//   Reply:        result value
//   ErrorReply:   error domain, error code, user-info dictionary
// A reply carries the serial of its call; one-way messages have serial 0.
struct LinkMessage
{
    enum class Kind : quint8 { Call = 1,
                               OneWay = 2,
                               Reply = 3,
                               ErrorReply = 4 };

    static constexpr quint8 kFormatVersion = 1;

    // The largest payload either end sends or accepts: room for a call that
    // carries capture images. A larger frame announced by a peer closes the
    // connection before its body is read.
    static constexpr qsizetype kMaximumPayloadSize = qsizetype(64) << 20;

    static constexpr qsizetype kFrameHeaderSize = 4;

    Kind kind = Kind::Call;
    quint64 serial = 0;
    QString objectName;
    QString operation;
    QVariantList arguments;
    QVariant result;
    Error error;

    static LinkMessage call(quint64 serial, const QString &objectName, const QString &operation,
                            const QVariantList &arguments);
    static LinkMessage oneWay(const QString &objectName, const QString &operation, const QVariantList &arguments);
    static LinkMessage reply(quint64 serial, const QVariant &result);
    static LinkMessage errorReply(quint64 serial, const Error &error);

    bool isRequest() const { return kind == Kind::Call || kind == Kind::OneWay; }

    // The whole frame, length prefix included. NotPropertyList when an argument or
    // result has no wire form, MessageTooLarge beyond kMaximumPayloadSize. An
    // error's user-info entries without a wire form are left out.
    Result<QByteArray> encodeFrame() const;
    // The same frame appended to output, which keeps its room for the next one;
    // on failure output is left as it was.
    Error appendFrame(QByteArray &output) const;

    // Reads one payload (the frame without its length prefix); the error's
    // description says what was malformed. A connection passes the names its
    // messages repeat, kept from one message to the next.
    static Result<LinkMessage> decode(QByteArrayView payload, WireNames *names = nullptr);
};

} // namespace platform
