#pragma once

#include "shared/export/KLExportDestination.h"

#include "platform/foundation/Error.h"
#include "platform/graphics/ImageIO.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <optional>

// Writes an image file of one of the export types (the MIME types of
// KLPreferenceUtility::getFileFormatForType: PNG, JPEG, TIFF, PDF, GIF,
// BMP), storing the image's resolution, or that resolution times a scale,
// as the file's density. JPEG, which has no transparency, is written over
// white.
class KLImageExporter
{
public:
    KLImageExporter() = delete;

    // The image format of an export type; none for PDF and other types.
    static std::optional<platform::ImageFileFormat> imageFormatForType(const QString &type);
    static bool isExportType(const QString &type);

    // The file's bytes.
    static platform::Result<QByteArray> encode(const QImage &image, const QString &type, double scale = 1.0,
                                               const QString &title = {});
    // Encodes and writes to the destination, then commits it. Errors as
    // KLExportErrors::writeFailed() makes them.
    static platform::Error exportImage(const QImage &image, const QString &type, KLExportDestination &destination,
                                       double scale = 1.0, const QString &title = {});
};
