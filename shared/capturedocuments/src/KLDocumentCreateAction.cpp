/*
 * Creates image and movie documents, either blank, from a map of properties, or as a duplicate of
 * an existing document. Duplication is a round trip: documentCreationInfo flattens the source into
 * a map, the name and key are replaced, and createDocumentUsingInfo builds a new document from the
 * result. The two map methods therefore have to agree on keys and value formats. Missing entries
 * matter too, since several setters run only when their key is present.
 */
#include "shared/capturedocuments/KLDocumentCreateAction.h"

#include "shared/capturedocuments/KLDocumentBundleKeys.h"
#include "shared/capturedocuments/KLDocumentNames.h"
#include "shared/capturedocuments/KLImageDocument.h"
#include "shared/capturedocuments/KLMovieDocument.h"
#include "shared/capturedocuments/KLOrganizerDocuments.h"

#include "shared/appservices/KLAppInfo.h"
#include "shared/documents/KLDocumentSummaryKeys.h"
#include "shared/documents/KLInfoValue.h"

#include "platform/graphics/Geometry.h"

#include <cmath>

std::shared_ptr<KLDocument> KLDocumentCreateAction::documentOfType(qint32 mediaType)
{
    switch (mediaType) {
    case kImageMediaType:
        return std::make_shared<KLImageDocument>();
    case kMovieMediaType:
        return std::make_shared<KLMovieDocument>();
    default:
        return nullptr;
    }
}

std::shared_ptr<KLDocument> KLDocumentCreateAction::createDocumentOfType(qint32 mediaType)
{
    std::shared_ptr<KLDocument> document = documentOfType(mediaType);
    if (document)
        document->setDocumentSaveState(false);
    return document;
}

// Not each entry written here is read back by createDocumentUsingInfo. The creation date, creator,
// format and publish type describe the source, while a document built from the map gets the
// current time and the app's own name and extension.
QVariantMap KLDocumentCreateAction::documentCreationInfo(const KLDocument &document)
{
    const KLDocumentInfo &record = document.documentInfo();
    // The duration is stored as a whole number: 12.7 becomes 12. NaN and infinity become 0,
    // because converting them to an integer is undefined behaviour.
    QVariantMap info {
        { kDocName, document.documentName() },
        { kDocCreationDate, document.creationDate() },
        { kDocFormat, document.documentFormat() },
        { kDocType, qint64(document.documentType()) },
        { kDocSize, platform::geom::stringFromSize(document.documentSize()) },
        { kDocDuration, qint64(std::isfinite(document.documentDuration()) ? std::trunc(document.documentDuration()) : 0) },
        { kDocState, document.isDocumentInTrash() },
        { kDocIsAnnotated, document.isDocumentAnnotated() },
        { kDocMediaType, qint64(document.documentMediaType()) },
    };
    // Leaves empty text out of the map, so that the contains() checks in createDocumentUsingInfo
    // skip the setter and the new document keeps its initial value.
    const auto insertText = [&info](const QString &key, const QString &value) {
        if (!value.isEmpty())
            info.insert(key, value);
    };
    insertText(kDocumentKey, document.documentKey());
    insertText(kDocURL, document.documentURL());
    insertText(kDocDescription, document.documentDescription());
    insertText(kDocCreator, document.documentCreator());
    insertText(kDocTitle, document.documentTitle());
    // No tags and an empty list of tags are different here: the first writes no entry, the second
    // writes an empty list that is set on the new document.
    if (const std::optional<QStringList> tags = document.documentTags())
        info.insert(kDocTags, *tags);
    if (!record.documentSharedBy().isEmpty())
        info.insert(kDocPublishType, record.documentSharedBy());
    if (const auto *movie = dynamic_cast<const KLMovieDocument *>(&document)) {
        insertText(kMovieName, movie->movieName());
        insertText(kDocumentDurationString, movie->storedDurationString());
    }
    return info;
}

