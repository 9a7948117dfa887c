#pragma once

#include "platform/foundation/Error.h"

#include <QVariantMap>

// The error a capture ended with, as the helper tells the main application
// ("captureDidEndwithError:"), so that it can say why. Its property-list form
// is a dictionary:
//   "ErrorDomain"       string
//   "ErrorCode"         integer
//   "ErrorDescription"  string, the text a user can read; may be empty
// A reader takes what it finds: any other value is an error without domain.
struct KLCaptureError
{
    inline static const QString kDomainKey = QStringLiteral("ErrorDomain");
    inline static const QString kCodeKey = QStringLiteral("ErrorCode");
    inline static const QString kDescriptionKey = QStringLiteral("ErrorDescription");

    static QVariantMap toPropertyList(const platform::Error &error);
    static platform::Error fromPropertyList(const QVariant &dictionary);
};
