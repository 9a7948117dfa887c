/*
 * Writes each capture as an image file into a folder under the user's cache location, then offers
 * the written files on the clipboard. A capture that cannot be encoded or written is logged and
 * skipped, and the others go on. The clipboard is touched only after the loop and only when at
 * least one file was written, so a run that fails completely leaves its earlier contents alone.
 */
#include "helper/library/KLDocumentCopyToClipBoardOperation.h"

#include "KLLibraryLogging.h"

#include "platform/foundation/FileUtilities.h"
#include "platform/graphics/ImageIO.h"
#include "platform/pasteboard/Pasteboard.h"

#include <QDir>
#include <QStandardPaths>
#include <QTransform>
#include <QUrl>

namespace {

// The user's own folder for the files on the clipboard: names are predictable,
// so they are never written where other users may place links.
QString clipboardFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)).filePath(QStringLiteral("Clipboard"));
}

} // namespace

KLDocumentCopyToClipBoardOperation::KLDocumentCopyToClipBoardOperation(QList<KLCopiedCapture> captures,
                                                                       QString fileExtension)
    : mCapturesToBeCopied(std::move(captures)), mFileExtension(std::move(fileExtension))
{
}

// A factor of 2 turns 800 by 600 into 400 by 300. The factor must not be zero; main calls this
// only with 2 or more.
QImage KLDocumentCopyToClipBoardOperation::scaleDown(const QImage &image, int factor)
{
    return image.transformed(QTransform::fromScale(1.0 / factor, 1.0 / factor), Qt::SmoothTransformation);
}

void KLDocumentCopyToClipBoardOperation::main()
{
    mCopiedFiles.clear();
    const QString folder = clipboardFolder();
    if (const platform::Error error = platform::FileUtilities::createDirectory(folder); !error.isNull()) {
        qCWarning(lcLibrary).noquote() << "nothing copied:" << error.localizedDescription();
        return;
    }
    QByteArray lastImage;
    for (const KLCopiedCapture &capture : std::as_const(mCapturesToBeCopied)) {
        // A scale below 1 is treated as 1, which also keeps the division for the point width
        // valid.
        const int factor = std::max(1, capture.scaleFactor);
        QImage image = capture.image;
        // Taken before any scaling down, because the size in points must stay the same whichever
        // pixels are written.
        const qreal pointWidth = qreal(image.width()) / factor;
        if (imageScaleDownIsRequired && factor >= 2)
            image = scaleDown(image, factor);
        // An image 1600 pixels wide at scale 2 is 800 points wide, so it gets twice the default
        // resolution; scaled down to 800 pixels it gets the default itself. A null image has no
        // width, and the default avoids dividing by zero.
        const qreal pixelsPerInch = pointWidth > 0 ? platform::ImageIO::kDefaultPixelsPerInch * image.width() / pointWidth
                                                   : platform::ImageIO::kDefaultPixelsPerInch;
        const QString path = QDir(folder).filePath(capture.name + QLatin1Char('.') + mFileExtension);
        platform::Result<QByteArray> data
            = platform::ImageIO::encode(image, platform::ImageFileFormat::PNG, { 0.9, pixelsPerInch });
        const platform::Error error
            = data ? platform::FileUtilities::writeFileAtomically(path, *data) : data.error();
        if (!error.isNull()) {
            qCWarning(lcLibrary).noquote() << "not copied:" << error.localizedDescription();
            continue;
        }
        mCopiedFiles.append(path);
        // Set only after a successful write, so the bytes offered as "image/png" belong to the
        // last path in the list.
        lastImage = *data;
    }
    if (mCopiedFiles.isEmpty())
        return;
    QByteArray uris;
    // Each entry ends in CRLF, as the uri-list format demands, and the encoded form escapes
    // characters such as spaces: "a b.png" ends in "a%20b.png".
    for (const QString &path : std::as_const(mCopiedFiles))
        uris += QUrl::fromLocalFile(path).toEncoded() + "\r\n";
    platform::Pasteboard &pasteboard = platform::Pasteboard::generalPasteboard();
    pasteboard.clearContents();
    pasteboard.setData(uris, QStringLiteral("text/uri-list"));
    pasteboard.setData(lastImage, QStringLiteral("image/png"));
}
