#pragma once

#include <QImage>
#include <QString>

// Images of the main bundle's resources, found by file name ("NotAvailable.tiff")
// in platform::Bundle::mainBundle().resourcePath(). Each image is read once per
// path and kept for the life of the process; a missing or unreadable resource
// gives a null image, logged, and is looked for again on the next request.
// Safe to call from any thread.
class KLBundleImageLoader
{
public:
    KLBundleImageLoader() = delete;

    static QImage imageNamed(const QString &resourceName);
};
