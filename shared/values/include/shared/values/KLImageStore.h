#pragma once

#include <QImage>
#include <QString>

// The process-wide holder of the picture that documents show in place of a
// thumbnail they cannot produce ("NotAvailable.tiff" of the program's bundle).
// The picture is read on first use and kept for the life of the process by the
// bundle image loader, so later calls do not touch the resources again.
class KLImageStore
{
public:
    inline static const QString kNotAvailableImageName = QStringLiteral("NotAvailable.tiff");

    // The one store of the process, made on first use.
    static KLImageStore &imageStore();

    KLImageStore(const KLImageStore &) = delete;
    KLImageStore &operator=(const KLImageStore &) = delete;

    // The picture; a null image when the bundle lacks it (logged), in which
    // case the next call looks again. Safe to call from any thread.
    QImage notAvailableImage();

private:
    KLImageStore() = default;
};
