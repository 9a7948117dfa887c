#pragma once

#include "shared/capturedocuments/KLCaptureInfo.h"

#include <QList>
#include <QVariantMap>

// Web capture dictionaries as the document engine takes them.
class KLWebCaptureDocuments
{
public:
    // "CapturedImage", "ImageScale", "CaptureURL", "CaptureTitle",
    // "CaptureTag", "CaptureDescription", "WebArchiveData" and "WebPageName",
    // as present.
    static KLCaptureInfo captureInfo(const QVariantMap &dictionary);
    // One web capture document (type 1) per dictionary, in order.
    static void createDocuments(const QList<QVariantMap> &dictionaries);
};
