#pragma once

#include "BinaryPropertyListLayout.h"

#include <QString>
#include <vector>

namespace platform {

// Checks the structure of a binary property list before it is read, so that
// malformed or hostile input cannot make the reader read out of bounds,
// recurse without end, or build a tree far larger than the input (a reference
// used twice becomes two copies of its object). Checked: header and trailer,
// offset-table and object bounds, object markers and lengths, references in
// range and free of cycles, dictionary keys being strings, dates within years
// 1 to 9999, nesting depth and the size of the expanded tree.
class BinaryPropertyListValidator
{
public:
    // Empty when the data is a sound binary property list, `layout` then
    // telling where its parts lie; else what is wrong.
    static QString check(QByteArrayView data, BinaryPropertyListLayout &layout);

private:
    struct ObjectState
    {
        enum : quint8 { Unvisited,
                        Visiting,
                        Done } state
            = Unvisited;
        quint16 height = 0; // containers nested in the object, itself included
        quint64 cost = 0;   // estimated bytes of the object once expanded into Qt values
    };

    explicit BinaryPropertyListValidator(BinaryPropertyListLayout &layout) : mLayout(layout) {}

    QString checkTrailer();
    QString checkObject(quint64 index, int depth);
    QString checkScalar(quint64 offset, quint64 &cost);
    QString checkContainer(quint64 offset, int depth, ObjectState &object);
    QString checkKey(quint64 offset) const;
    QString readLength(quint64 &position, quint64 &length) const;
    QString checkPayload(quint64 start, quint64 count, quint64 unitSize) const;

    BinaryPropertyListLayout &mLayout;
    quint64 mBudget = 0;
    std::vector<ObjectState> mObjects;
};

} // namespace platform
