/*
 * Turns sizes and facts about the shown collection into the grid's geometry and into the decisions
 * about its create-new cell. Nothing is stored between calls: the caller passes the layout, the
 * sizes and the facts anew. The value made by zoomValueForFactor is what itemSize takes, and the
 * item count and the overlay test rest on the same position rule.
 */
#include "app/library/KLThumbnailLayout.h"

#include "shared/database/KLDatabaseKeys.h"
#include "shared/utilities/KLUtilities.h"
#include "shared/values/KLValue.h"

#include <algorithm>

double KLThumbnailLayout::zoomValueForFactor(double factor, KLBrowserLayout layout)
{
    return layout == KLBrowserLayout::Edit ? 1.0 : factor * 100.0;
}

QSizeF KLThumbnailLayout::itemSize(KLBrowserLayout layout, QSizeF viewSize, double zoomValue)
{
    if (layout == KLBrowserLayout::Edit) {
        const double height = KLValue::browserHeightConstraint() - KLValue::browserTopConstraint()
            - kTrayHeaderHeight - KLValue::sideBarBottomMargin() - 20;
        return { height - 20, height };
    }
    // The zoom works twice, on the box and again on the side, so at 50 a cell gains a quarter of
    // what it gains at 100. A view smaller than the subtracted margins counts as side 0, which
    // leaves the minimum size.
    const double z = zoomValue / 100.0;
    const double width = (viewSize.width() - 90) * z;
    const double height = (viewSize.height() - kTrayHeaderHeight - KLValue::sideBarBottomMargin() - 90) * z;
    const QSizeF fitted = aspectFitSize(QSizeF(10, 10), QSizeF(width, height));
    const double side = std::max(0.0, std::min(fitted.width(), fitted.height())) * z;
    return { kMinimumItemSize.width() + side, kMinimumItemSize.height() + side };
}

QMarginsF KLThumbnailLayout::sectionInsets(KLBrowserLayout layout, double itemWidth, double collectionViewWidth)
{
    if (layout == KLBrowserLayout::Edit)
        return { 10, 4, 10, 4 };
    const QMarginsF own(kSectionInset, kSectionInset, kSectionInset, kSectionInset);
    const double available = collectionViewWidth - 20;
    const auto columns = static_cast<qint64>(available / (itemWidth + kInterItemSpacing));
    if (columns < 1)
        return own;
    // With a width of 520, items of 90 and a spacing of 10, for example, 500 / 100 gives 5
    // columns, and the 10 left over is split into 6 insets of about 1.67.
    const double inset
        = (available - columns * itemWidth - kInterItemSpacing * (columns - 1)) / static_cast<double>(columns + 1);
    if (inset == 0)
        return own;
    return { inset, 10, inset, 10 };
}

bool KLThumbnailLayout::hasEmptyDocumentPosition(const EmptyCellFacts &facts)
{
    return facts.creationEnabled && facts.layout == KLBrowserLayout::Edit
        && (facts.collectionType == kUserCollectionType || facts.isDefaultImageCollection);
}

// Differs from hasEmptyDocumentPosition: the library type passes here whether or not it is the
// default image collection, and the video library is refused.
bool KLThumbnailLayout::showsEmptyDocumentCell(const EmptyCellFacts &facts)
{
    return facts.creationEnabled && facts.layout == KLBrowserLayout::Edit
        && (facts.collectionType == kUserCollectionType || facts.collectionType == kLibraryCollectionType)
        && !facts.isVideoLibraryCollection;
}

qsizetype KLThumbnailLayout::numberOfItems(const EmptyCellFacts &facts, qsizetype documents)
{
    return hasEmptyDocumentPosition(facts) ? documents + 1 : documents;
}

bool KLThumbnailLayout::shouldEnableOverlayView(const EmptyCellFacts &facts, qsizetype items, double itemWidth,
                                                double visibleWidth)
{
    return hasEmptyDocumentPosition(facts)
        && (itemWidth + kInterItemSpacing) * static_cast<double>(items) > visibleWidth;
}
