#pragma once

#include <QtGlobal>

// The previous and next buttons of the edit strip: which of them can be
// used and which document they open, from the active document's position in
// the collection shown (−1 when there is none) and the number of documents.
class KLDocumentNavigation
{
public:
    KLDocumentNavigation() = delete;

    // Both buttons stay off while a search result or another collection
    // than the strip's own is shown.
    static bool isPreviousEnabled(bool showsInputCollection, qint64 activeIndex, qint64 count);
    static bool isNextEnabled(bool showsInputCollection, qint64 activeIndex, qint64 count);
    // The position to open; −1 when the collection is empty. Previous stops
    // at the first document, next goes round to it after the last.
    static qint64 previousIndex(qint64 activeIndex, qint64 count);
    static qint64 nextIndex(qint64 activeIndex, qint64 count);
};
