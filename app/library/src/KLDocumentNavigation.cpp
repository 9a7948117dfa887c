/*
 * Works out, from the active row and the row count alone, whether a step back or forward is
 * allowed and which row it leads to.
 */
#include "app/library/KLDocumentNavigation.h"

bool KLDocumentNavigation::isPreviousEnabled(bool showsInputCollection, qint64 activeIndex, qint64 count)
{
    return showsInputCollection && activeIndex > 0 && count > 0;
}

bool KLDocumentNavigation::isNextEnabled(bool showsInputCollection, qint64 activeIndex, qint64 count)
{
    // With no active row (-1) and at least one row this is true, and nextIndex then gives row 0.
    return showsInputCollection && activeIndex < count - 1;
}

qint64 KLDocumentNavigation::previousIndex(qint64 activeIndex, qint64 count)
{
    if (count <= 0)
        return -1;
    return activeIndex > 0 && activeIndex < count ? activeIndex - 1 : 0;
}

qint64 KLDocumentNavigation::nextIndex(qint64 activeIndex, qint64 count)
{
    if (count <= 0)
        return -1;
    // Of 5 rows, index 1 leads to 2, while the last row, 4, and -1 lead to 0.
    return activeIndex >= 0 && activeIndex < count - 1 ? activeIndex + 1 : 0;
}
