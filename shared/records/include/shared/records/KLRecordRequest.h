#pragma once

#include "platform/foundation/Error.h"

#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <optional>

// The kinds of screen recording, by the record ids the programs exchange and
// the tags of the recording items of the status menu. The three area kinds
// are recorded alike.
enum class KLRecordKind : qint32 {
    WholeScreen = 8,
    Area = 9,
    Area10 = 10,
    Area11 = 11,
};

constexpr qint32 recordId(KLRecordKind kind)
{
    return static_cast<qint32>(kind);
}
// The kind of an id; none for an id no recording has.
std::optional<KLRecordKind> recordKindFromId(qint64 id);

// A request for a screen recording, from a status menu item, a hot key or the
// main application through the link: the kind and the information dictionary
// of the call, which the helper does not read (the recorder takes its settings
// from the user defaults).
//
// Its property-list form is the argument list of kOperation: the kind's id as
// an integer and the dictionary, or null for none.
struct KLRecordRequest
{
    inline static const QString kOperation = QStringLiteral("startRecordingWithId:recordingInfo:");

    KLRecordKind kind = KLRecordKind::WholeScreen;
    std::optional<QVariantMap> recordingInfo;

    QVariantList toPropertyList() const;
    // Refuses anything but two arguments: the id of a record kind and a
    // dictionary or null.
    static platform::Result<KLRecordRequest> fromPropertyList(const QVariant &arguments);

    bool operator==(const KLRecordRequest &) const = default;
};
