#pragma once

#include "platform/foundation/Error.h"

#include <QString>

#include <memory>

class KLDocument;

// The success information of a duplicate: the new document's key.
inline const QString kKLDuplicateDocumentKey = QStringLiteral("KLDuplicateDocumentKey");
// A document whose bundle is missing (101), or whose row the library
// refused (the database result code).
inline const QString kDocumentLibraryErrorDomain = QStringLiteral("PixmosaDocumentLibraryErrorDomain");
// Copying a bundle found the disk full.
inline const QString kQFDiskFullErrorDomain = QStringLiteral("QFDiskFullErrorDomain");
inline constexpr qint64 kQFDiskFullErrorCode = 7777;

// Duplicates one document of the library: saves it (when loaded), copies its
// bundle under a name for copies and a new key, writes the copy's summary
// and adds its library row. A copy whose row is refused is removed again.
// Errors: kDocumentLibraryErrorDomain with a database result code (101 when
// the bundle is missing), the disk-full error, or the copy's error.
class KLDuplicateDocumentRequest
{
public:
    explicit KLDuplicateDocumentRequest(QString inputDocumentKey) : mInputDocumentKey(std::move(inputDocumentKey)) {}

    QString inputDocumentKey() const { return mInputDocumentKey; }
    // On a worker thread (the organizer and the database are asked on the
    // main thread, which must not wait for it): the new document's key.
    platform::Result<QString> performRequest();
    // A copy of the document for export, saved first so that it holds the
    // latest edits; not in the library's database. Null without a bundle.
    std::shared_ptr<KLDocument> temporaryDuplicateDoucment();

private:
    // Copies the source's bundle into the duplicate's place.
    static platform::Error copyBundle(const KLDocument &source, const KLDocument &duplicate);
    std::shared_ptr<KLDocument> makeCopy(platform::Error *error);

    QString mInputDocumentKey;
};
