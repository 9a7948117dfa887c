#pragma once

#include <QImage>
#include <QList>
#include <QString>

#include <memory>

class KLImageObject;

// The program's own pasteboard type for copied annotations. Its data stays
// in the process (platform::Pasteboard's own types).
inline const QString kCopiedAnnotationDrawObjectType = QStringLiteral("KelvanoCopiedAnnotationDrawObjectType");

// Copied image annotations on the general pasteboard: under the own type a
// binary property list holding an array, one dictionary per annotation
// ("ImageData" its picture as PNG, "Shape_Location" and "Shape_Size" as
// "{x, y}" texts, "kToolId", "ClipPaths" its clip paths in the stored path
// form), and beside it, for other programs, a flat picture on the system
// clipboard.
class KLAnnotationPasteboard
{
public:
    // Starts a new content holding the annotations under the own type.
    static void writeImageObjects(const QList<std::shared_ptr<KLImageObject>> &images);
    // The annotations under the own type; none when the pasteboard holds
    // none (another program copied since) or its data cannot be read.
    static QList<std::shared_ptr<KLImageObject>> readImageObjects();
    // Adds the picture to the current content, as PNG for the system
    // clipboard.
    static void copyImageToClipboard(const QImage &picture);
};
