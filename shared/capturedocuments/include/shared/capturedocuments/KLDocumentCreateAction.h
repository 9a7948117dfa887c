#pragma once

#include <QString>
#include <QVariantMap>

#include <memory>

class KLDocument;

// Keys of the creation dictionary that describes a document to be made
// (documentCreationInfo) besides the summary keys.
inline const QString kDocState = QStringLiteral("DocumentState");                        // boolean, in the trash
inline const QString kDocIsAnnotated = QStringLiteral("DocumentIsAnnotated");            // boolean
inline const QString kDocumentDurationString = QStringLiteral("DocumentDurationString"); // string, movies

// Makes document objects: empty image (media type 0) or movie (1) documents
// for the engine and the file import, plain ones for the organizer's table,
// and the object of a duplicate. Nothing for any other media type.
class KLDocumentCreateAction
{
public:
    // A new document that starts unsaved.
    static std::shared_ptr<KLDocument> createDocumentOfType(qint32 mediaType);
    // A new document, its saved state as made.
    static std::shared_ptr<KLDocument> documentOfType(qint32 mediaType);
    static QVariantMap documentCreationInfo(const KLDocument &document);
    // A new document with the facts of the dictionary, placed in the library
    // folder by the organizer. A name that is no plain file name is not
    // taken: the organizer names the document.
    static std::shared_ptr<KLDocument> createDocumentUsingInfo(const QVariantMap &info);
    // The object of a duplicate of the document: a name for copies, a new
    // key, its place in the library folder; no files yet.
    static std::shared_ptr<KLDocument> createDocumentUsingDocument(const KLDocument &source);
};
