/*
 * Turns a picture sent by a phone into a listed library document. The message's bytes are checked
 * and decoded first, then added on the main thread, and the caller waits for the outcome. A
 * failure at any step comes back as an error in the result.
 */
#include "shared/library/KLPhoneDataImport.h"

#include "shared/library/KLFileImportRequest.h"
#include "shared/library/KLKeptPictures.h"
#include "shared/library/KLOrganizerHandler.h"

#include "shared/capturedocuments/KLDocumentBundleKeys.h"
#include "shared/capturedocuments/KLImageDocument.h"

#include "platform/foundation/Dispatch.h"
#include "platform/graphics/ImageIO.h"

#include <future>

namespace {

bool isPngOrJpeg(const QByteArray &data)
{
    static const QByteArray png("\x89PNG\r\n\x1a\n", 8);
    static const QByteArray jpeg("\xff\xd8\xff", 3);
    return data.startsWith(png) || data.startsWith(jpeg);
}

} // namespace

platform::Result<QImage> KLPhoneDataImport::imageFromMessage(const QVariantMap &message)
{
    const QByteArray data = message.value(kPhoneDataImageKey).toByteArray();
    // Size and signature are checked before decoding, so the decoder gets neither oversized data
    // nor other formats. A message without the image key yields an empty array, which fails the
    // signature test.
    if (data.size() > kMaximumImageBytes || !isPngOrJpeg(data))
        return KLFileImportRequest::importError(QStringLiteral("the phone sent no PNG or JPEG picture"));
    platform::Result<QImage> image = platform::ImageIO::readData(data);
    if (!image || image->isNull())
        return KLFileImportRequest::importError(QStringLiteral("the phone's picture cannot be read"));
    return image;
}

platform::Result<std::shared_ptr<KLImageDocument>> KLPhoneDataImport::importMessage(const QVariantMap &message)
{
    const platform::Result<QImage> image = imageFromMessage(message);
    if (!image)
        return image.error();
    // Written and listed before the document is handed back; the save ends
    // on the main thread, which keeps turning while it waits here.
    std::shared_ptr<KLImageDocument> document;
    // Shared, because the callback may run after the dispatched block has returned.
    const auto listed = std::make_shared<std::promise<bool>>();
    std::future<bool> outcome = listed->get_future();
    platform::dispatchMainSync([&] {
        if (!KLOrganizerHandler::sharedOrganizerHandler()) {
            // Without an organizer no callback will come; the promise is answered here, or the
            // wait below would never end.
            listed->set_value(false);
            return;
        }
        KLKeptPictures::addToLibrary(*image, message.value(kPhoneDataImageKey).toByteArray(), kPhoneItem,
                                     [&document, listed](const std::shared_ptr<KLImageDocument> &made, bool added) {
                                         // Set before the promise is answered, so the waiting
                                         // thread finds it once the future is ready. The reference
                                         // stays valid because this function does not return
                                         // before then.
                                         document = made;
                                         listed->set_value(added);
                                     });
    });
    // Blocking in get() on the main thread would keep the save from ending there, so events run
    // until the answer is in. Other threads simply block.
    if (platform::isMainThread()) {
        platform::detail::runMainEventsUntil(
            [&outcome] { return outcome.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
    }
    if (!outcome.get())
        document = nullptr;
    if (!document)
        return KLFileImportRequest::importError(QStringLiteral("the library refused the phone's picture"));
    return document;
}
