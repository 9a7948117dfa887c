#pragma once

#include "platform/foundation/Error.h"

#include <QByteArray>
#include <QVariant>

namespace platform {

inline const QString kKeyedArchiveErrorDomain = QStringLiteral("PixmosaKeyedArchiveErrorDomain");

// Reads a keyed archive of plain values, as another device's object archiver
// writes it: a binary property list holding "$archiver" ("NSKeyedArchiver"),
// "$top" (the root under "root") and "$objects", the flat table the
// references ({"CF$UID": n}) point into. Only these classes are taken, named
// by the "$classes" of each object's class record, and only with their plain
// contents:
//   NSDictionary, NSMutableDictionary   -> QVariantMap (string keys)
//   NSArray, NSMutableArray             -> QVariantList
//   NSString, NSMutableString           -> QString
//   NSData, NSMutableData               -> QByteArray
//   NSDate                              -> QDateTime in UTC
// beside the values the archive holds as they are (strings, numbers, data).
// Any other class, a class chain with any other name, a reference out of the
// table or back into an object being read (a cycle), nesting deeper than
// kMaxDepth, more than kMaxObjects table entries or kMaxValues values read
// (shared references count each time), and an empty ("$null") entry inside a
// collection are errors, and nothing of the archive is answered. Any thread.
class KeyedArchiveReader
{
public:
    enum ErrorCode : qint64 {
        NotAnArchiveError = 1,     // no binary property list of an archive's form
        UnsupportedClassError = 2, // an object of a class outside the list
        MalformedArchiveError = 3, // references, contents or nesting not as an archive holds them
    };

    static constexpr int kMaxDepth = 64;
    static constexpr qsizetype kMaxObjects = 100000;
    static constexpr qsizetype kMaxValues = 100000;

    // The root object of the archive.
    static Result<QVariant> read(const QByteArray &data);
};

} // namespace platform
