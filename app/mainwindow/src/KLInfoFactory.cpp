/*
 * Chooses the info controller for a selection: the image one when docType finds nothing but
 * images, the video one otherwise.
 */
#include "app/mainwindow/KLInfoFactory.h"

#include "app/mainwindow/KLImageInfoController.h"
#include "app/mainwindow/KLVideoInfoController.h"

#include "shared/capturedocuments/KLDocument.h"
#include "shared/capturedocuments/KLDocumentBundleKeys.h"

#include <algorithm>

// Returns 0 for one image, 1 for several, 2 for one other document, 3 for several without an image
// and 4 for a mixture. An empty list gives 1; a null document counts as no image.
int KLInfoFactory::docType(const QList<KLBaseInfoController::Document> &documents)
{
    auto isImage = [](const KLBaseInfoController::Document &document) {
        return document && document->documentMediaType() == kImageMediaType;
    };
    if (documents.size() == 1)
        return isImage(documents.first()) ? 0 : 2;
    const auto images = std::count_if(documents.begin(), documents.end(), isImage);
    if (images == documents.size())
        return 1;
    return images == 0 ? 3 : 4;
}

std::unique_ptr<KLBaseInfoController> KLInfoFactory::infoControllerForDocuments(
    const QList<KLBaseInfoController::Document> &documents, platform::Clock &clock)
{
    if (docType(documents) <= 1)
        return std::make_unique<KLImageInfoController>(clock);
    return std::make_unique<KLVideoInfoController>(clock);
}
