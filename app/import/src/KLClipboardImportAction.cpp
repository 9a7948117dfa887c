#include "app/import/KLClipboardImportAction.h"

#include "shared/appservices/KLAppInfo.h"
#include "shared/appservices/KLAppStatus.h"
#include "shared/capturedocuments/KLDocumentBundleKeys.h"
#include "shared/capturedocuments/KLEngine.h"
#include "shared/capturedocuments/KLImageDocument.h"
#include "shared/library/KLFileImportRequest.h"
#include "shared/library/KLKeptPictures.h"
#include "shared/library/KLOrganizerHandler.h"
#include "shared/ui/KLApplication.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/graphics/ImageIO.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QMimeData>
#include <QUrl>

namespace {

// Tried in this order; the first with data is taken.
const QStringList kImageTypes { QStringLiteral("image/tiff"), QStringLiteral("image/bmp"), QStringLiteral("image/jpeg"),
                                QStringLiteral("image/png"), QStringLiteral("image/gif") };
const QStringList kImageKinds { QStringLiteral("png"), QStringLiteral("jpeg"), QStringLiteral("jpg"), QStringLiteral("tiff"),
                                QStringLiteral("tif"), QStringLiteral("bmp"), QStringLiteral("gif") };

const QMimeData *clipboardData()
{
    return QGuiApplication::clipboard()->mimeData();
}

bool isRecordingFromDevice()
{
    return KLAppStatus::appStatus().getAppStatus() & KLAppStatus::ExternalDeviceRecording;
}

// The first picture the clipboard holds, as it came and as the checked decoder reads it.
struct ClipboardPicture
{
    QByteArray bytes;
    platform::Result<QImage> image;
};

ClipboardPicture clipboardPicture(const QMimeData &data)
{
    for (const QString &type : kImageTypes) {
        if (data.hasFormat(type)) {
            const QByteArray bytes = data.data(type);
            return { bytes, platform::ImageIO::readData(bytes) };
        }
    }
    return { {}, KLFileImportRequest::importError(QStringLiteral("the clipboard holds no picture")) };
}

bool hasImageData(const QMimeData &data)
{
    return std::any_of(kImageTypes.cbegin(), kImageTypes.cend(), [&data](const QString &type) { return data.hasFormat(type); });
}

} // namespace

bool KLClipboardImportAction::isValidKelvanoImportFormat(const QString &path)
{
    const QFileInfo file(path);
    if (!file.isFile())
        return false;
    if (KLAppInfo::supportedMovieFiles().contains(file.suffix()))
        return true;
    // The kind comes from the content, not from the name.
    return kImageKinds.contains(QString::fromLatin1(QImageReader::imageFormat(path)).toLower());
}

QStringList KLClipboardImportAction::validPaths(const QMimeData &data)
{
    QStringList paths;
    for (const QUrl &url : data.urls()) {
        if (url.isLocalFile() && isValidKelvanoImportFormat(url.toLocalFile()))
            paths.append(url.toLocalFile());
    }
    return paths;
}

bool KLClipboardImportAction::canExecute()
{
    const QMimeData *data = clipboardData();
    if (isRecordingFromDevice() || !data)
        return false;
    if (!data->urls().isEmpty())
        return !validPaths(*data).isEmpty();
    return hasImageData(*data);
}

void KLClipboardImportAction::executeAction()
{
    const QMimeData *data = clipboardData();
    if (!data)
        return;
    if (data->hasUrls()) {
        mImportHandler = std::make_unique<KLImportHandler>();
        mImportHandler->importer().setFileImportType(KLFileImporter::FileImport);
        if (const KLApplication *application = KLApplication::sharedApplication())
            mImportHandler->setBaseWindow(application->mainWindow());
        mImportHandler->beginImportWithPaths(validPaths(*data), [](int) {});
        return;
    }
    KLOrganizerHandler *organizer = KLOrganizerHandler::sharedOrganizerHandler();
    if (!organizer)
        return;
    const ClipboardPicture picture = clipboardPicture(*data);
    if (!picture.image) {
        // Refused as a pasted file that cannot be read is.
        KLImportHandler::showFailure({ { QString(), picture.image.error() } }, 1, KLFileImporter::PasteImport);
        return;
    }
    // Announced once written and listed; the action may be gone by then.
    KLKeptPictures::addToLibrary(*picture.image, picture.bytes, kImportedItem,
                                 [](const std::shared_ptr<KLImageDocument> &document, bool listed) {
                                     if (!listed)
                                         return;
                                     platform::NotificationCenter::defaultCenter().post(
                                         kKLDocumentCreationNotification, nullptr,
                                         { { kKLDocumentCreatedListKey,
                                             QVariantList { QVariant::fromValue(std::shared_ptr<KLDocument>(document)) } },
                                           { kKLDocumentCreationInternalSourceKey, false } });
                                 });
}
