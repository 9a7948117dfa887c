#pragma once

#include "shared/records/KLCaptureImage.h"

#include <QList>
#include <QVariantList>

// The images of one finished capture, in the order they were taken, as the
// helper hands them to the main application ("captureDidEndWithInfo:", also
// queued as a pending action while the main application is away). Its
// property-list form is an array of KLCaptureImage dictionaries.
struct KLCaptureResult
{
    QList<KLCaptureImage> images;

    QVariantList toPropertyList() const;
    // Refuses a value that is not an array, or an entry KLCaptureImage refuses.
    static platform::Result<KLCaptureResult> fromPropertyList(const QVariant &array);

    bool operator==(const KLCaptureResult &) const = default;
};
