#pragma once

#include <QString>

// The thumbnail of an image document folder drawn again from its
// description, for a folder copied from elsewhere whose thumbnail may show
// an older state of the document.
class KLBundleThumbnail
{
public:
    KLBundleThumbnail() = delete;

    // Reads the folder's summary and description, draws the document and
    // writes the picture as the folder's thumbnail. A description that
    // cannot be read whole (damaged, of a newer version, or no image
    // document) leaves the old thumbnail in place and answers false. Any
    // thread.
    static bool updateThumbnailAtPath(const QString &documentPath);
};
