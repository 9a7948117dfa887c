#pragma once

#include <QByteArray>
#include <QtEndian>

// Bytes of Thrift's binary protocol written by hand, so that they may claim
// what they do not hold (the notes service's replies in the tests).
namespace testsupport {

struct ThriftWire
{
    enum Type { Bool = 2,
                I32 = 8,
                String = 11,
                Struct = 12,
                Map = 13,
                List = 15 };
    enum MessageType { Call = 1,
                       Reply = 2,
                       Exception = 3 };

    QByteArray bytes;

    ThriftWire &byte(int value)
    {
        bytes.append(char(value));
        return *this;
    }
    ThriftWire &i16(qint16 value) { return bigEndian(value); }
    ThriftWire &i32(qint32 value) { return bigEndian(value); }
    ThriftWire &raw(const QByteArray &value)
    {
        bytes.append(value);
        return *this;
    }
    ThriftWire &string(const QByteArray &value) { return i32(qint32(value.size())).raw(value); }
    ThriftWire &field(int type, qint16 id) { return byte(type).i16(id); }
    ThriftWire &stop() { return byte(0); }

    // The head of a message of `type` (a reply unless told) to `method`.
    static ThriftWire message(const char *method, int type = Reply)
    {
        return ThriftWire().byte(0x80).byte(0x01).byte(0).byte(type).string(method).i32(0);
    }

private:
    template<typename T>
    ThriftWire &bigEndian(T value)
    {
        bytes.append(QByteArray(sizeof(T), 0));
        qToBigEndian(value, bytes.data() + bytes.size() - sizeof(T));
        return *this;
    }
};

} // namespace testsupport
