#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QRect>

#include <vector>

// The flood fill of the paint bucket: the area of pixels connected to a seed
// pixel through their four neighbours (not their corners) whose colour is
// close to the seed's. Close means that no sample (alpha, red, green, blue)
// differs from the seed's by more than the tolerance, a fraction of the
// sample range. Every pixel is compared once.
class KLPaintHelper
{
public:
    // `point` is the click in the picture's pixels, y up from its
    // bottom-left corner; the seed is the pixel it falls in. A point on a
    // pixel's upper edge (the event base rounds y up) is in that pixel.
    KLPaintHelper(const QImage &picture, const QPointF &point, double tolerance);

    // Whether the seed lies on the picture.
    bool hasSeed() const;
    // The seed's colour, unpremultiplied.
    QColor seedColor() const;
    // The area as a Format_Grayscale8 image of the picture's size, 255 inside
    // and 0 outside; all 0 when the seed lies off the picture.
    QImage mask();
    // The pixels of the area found by mask(), empty before or without one.
    QRect filledRect() const { return mFilledRect; }

private:
    struct Run
    {
        int left;
        int right;
        int y;
    };

    void searchLineAtPoint(int x, int y);
    bool markPointIfItMatches(int x, int y);
    bool pixelMatches(int x, int y) const;
    int pixelDifference(int x, int y) const;
    void processSegment(const Run &run);
    QRgb pixelAt(int x, int y) const;

    QImage mPicture;
    int mWidth;
    int mHeight;
    QPoint mPickedPoint;
    QRgb mPickedPixel = 0;
    int mTolerance;
    QImage mMask;
    const uchar *mPixels = nullptr;
    uchar *mMaskBits = nullptr;
    // One byte a pixel, row by row from the top: 1 once the pixel was compared.
    std::vector<uchar> mVisited;
    std::vector<Run> mStack;
    QRect mFilledRect;
};
