/*
 * Finds the connected area of similar colour around a picked pixel, as a flood fill does, and
 * returns it as a grey mask with 255 inside. The fill works in horizontal runs kept on an explicit
 * stack, so a large area cannot exhaust the call stack. The filled rectangle grows with the runs
 * and is complete only after mask has run.
 */
#include "shared/annotations/KLPaintHelper.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

// For a height of 100, y = 30.4 rounds up to 31 and gives row 69. A tolerance of 0.5 becomes 127.
// The picture must be declared before the members that are initialised from it.
KLPaintHelper::KLPaintHelper(const QImage &picture, const QPointF &point, double tolerance)
    : mPicture(picture.convertToFormat(QImage::Format_ARGB32_Premultiplied)), mWidth(mPicture.width()), mHeight(mPicture.height())
      // The pixel row that holds the point, counted from the top: the row
      // whose upper edge is the point's y rounded up. A click the event base
      // rounded already (y up to the whole number) stays in its row.
      ,
      mPickedPoint(int(std::floor(point.x())), mHeight - int(std::ceil(point.y()))),
      mTolerance(int(std::floor(255.0 * std::clamp(tolerance, 0.0, 1.0)))),
      mMask(mWidth, mHeight, QImage::Format_Grayscale8),
      mVisited(std::size_t(mWidth) * std::size_t(mHeight), 0)
{
    mMask.fill(0);
    mMaskBits = mMask.bits();
    mPixels = mPicture.constBits();
    if (hasSeed())
        mPickedPixel = pixelAt(mPickedPoint.x(), mPickedPoint.y());
}

QRgb KLPaintHelper::pixelAt(int x, int y) const
{
    return reinterpret_cast<const QRgb *>(mPixels + y * mPicture.bytesPerLine())[x];
}

bool KLPaintHelper::hasSeed() const
{
    return mPickedPoint.x() >= 0 && mPickedPoint.x() < mWidth && mPickedPoint.y() >= 0 && mPickedPoint.y() < mHeight;
}

QColor KLPaintHelper::seedColor() const
{
    return QColor::fromRgba(qUnpremultiply(mPickedPixel));
}

// A seed outside the picture leaves the mask empty. A second call adds nothing, because the seed
// is already visited.
QImage KLPaintHelper::mask()
{
    searchLineAtPoint(mPickedPoint.x(), mPickedPoint.y());
    while (!mStack.empty()) {
        const Run run = mStack.back();
        mStack.pop_back();
        processSegment(run);
    }
    return mMask;
}

void KLPaintHelper::searchLineAtPoint(int x, int y)
{
    if (y < 0 || y >= mHeight || x < 0 || x >= mWidth || mVisited[std::size_t(y) * mWidth + x])
        return;
    if (!markPointIfItMatches(x, y))
        return;
    int left = x;
    while (left > 0 && markPointIfItMatches(left - 1, y))
        --left;
    int right = x;
    while (right + 1 < mWidth && markPointIfItMatches(right + 1, y))
        ++right;
    mStack.push_back({ left, right, y });
    mFilledRect |= QRect(left, y, right - left + 1, 1);
}

bool KLPaintHelper::markPointIfItMatches(int x, int y)
{
    const std::size_t index = std::size_t(y) * mWidth + x;
    if (mVisited[index])
        return false;
    // Set before the comparison, so a pixel that does not match is not tested again from another
    // run.
    mVisited[index] = 1;
    if (!pixelMatches(x, y))
        return false;
    // Mask rows may be padded, so they are stepped by bytesPerLine, while the visited table is
    // packed by width.
    mMaskBits[y * mMask.bytesPerLine() + x] = 255;
    return true;
}

bool KLPaintHelper::pixelMatches(int x, int y) const
{
    return pixelDifference(x, y) <= mTolerance;
}

// The largest difference of the four premultiplied channels counts, not their sum. It is measured
// from the seed, not the neighbour, so a gradual blend cannot carry the fill beyond the tolerance.
int KLPaintHelper::pixelDifference(int x, int y) const
{
    const QRgb pixel = pixelAt(x, y);
    return std::max({ std::abs(qAlpha(pixel) - qAlpha(mPickedPixel)), std::abs(qRed(pixel) - qRed(mPickedPixel)),
                      std::abs(qGreen(pixel) - qGreen(mPickedPixel)), std::abs(qBlue(pixel) - qBlue(mPickedPixel)) });
}

// Looks straight up and down only, so areas that touch just at a corner stay separate.
void KLPaintHelper::processSegment(const Run &run)
{
    for (int x = run.left; x <= run.right; ++x) {
        searchLineAtPoint(x, run.y - 1);
        searchLineAtPoint(x, run.y + 1);
    }
}
