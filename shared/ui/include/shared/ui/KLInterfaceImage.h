#pragma once

#include "platform/graphics/GraphicsContext.h"

#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <memory>

// A picture of the interface's artwork, known by name: "LeftArrow" is the file
// "LeftArrow.svg" among the program's bundle resources. Its size in points is
// the artwork's view box; it is drawn from pixels made for the scale of the
// destination, so it stays sharp on every screen.
//
// Images are read once per name and kept for the life of the process; a name
// without artwork gives a null image (logged) that draws nothing. A value:
// copies share the artwork. Main thread only.
class KLInterfaceImage
{
public:
    KLInterfaceImage();
    ~KLInterfaceImage();
    KLInterfaceImage(const KLInterfaceImage &);
    KLInterfaceImage &operator=(const KLInterfaceImage &);

    static KLInterfaceImage named(const QString &name);

    bool isNull() const { return !mArtwork; }
    QString name() const;
    QSizeF size() const;

    // Draws into the current graphics context, stretched into rect, with the
    // blend mode and opacity given; the graphics state is left as it was.
    void drawInRect(const QRectF &rect, platform::BlendMode mode = platform::BlendMode::Normal,
                    qreal alpha = 1.0) const;
    // Draws the part `fromRect` of the image (points, from its bottom-left
    // corner, y up) into rect.
    void drawInRect(const QRectF &rect, const QRectF &fromRect, platform::BlendMode mode, qreal alpha) const;

    // The image's pixels at `scale` pixels per point, carrying that scale as
    // their device pixel ratio; null for a null image.
    QImage imageAtScale(qreal scale) const;

private:
    class Artwork;
    explicit KLInterfaceImage(std::shared_ptr<Artwork> artwork);

    std::shared_ptr<Artwork> mArtwork;
};
