#pragma once

#include "platform/foundation/Error.h"

#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <optional>

// A request for a capture, as every entry point makes one (a hot key, a status
// menu item, the main application through the link): the capture id (1, 2, 5
// area, 3 window, 12 frozen screen, 6 and -6 full screen and timed, 7 and -1
// the two steps of a menu capture, -2 the remembered selection mode; other ids
// are passed on as they are) and the information dictionary of the call, which
// the helper keeps but does not read.
//
// Its property-list form is the argument list of the link's operation
// kOperation: the id as an integer and the dictionary, or null for none.
struct KLCaptureRequest
{
    inline static const QString kOperation = QStringLiteral("startCaptureWithId:captureInfo:");

    qint32 captureId = 0;
    std::optional<QVariantMap> captureInfo;

    QVariantList toPropertyList() const;
    // Refuses anything but two arguments: an integer that fits in 32 bits and a
    // dictionary or null.
    static platform::Result<KLCaptureRequest> fromPropertyList(const QVariant &arguments);

    bool operator==(const KLCaptureRequest &) const = default;
};
