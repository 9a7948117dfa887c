#pragma once

#include "platform/foundation/Error.h"

#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class KLDrawableObject;

// One image that did not give an image annotation; the user info holds its
// path under kKLDocumentImageAddFailurePathKey.
inline const QString kKLDocumentImageAddErrorDomain = QStringLiteral("KLDocumentImageAddErrorDomain");
inline constexpr qint64 kKLDocumentImageAddErrorCode = 7778;
inline const QString kKLDocumentImageAddFailurePathKey = QStringLiteral("KLDocumentImageAddFailurePathKey");

// Makes image annotations of dropped files (pictures, or capture documents
// of the library, drawn into PNG pictures) for one document, and hands them
// to the editor all together. Any file that yields nothing fails the whole
// drop: nothing is added.
class KLDocumentImageAddRequest
{
public:
    using Objects = QList<std::shared_ptr<KLDrawableObject>>;
    using AnnotationAdder = std::function<void(const Objects &)>;

    struct Outcome
    {
        Objects objects;
        // One error per file that failed.
        QList<platform::Error> errorList;
    };

    KLDocumentImageAddRequest(QString inputDocumentKey, QStringList images, QPointF locationInDocument,
                              AnnotationAdder annotationAddActionHandler);

    // On a worker thread: pictures are decoded there, annotations made and
    // added on the main thread. The files from the last to the first: the
    // last at the location, each further one 10 along and 10 down. `progress`
    // receives the share of the files handled (on the worker).
    Outcome performRequest(const std::function<void(double)> &progress);

private:
    QString pictureFileFor(const QString &path, const QString &temporaryFolder) const;

    QString mInputDocumentKey;
    QStringList mImages;
    QPointF mLocationInDocument;
    AnnotationAdder mAnnotationAddActionHandler;
};