std::shared_ptr<KLDocument> KLDocumentCreateAction::createDocumentUsingInfo(const QVariantMap &info)
{
    // The media type picks the concrete class, so it has to be read before anything else. A type
    // that documentOfType doesn't know ends the creation with null.
    std::shared_ptr<KLDocument> document
        = createDocumentOfType(qint32(KLInfoValue::integerValue(info.value(kDocMediaType))));
    if (!document)
        return nullptr;
    const QString name = KLInfoValue::stringValue(info.value(kDocName));
    // A name that fails the check is dropped without an error: creation goes on and the document
    // keeps the name it was constructed with.
    if (KLDocumentNames::isSafeFileName(name))
        document->setDocumentName(name);
    document->setDocumentKey(KLInfoValue::stringValue(info.value(kDocumentKey)));
    document->setDocumentType(qint32(KLInfoValue::integerValue(info.value(kDocType))));
    // Set to now rather than taken from the map, so a duplicate is dated by its copying and not by
    // its source.
    document->setCreationDate(QDateTime::currentDateTimeUtc());
    document->setDocumentCreator(KLAppInfo::appName());
    document->setDocumentFormat(KLAppInfo::appExtension());
    document->setDocumentURL(KLInfoValue::stringValue(info.value(kDocURL)));
    document->setDocumentIsInTrash(KLInfoValue::integerValue(info.value(kDocState)) != 0);
    document->setDocumentIsAnnotated(KLInfoValue::integerValue(info.value(kDocIsAnnotated), 1) != 0);
    document->setDocumentMediaType(qint32(KLInfoValue::integerValue(info.value(kDocMediaType))));
    KLDocumentInfo &record = document->documentInfo();
    record.setDocumentDescription(KLInfoValue::stringValue(info.value(kDocDescription)));
    if (info.contains(kDocTags))
        record.setDocumentTags(KLInfoValue::stringListValue(info.value(kDocTags)));
    // documentCreationInfo writes no such entry, so a duplicate doesn't take over the upload
    // addresses of its source.
    if (info.contains(kDocUploadURL))
        record.setDocumentUploadURLs(KLInfoValue::stringMapValue(info.value(kDocUploadURL)));
    if (info.contains(kDocTitle))
        record.setDocumentTitle(KLInfoValue::stringValue(info.value(kDocTitle)));
    // Reads the text form that stringFromSize wrote; the two geometry helpers have to stay a
    // matching pair.
    if (info.contains(kDocSize))
        record.setDocumentSize(platform::geom::sizeFromString(KLInfoValue::stringValue(info.value(kDocSize))));
    record.setDocumentDuration(double(KLInfoValue::integerValue(info.value(kDocDuration))));
    // The movie entries are applied only if the media type above led to a movie document; for an
    // image document they are ignored.
    if (auto *movie = dynamic_cast<KLMovieDocument *>(document.get())) {
        if (info.contains(kMovieName))
            movie->setMovieName(KLInfoValue::stringValue(info.value(kMovieName)));
        if (info.contains(kDocumentDurationString))
            movie->setDurationString(KLInfoValue::stringValue(info.value(kDocumentDurationString)));
    }
    // Comes after the fields are filled in, so the organizer is handed a document that already has
    // its name and key. With no organizer the document is returned without this step.
    if (KLOrganizerDocuments *organizer = KLOrganizerDocuments::sharedOrganizer())
        organizer->setDocumentPath(document);
    return document;
}

std::shared_ptr<KLDocument> KLDocumentCreateAction::createDocumentUsingDocument(const KLDocument &source)
{
    QVariantMap info = documentCreationInfo(source);
    if (KLOrganizerDocuments *organizer = KLOrganizerDocuments::sharedOrganizer()) {
        // insert() replaces the source's entries. Without an organizer there is nothing to
        // generate new ones, and the source's name and key stay in the map.
        info.insert(kDocName, organizer->generateUniqueNameForDuplicateDocument(source.documentName()));
        info.insert(kDocumentKey, organizer->generateDocumentKey());
    }
    return createDocumentUsingInfo(info);
}
