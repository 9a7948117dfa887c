#pragma once

#include "platform/foundation/Error.h"

#include <QString>

#include <memory>

class KLImageDocument;

// Posted when the flat image of a flattening exists, with the document.
inline const QString kKLFlattenImageDocumentNotification = QStringLiteral("DocumnetFlatten");
// Posted by the Flatten command when it ended, with kFlattenExecutedStateKey
// true when the document was flattened.
inline const QString kKLDocumentUpdateFlattenDidEndNotification = QStringLiteral("KLDocumetnUpdateFlattenDidEndNotification");
inline const QString kFlattenExecutedStateKey = QStringLiteral("FlattenExecutedStateKey");

// Flattens an image document: its drawing with every annotation becomes its
// one picture, on a canvas of the colour it had, the annotations go, the
// document is saved at once and its undo history is cleared, so that the
// step cannot be undone. When the save fails the document is put back as it
// was (its annotations, its history), and the save's error is answered.
// Main thread; the document is loaded.
class KLFlattenRequest
{
public:
    platform::Error flattenDocument(const std::shared_ptr<KLImageDocument> &document);
};
