#pragma once

#include "platform/foundation/XmlElement.h"
#include "platform/graphics/BezierPath.h"

#include <QString>

#include <optional>

// Reads the stored form of a path (see BezierPathConvertor.h) as a document's
// parser delivers it: the element count first, then one element at a time,
// each added to the path at once. The path is complete when as many
// elements as the count came; the reader then starts over. Elements whose
// type is not a number from 0 to 3 are counted and skipped, a missing or
// unreadable point reads as (0, 0), a line or curve before any move is
// dropped, as loadPathWithDictionary() reads the same path.
namespace geometry {

class StoredPathReader
{
public:
    // The count's text ("kElementCount"); the elements read so far stay.
    void start(const QString &countText);
    // Whether a count came since the last complete path.
    bool isStarted() const { return mStarted; }
    // Adds one element's attributes ("kElementType", "kPoint1" to "kPoint3");
    // the path once this was its last element.
    std::optional<platform::BezierPath> addElement(const platform::XmlAttributes &element);

private:
    platform::BezierPath mPath;
    qint64 mCount = 0;
    qint64 mRead = 0;
    bool mStarted = false;
};

} // namespace geometry
