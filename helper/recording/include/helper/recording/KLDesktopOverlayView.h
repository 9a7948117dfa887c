#pragma once

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>
#include <QWidget>

class QPainter;
namespace platform {
struct DesktopBackground;
struct Display;
} // namespace platform

// What covers the desktop on one display while a screen is recorded, by the
// stored mode (KLDesktopHideSettings, read again at every drawing): the
// desktop's own picture, a chosen image on a fill colour, or a plain colour.
//
// A chosen image is placed by its scaling option: 0 not drawn, 1 stretched
// over the bounds, 2 centred at its own size, 3 fitted inside (the largest
// rectangle of its aspect ratio, centred), 4 filling (the smallest such
// rectangle that covers the bounds, centred and clipped), 5 tiled at its own
// size with one tile centred. Its own size is its size in points, divided
// by the display's scale factor when it is at least as wide or as high as
// the bounds. Main thread only.
class KLDesktopOverlayView : public QWidget
{
public:
    explicit KLDesktopOverlayView(QWidget *parent = nullptr);

    const QImage &desktopWinowImage() const { return mDesktopImage; }
    void setDesktopWinowImage(const QImage &image);
    const QString &imagePath() const { return mImagePath; }
    void setImagePath(const QString &path);
    int imagescalingOption() const { return mScalingOption; }
    void setImagescalingOption(int option);
    const QColor &fillColor() const { return mFillColor; }
    void setFillColor(const QColor &color);

    // Where an image of that size (points) is drawn in the bounds by the
    // option; for tiling, the one centred tile. Empty for option 0 and for
    // options outside 1 to 5.
    static QRectF imageRect(int option, const QSizeF &imageSize, const QRectF &bounds, qreal scaleFactor);
    // Draws the image placed by the option over the fill colour.
    static void drawImage(QPainter &painter, const QImage &image, int option, const QRectF &bounds, const QColor &fill,
                          qreal scaleFactor);
    // The desktop's background of a display as the cover shows it: a
    // picture of the display's size in points, the desktop's image placed by
    // the desktop's own scaling over its colour.
    static QImage composedBackground(const platform::DesktopBackground &background, const QSizeF &size, qreal scaleFactor);
    // The desktop's background of a display, asked of the desktop, at the
    // display's bounds in global coordinates (top-left origin, points).
    static QImage desktopPicture(const platform::Display &display, const QRectF &globalBounds);

protected:
    void paintEvent(QPaintEvent *event) override;
    // What the view draws in the bounds by the stored mode.
    void drawCover(QPainter &painter, const QRectF &bounds, qreal scaleFactor) const;
    const QImage &chosenImage() const { return mChosenImage; }

private:
    QImage mDesktopImage;
    QString mImagePath;
    QImage mChosenImage;
    int mScalingOption = 1;
    QColor mFillColor = Qt::black;
};
