#pragma once

#include <QMarginsF>
#include <QSizeF>

// The main window's layouts the browser is placed in.
enum class KLBrowserLayout : int { Other = 0,
                                   Organizer = 1,
                                   Edit = 2 };

// How big the thumbnails of the browser are, how they are spaced and whether
// the trailing create-new cell stands after the documents. Pure arithmetic:
// the views feed in their sizes and the collection's facts.
class KLThumbnailLayout
{
public:
    // The flow layout's own item size, section inset and spacings.
    static constexpr QSizeF kMinimumItemSize { 50, 70 };
    static constexpr double kSectionInset = 10;
    static constexpr double kInterItemSpacing = 10;
    static constexpr double kLineSpacing = 10;
    // The collection tray header above the thumbnails.
    static constexpr double kTrayHeaderHeight = 35;

    // The zoom in percent from the slider's factor (0 to 1): 1 in the edit
    // layout, the factor × 100 in every other.
    static double zoomValueForFactor(double factor, KLBrowserLayout layout);
    // The zoom factor of a zoom button: 1 for tag 1, 0 for any other.
    static double zoomFactorForButtonTag(int tag) { return tag == 1 ? 1.0 : 0.0; }

    // The item size: in the edit strip fixed by the strip's height; in the
    // grid 50 + s by 70 + s, where the zoom applies twice to the smaller side
    // of the view less its margins.
    static QSizeF itemSize(KLBrowserLayout layout, QSizeF viewSize, double zoomValue);
    // The section insets (top, left, bottom, right as QMarginsF left, top,
    // right, bottom) that centre the grid's columns with equal gaps; the flow
    // layout's own inset when not one column fits.
    static QMarginsF sectionInsets(KLBrowserLayout layout, double itemWidth, double collectionViewWidth);

    // The facts the create-new cell depends on.
    struct EmptyCellFacts
    {
        bool creationEnabled = false;
        KLBrowserLayout layout = KLBrowserLayout::Organizer;
        qint64 collectionType = 0;
        bool isDefaultImageCollection = false;
        bool isVideoLibraryCollection = false;
    };
    // The count condition: the collection has a create-new position at all.
    static bool hasEmptyDocumentPosition(const EmptyCellFacts &facts);
    // The cell condition: the item at index N (the number of documents) is
    // the create-new cell.
    static bool showsEmptyDocumentCell(const EmptyCellFacts &facts);
    // The number of items: N, or N + 1 with the create-new position.
    static qsizetype numberOfItems(const EmptyCellFacts &facts, qsizetype documents);
    // The floating create-new button stands in for the cell while the strip
    // overflows.
    static bool shouldEnableOverlayView(const EmptyCellFacts &facts, qsizetype items, double itemWidth,
                                        double visibleWidth);
};
