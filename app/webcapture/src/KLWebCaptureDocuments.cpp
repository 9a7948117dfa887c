/*
 * Converts the dictionaries of a web capture into typed capture records and passes them to the
 * engine in one call, which creates the documents.
 */
#include "app/webcapture/KLWebCaptureDocuments.h"

#include "shared/capturedocuments/KLDocumentBundleKeys.h"
#include "shared/capturedocuments/KLEngine.h"

KLCaptureInfo KLWebCaptureDocuments::captureInfo(const QVariantMap &dictionary)
{
    KLCaptureInfo info;
    info.capturedImage = dictionary.value(KLCaptureInfo::kCapturedImage).value<QImage>();
    // Tested first because a missing value would convert to 0; this way the record keeps its
    // default scale. The tag below is guarded likewise, while the other fields simply become empty
    // when their key is missing.
    if (dictionary.contains(KLCaptureInfo::kImageScale))
        info.imageScale = dictionary.value(KLCaptureInfo::kImageScale).toDouble();
    info.captureURL = dictionary.value(KLCaptureInfo::kCaptureURL).toString();
    info.captureTitle = dictionary.value(KLCaptureInfo::kCaptureTitle).toString();
    if (dictionary.contains(KLCaptureInfo::kCaptureTag))
        info.captureTag = dictionary.value(KLCaptureInfo::kCaptureTag).toStringList();
    info.captureDescription = dictionary.value(KLCaptureInfo::kCaptureDescription).toString();
    info.webArchiveData = dictionary.value(KLCaptureInfo::kWebArchiveData).toByteArray();
    info.webPageName = dictionary.value(KLCaptureInfo::kWebPageName).toString();
    return info;
}

void KLWebCaptureDocuments::createDocuments(const QList<QVariantMap> &dictionaries)
{
    QList<KLCaptureInfo> captures;
    for (const QVariantMap &dictionary : dictionaries)
        captures.append(captureInfo(dictionary));
    // The order of the dictionaries is kept, and an empty list is passed on as well.
    KLEngine::sharedEngine().createDocumentWithInfo(captures, kWebPageCapture);
}
