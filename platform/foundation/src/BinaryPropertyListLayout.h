#pragma once

#include <QByteArrayView>

namespace platform {

// Where the parts of a binary property list lie, as its trailer gives them,
// and the reads that every walk over its objects shares. The reads do not
// check bounds: BinaryPropertyListValidator checks them first.
struct BinaryPropertyListLayout
{
    enum Marker : quint8 {
        Simple = 0x0,
        Integer = 0x1,
        Real = 0x2,
        Date = 0x3,
        Data = 0x4,
        AsciiString = 0x5,
        Utf16String = 0x6,
        Uid = 0x8,
        Array = 0xA,
        Dictionary = 0xD,
    };

    // 2001-01-01T00:00:00Z, where dates count from.
    static constexpr qint64 kReferenceDateMSecs = 978307200000;

    QByteArrayView data;
    int offsetSize = 0;
    int referenceSize = 0;
    quint64 objectCount = 0;
    quint64 topObject = 0;
    quint64 tableOffset = 0;

    quint8 byteAt(quint64 offset) const { return quint8(data[qsizetype(offset)]); }

    // A big-endian unsigned number of `size` bytes.
    quint64 readUnsigned(quint64 offset, int size) const
    {
        quint64 value = 0;
        for (int i = 0; i < size; ++i)
            value = (value << 8) | byteAt(offset + quint64(i));
        return value;
    }

    quint64 objectOffset(quint64 index) const { return readUnsigned(tableOffset + index * quint64(offsetSize), offsetSize); }

    // The object the i-th reference from `position` names.
    quint64 reference(quint64 position, quint64 i) const
    {
        return readUnsigned(position + i * quint64(referenceSize), referenceSize);
    }
};

} // namespace platform
