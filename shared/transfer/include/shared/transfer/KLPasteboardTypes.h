#pragma once

#include <QString>

// The program's own pasteboard types (KLPasteboard); their lists never leave
// the process.
//
// Records of copied library documents (each a map with "DocumentMediaType",
// "DocumentPath" and "kExportSourceDocument"): the library pastes them.
inline const QString kKelvanoDocumentType = QStringLiteral("KelvanoDocumentType");
// Paths of exported image files: the image editor pastes each as a picture.
inline const QString kKelvanoImageAnnotationType = QStringLiteral("KelvanoImageAnnotationType");
// Copied annotations of the image editor, and of the timeline.
inline const QString kKelvanoCopiedAnnotationDrawObjectType = QStringLiteral("KelvanoCopiedAnnotationDrawObjectType");
inline const QString kKelvanoCopiedMovieAnnotationDrawObjectType
    = QStringLiteral("KelvanoCopiedMovieAnnotationDrawObjectType");

// The entries of a copied document's record.
inline const QString kDocumentMediaTypeRecordKey = QStringLiteral("DocumentMediaType");
inline const QString kDocumentPathRecordKey = QStringLiteral("DocumentPath");

// Posted (object none) once a drag of documents out of the library has
// written its files where the drop wanted them; its user info holds, under
// the location key, the paths of the movie files written (an empty list when
// none). The video editor's timeline adds those files as clips.
inline const QString kPasteboardDidProvidePromisedDataNotification
    = QStringLiteral("NSPasteboardDidProvidePromisedDataNotification");
inline const QString kPasteboardDidProvidePromisedDataLocationKey
    = QStringLiteral("NSPasteboardDidProvidePromisedDataLocationKey");
