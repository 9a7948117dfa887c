#pragma once

#include "shared/records/KLCaptureKind.h"

#include "platform/foundation/Error.h"

#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <optional>

// A request for a capture, as every entry point makes one (a hot key, a status
// menu item, the main application through the link): the kind of capture and
// the information dictionary of the call, which the helper keeps but does not
// read.
//
// Its property-list form is the argument list of the link's operation
// kOperation: the kind's id as an integer and the dictionary, or null for none.
struct KLCaptureRequest
{
    inline static const QString kOperation = QStringLiteral("startCaptureWithId:captureInfo:");

    KLCaptureKind kind = KLCaptureKind::AreaRectangle;
    std::optional<QVariantMap> captureInfo;

    QVariantList toPropertyList() const;
    // Refuses anything but two arguments: the id of a capture kind and a
    // dictionary or null.
    static platform::Result<KLCaptureRequest> fromPropertyList(const QVariant &arguments);

    bool operator==(const KLCaptureRequest &) const = default;
};
