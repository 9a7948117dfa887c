#pragma once

#include "platform/foundation/Error.h"

#include <QImage>
#include <QVariantMap>

#include <memory>

class KLImageDocument;

// A capture the paired phone sent: the encoded picture under "Image", PNG or
// JPEG only, decoded within the image reader's limits. It becomes an image
// document of type 6 (a phone item) holding what the phone sent, nothing
// more, added to the library. Any thread; the document is made on the main
// thread.
class KLPhoneDataImport
{
public:
    static constexpr qint64 kMaximumImageBytes = qint64(64) * 1024 * 1024;

    static platform::Result<QImage> imageFromMessage(const QVariantMap &message);
    // The document added to the library; an "Import Error" when the message
    // holds no picture it may read or the library refused it.
    static platform::Result<std::shared_ptr<KLImageDocument>> importMessage(const QVariantMap &message);
};

// The key of the document in what the pairing handler hears back.
inline const QString kDataImportDocumentKey = QStringLiteral("DataImportDocumentKey");
inline const QString kPhoneDataImageKey = QStringLiteral("Image");
