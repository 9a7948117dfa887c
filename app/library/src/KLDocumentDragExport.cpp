#include "app/library/KLDocumentDragExport.h"

#include "shared/capturedocuments/KLDocumentNames.h"
#include "shared/capturedocuments/KLDocumentSerializeService.h"
#include "shared/capturedocuments/KLImageDocument.h"

#include "platform/graphics/ImageIO.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString kFallbackName = QStringLiteral("Capture");

// The whole document as a picture: loaded for the time it takes.
QImage pictureOf(const std::shared_ptr<KLImageDocument> &image)
{
    const std::shared_ptr<KLDocumentSerializeService> service = KLDocumentSerializeService::sharedService();
    const bool wasLoaded = image->hasContentInMemory();
    if (!wasLoaded && !(service && service->loadDocumentSynchronously(image)))
        return {};
    const QImage picture = image->documentImageOfType(KLImageDocument::kOutputDrawing);
    if (!wasLoaded)
        service->unloadDocument(image);
    return picture;
}

} // namespace

QString KLDocumentDragExport::uniqueFileName(const QString &documentName) const
{
    const QString base = KLDocumentNames::isSafeFileName(documentName) ? documentName : kFallbackName;
    QString name = base + QStringLiteral(".png");
    for (int number = 2; QFileInfo::exists(mFolder->filePath(name)); ++number)
        name = QStringLiteral("%1 %2.png").arg(base).arg(number);
    return name;
}

QList<QUrl> KLDocumentDragExport::exportImages(const QList<std::shared_ptr<KLDocument>> &documents)
{
    mFolder = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/pixmosa-drag-XXXXXX"));
    mFirstPicturePng.clear();
    QList<QUrl> files;
    if (!mFolder->isValid())
        return files;
    for (const std::shared_ptr<KLDocument> &document : documents) {
        const auto image = std::dynamic_pointer_cast<KLImageDocument>(document);
        const QImage picture = image ? pictureOf(image) : QImage();
        if (picture.isNull())
            continue;
        const platform::Result<QByteArray> png = platform::ImageIO::encode(picture, platform::ImageFileFormat::PNG);
        if (!png)
            continue;
        QFile file(mFolder->filePath(uniqueFileName(document->documentName())));
        if (!file.open(QIODevice::WriteOnly) || file.write(*png) != png->size())
            continue;
        if (mFirstPicturePng.isEmpty())
            mFirstPicturePng = *png;
        files.append(QUrl::fromLocalFile(file.fileName()));
    }
    return files;
}
