#pragma once

#include "shared/interaction/KLAnnotationObject.h"

#include <QImage>
#include <QString>
#include <QStringList>

// The cascade step of pastes and duplicates, in points.
inline constexpr int kAnnotationPasteOffset = 10;
inline constexpr int kAnnotationDuplicateOffset = 10;

// The copied annotations and the paste counter, for the whole process.
//
// The annotations are live objects, so they stay in this process: on the
// program's pasteboard (KLPasteboard) under
// "KelvanoCopiedAnnotationDrawObjectType", where they count as copied only
// while the pasteboard still holds that content (a later copy here or in
// another program replaces them). The counter is the cascade step of the
// next paste: a copy sets it to 1, a cut to 0, each paste adds one.
class KLDocumentPasteboardCache
{
public:
    static KLDocumentPasteboardCache &sharedCache();

    int cacheValue() const { return mCacheValue; }
    void setCacheValue(int value) { mCacheValue = value; }
    void reset() { mCacheValue = 0; }

    // A new pasteboard content: the annotations and, when not empty, their
    // picture for other programs (KLSystemClipboard: a file and PNG).
    void storeAnnotations(const KLAnnotationObjects &annotations, const QImage &picture = {});
    // Empty unless the pasteboard still holds what storeAnnotations() put there.
    KLAnnotationObjects copiedAnnotations() const;
    bool holdsAnnotations() const;
    // The image files the library copied ("KelvanoImageAnnotationType").
    QStringList imagePaths() const;

private:
    KLDocumentPasteboardCache() = default;

    int mCacheValue = 0;
};
