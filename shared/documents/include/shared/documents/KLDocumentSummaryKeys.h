#pragma once

#include <QString>

// The summary of a document bundle: the property list "Summary.plist" inside the
// bundle folder. kSummaryPlist is appended to the bundle path as it stands.
inline const QString kSummaryPlist = QStringLiteral("/Summary.plist");

// Keys of the summary; the library database's document info uses the same keys
// for the same facts.
inline const QString kDocName = QStringLiteral("DocumentName");                 // string
inline const QString kDocCreationDate = QStringLiteral("DocumentCreationDate"); // date
inline const QString kDocType = QStringLiteral("DocumentType");                 // integer, capture source
inline const QString kDocTags = QStringLiteral("DocumentTags");                 // array of strings
inline const QString kDocPublishType = QStringLiteral("DocumentPublishType");   // array of integers
inline const QString kDocUploadURL = QStringLiteral("DocUploadURL");            // site identifier -> address
inline const QString kDocDescription = QStringLiteral("DocumentDescription");   // string
inline const QString kDocCreator = QStringLiteral("DocumentCreator");           // string
inline const QString kDocURL = QStringLiteral("DocumentURL");                   // string
inline const QString kDocTitle = QStringLiteral("DocumentTitle");               // string
inline const QString kDocSize = QStringLiteral("DocumentSize");                 // size string "{width, height}"
inline const QString kDocMediaType = QStringLiteral("DocumentMediaType");       // integer, 0 image, 1 movie
inline const QString kDocDuration = QStringLiteral("DocumentDuration");         // integer, whole seconds
inline const QString kMovieName = QStringLiteral("MovieName");                  // string
inline const QString kDocFormat = QStringLiteral("DocumentFormat");             // string, the writer's extension

// The library key of a document, in info dictionaries and in the user info of
// kDocumentSharedByIsUpdatedNotification.
inline const QString kDocumentKey = QStringLiteral("DocumentKey");

// Posted by a summary record when a share was added to it; the record is the
// sender, the user info holds kDocumentKey.
inline const QString kDocumentSharedByIsUpdatedNotification = QStringLiteral("DocumentSharedByIsUpdatedNotification");
