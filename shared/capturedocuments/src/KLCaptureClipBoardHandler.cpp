/*
 * Puts an image on the clipboard as PNG data, leaving the clipboard as it was without an
 * application, for a null image or when encoding fails.
 */
#include "shared/capturedocuments/KLCaptureClipBoardHandler.h"

#include "platform/graphics/ImageIO.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

void KLCaptureClipBoardHandler::setUpCaptureClipBoard(const QImage &image)
{
    if (!qGuiApp || image.isNull())
        return;
    const platform::Result<QByteArray> png = platform::ImageIO::encode(image, platform::ImageFileFormat::PNG);
    if (!png)
        return;
    auto *data = new QMimeData;
    data->setData(QStringLiteral("image/png"), *png);
    // The clipboard takes ownership of the data object.
    QGuiApplication::clipboard()->setMimeData(data);
}
