#pragma once

#include <QRectF>
#include <QSizeF>
#include <QString>

#include <memory>

class KLMovieClip;

// The picture-in-picture geometry of a clip standing over the movie (the
// camera of a screen recording): three preset sizes and six preset positions
// on the project canvas, which preset a clip's final bounds match, and the
// application of a preset through the time manager. Rectangles are in canvas
// units, y growing upwards.
//
// A "wide" video has its longer side more than 1.5 times the shorter one.
// Detection compares texts ("%.4f" of fractions and aspects), so a rectangle
// the presets made is recognised although its sides were rounded.
class KLMovieClipServices
{
public:
    enum SizeMode { kSizeLarge = 0,
                    kSizeMedium = 1,
                    kSizeSmall = 2,
                    kSizeCustom = 3 };
    enum Position {
        kTopLeft = 1,
        kTopRight = 2,
        kTopCentre = 3,
        kBottomCentre = 4,
        kBottomLeft = 5,
        kBottomRight = 6,
        kNoPosition = 7
    };

    // r moved to the position, its size kept; any other code leaves r as it is.
    static QRectF positionRect(const QRectF &r, const QRectF &canvas, int position);
    // r at its origin sized to the mode for a video of the natural size;
    // the custom mode leaves r as it is.
    static QRectF scaleRect(const QRectF &r, const QRectF &canvas, int mode, const QSizeF &naturalSize);
    static QRectF scaleRect(const QRectF &r, const QRectF &canvas, int mode, const KLMovieClip &clip);
    // The size mode that bounds on a canvas of the size match.
    static int sizeModeOf(const QRectF &bounds, const QSizeF &canvasSize, const QSizeF &naturalSize);
    // The position of r, s being r scaled to its size mode and t the canvas.
    static int subclipPosition(const QRectF &r, const QRectF &s, const QRectF &t);
    // f moved inside b where it sticks out (the far edge wins when it sticks
    // out on both sides); its size kept.
    static QRectF adjustedFrame(const QRectF &f, const QRectF &b);

    // The size mode of the clip's final bounds on the crop's canvas (the
    // project's original canvas for the zero rectangle), and on the movie's
    // final canvas.
    static int subclipSize(const KLMovieClip &clip, const QRectF &cropRect);
    static int subclipSize(const KLMovieClip &clip);
    static int subClipPosition(const KLMovieClip &clip, const QRectF &cropRect);
    static int subClipPosition(const KLMovieClip &clip);
    // Scales, places and keeps the clip inside the project's canvas through
    // its time manager; nothing without one.
    static void updateSubClipPosition(const std::shared_ptr<KLMovieClip> &clip, int position, int mode);

    // The natural size of the clip's video; empty without one.
    static QSizeF naturalSize(const KLMovieClip &clip);
    static bool isWide(const QSizeF &size);
    // The text a fraction or aspect is compared by.
    static QString comparisonText(double value);
};
