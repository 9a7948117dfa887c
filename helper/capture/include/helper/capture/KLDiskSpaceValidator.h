#pragma once

#include "platform/foundation/Error.h"

#include <QString>

// Whether the volume of the library has room for a capture, checked before
// the picture is taken. Free space that cannot be read does not stop a capture.
class KLDiskSpaceValidator
{
public:
    inline static const QString kDiskFullErrorDomain = QStringLiteral("QFDiskFullErrorDomain");
    static constexpr qint64 kDiskFullErrorCode = 7777;

    // The library of the settings ("PackageLoaction ").
    explicit KLDiskSpaceValidator(double minimumBytes);
    KLDiskSpaceValidator(double minimumBytes, QString location);

    // At least the minimum is free (equal is enough).
    bool hasDiskSpace() const;

    // The error a capture reports when there is too little room.
    static platform::Error diskFullError();

private:
    double mMinimumBytes;
    QString mLocation;
};
