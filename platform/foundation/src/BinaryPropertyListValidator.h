#pragma once

#include <QByteArrayView>
#include <QString>
#include <vector>

namespace platform {

// Checks the structure of a binary property list before libplist parses it, so
// that malformed or hostile input cannot make the parser read out of bounds,
// recurse without end, or build a tree far larger than the input (a reference
// used twice becomes two copies of its object). Checked: header and trailer,
// offset-table and object bounds, object markers and lengths, references in
// range and free of cycles, dictionary keys being strings, dates within years
// 1 to 9999, nesting depth and the size of the expanded tree.
class BinaryPropertyListValidator
{
public:
    // The payload of a string object: `length` units of one byte (ASCII) or two
    // (UTF-16, big-endian) from `start`.
    struct Text
    {
        quint64 start = 0;
        quint64 length = 0;
        bool utf16 = false;
    };

    // What the check learns of the objects on its way.
    struct Findings
    {
        std::vector<Text> texts; // every string object, keys included
        // Whether every date lies less than 2^31 seconds from the reference
        // date, where libplist's seconds API holds it.
        bool datesFitSeconds = true;
    };

    // Empty when libplist may parse data, provided that no string of the
    // findings' texts holds U+0000: libplist cuts ASCII strings there and
    // aborts on a key holding it. Else what is wrong.
    static QString check(QByteArrayView data, Findings &findings);

private:
    struct ObjectState
    {
        enum : quint8 { Unvisited,
                        Visiting,
                        Done } state
            = Unvisited;
        quint16 height = 0; // containers nested in the object, itself included
        quint64 cost = 0;   // estimated bytes of the object once expanded into a tree
    };

    BinaryPropertyListValidator(QByteArrayView data, Findings &findings) : mData(data), mFindings(findings) {}

    QString checkTrailer();
    QString checkObject(quint64 index, int depth);
    QString checkScalar(quint64 offset, quint64 &cost);
    QString checkContainer(quint64 offset, int depth, ObjectState &object);
    QString checkKey(quint64 offset) const;
    QString readLength(quint64 &position, quint64 &length) const;
    QString checkPayload(quint64 start, quint64 count, quint64 unitSize) const;
    quint64 readUnsigned(quint64 offset, int size) const;
    quint64 objectOffset(quint64 index) const;

    QByteArrayView mData;
    int mOffsetSize = 0;
    int mReferenceSize = 0;
    quint64 mObjectCount = 0;
    quint64 mTopObject = 0;
    quint64 mTableOffset = 0;
    quint64 mBudget = 0;
    std::vector<ObjectState> mObjects;
    Findings &mFindings;
};

} // namespace platform
