#pragma once

#include "QFRequest/QFRequestExport.h"

#include "platform/foundation/Error.h"

#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

// The key of a batch's children (a QVariantList of
// std::shared_ptr<QFRequestProtocol>) in its request info.
inline const QString kRequestObjects = QStringLiteral("RequestObjects");
// The keys of an entry of a batch's error list: the failed child's error (a
// platform::Error) and, when it had one, its request info.
inline const QString kErrorDetails = QStringLiteral("ErrorDetails");
inline const QString kRequestInfo = QStringLiteral("RequestInfo");

// What a request hands its delegate when it ends. Any part may be absent.
struct QFREQUEST_EXPORT QFRequestCallback
{
    // The result of a completed request.
    std::optional<QVariantMap> successInfo;
    // The failure of a failed request; the null error when none.
    platform::Error error;
    // A batch's failures: one dictionary per failed child (kErrorDetails,
    // kRequestInfo), in the order they failed.
    std::optional<QVariantList> errorList;
    // A batch's results: the success info of each completed child that had
    // one, in the order they completed.
    std::optional<QVariantList> success_List;
};
