#pragma once

#include "platform/foundation/Error.h"

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <optional>

namespace platform {

inline const QString kPropertyListErrorDomain = QStringLiteral("PixmosaPropertyListErrorDomain");
// User-info key of a write error: where in the tree the refused value sits, as
// in "Settings[2].Name"; empty for the root value.
inline const QString kPropertyListKeyPathErrorKey = QStringLiteral("PixmosaPropertyListKeyPath");

// Reads and writes property lists, XML or binary, as QVariant trees with exact types:
//   integer    <-> qint64 (quint64 for unsigned values above INT64_MAX)
//   real       <-> double
//   boolean    <-> bool
//   string     <-> QString
//   data       <-> QByteArray
//   date       <-> QDateTime in UTC, millisecond precision, years 1 to 9999 (*)
//   array      <-> QVariantList
//   dictionary <-> QVariantMap
// A keyed-archive reference (UID), which only binary lists hold, reads as the
// dictionary {"CF$UID": n} that stands for it in XML lists.
//
// (*) Binary lists go through libplist 2.2, which keeps milliseconds only for
// dates between 1932-12-13 and 2069-01-19 (whole seconds elsewhere), and reads
// a date in the last second before 2001-01-01T00:00:00Z as the same fraction of
// the second after it.
//
// Writing also accepts the other integer types, float, QStringList and
// QVariantHash; any other value, an invalid QVariant, text the form cannot
// write or a tree nested deeper than kMaxDepth is refused with an error naming
// its key path. Input of any form gives a value or an error, within time and
// memory in proportion to its size.
//
// Text: what is read can be written. No form writes U+0000 or an unpaired
// surrogate, and XML cannot hold the other control characters but tab, line
// feed and carriage return, nor U+FFFE and U+FFFF (the binary form can).
// Writing refuses such text; reading gives U+FFFD for each such character in
// strings and keys, so a list read can always be written again.
class PropertyList
{
public:
    enum class Format { Xml,
                        Binary };

    enum ErrorCode : qint64 {
        ReadCorruptError = 3840,  // not a property list, or a malformed one
        ReadFileError = 3842,     // the file could not be read
        WriteInvalidError = 3852, // the value cannot be written as a property list
    };

    // Containers nested deeper than this are refused, reading and writing.
    static constexpr int kMaxDepth = 512;

    // Reads either form; which one is told by the content. Text is fit to be
    // written in the form read, or in `writtenAs` when given.
    static Result<QVariant> read(const QByteArray &data, std::optional<Format> writtenAs = std::nullopt);
    static Result<QVariant> readFile(const QString &path, std::optional<Format> writtenAs = std::nullopt);

    static Result<QByteArray> write(const QVariant &value, Format format);
    // Replaces the file atomically: readers see the old or the new list, never a part.
    static Error writeFile(const QString &path, const QVariant &value, Format format);

    // The value as read() gives it back after a write: integers as qint64,
    // QStringList as QVariantList, QVariantHash as QVariantMap, and so on; or the
    // error write() would give.
    static Result<QVariant> normalized(const QVariant &value);

    // The property-list kind a QVariant's type stands for: integers of every
    // width and signedness are Integer, float and double are Real, a string list
    // is an Array, a hash a Dictionary. An invalid or null QVariant is None.
    enum class Kind { None,
                      Boolean,
                      Integer,
                      Real,
                      String,
                      Data,
                      Date,
                      Array,
                      Dictionary,
                      Unsupported };
    static Kind kindOf(const QVariant &value);

    // An Integer value as 64 signed bits; nullopt for other kinds and for
    // unsigned values above INT64_MAX.
    static std::optional<qint64> signedInteger(const QVariant &value);
};

} // namespace platform
