#pragma once

#include <QImage>
#include <QRectF>
#include <QtGlobal>

namespace platform {

// A part of a page to picture: the rows from top to bottom in page
// coordinates (CSS pixels, y downwards), the page's whole width. A bottom
// past the page's end stops at the end.
struct WebPageSpan
{
    qreal top = 0;
    qreal bottom = 0;

    static WebPageSpan wholePage() { return { 0, 1e12 }; }
};

// How large a page picture may grow: a long page ends at whichever comes
// first.
struct WebPageImageLimits
{
    qint64 maximumDeviceHeight = 32768;
    qint64 maximumBytes = 512LL * 1024 * 1024;
};

// A page picture: the image at the view's device pixel ratio (its
// devicePixelRatio() says which), and the part of the page it shows.
struct WebPageImage
{
    QImage image;
    // In page coordinates.
    QRectF pageRect;
    // The limits ended the picture before the span did.
    bool isCut = false;
};

} // namespace platform
