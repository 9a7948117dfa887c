#pragma once

#include "platform/graphics/GraphicsContext.h"

#include <QImage>
#include <QMetaType>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <memory>

namespace platform {

// A picture of the interface (a button's image, an icon) with a size in
// points, drawn into any rectangle of the current graphics context. It is
// drawn from a representation: pixels (a QImage, whose device pixel ratio
// says how many pixels make a point) or a drawing that renders itself
// afresh at every scale, so that artwork stays sharp on screens of two
// pixels per point.
//
// A handle: copies are the same image, and two handles are equal when they
// are the same image. A null image draws nothing and has the zero size.
class Image
{
public:
    // What draws an image: its size in points and the drawing of the
    // whole picture into a rectangle of the current graphics context.
    class Representation
    {
    public:
        virtual ~Representation() = default;
        virtual QSizeF size() const = 0;
        virtual void drawInRect(GraphicsContext &context, const QRectF &rect) const = 0;
    };

    Image() = default;
    // The pixels; the image is width / devicePixelRatio points wide.
    explicit Image(const QImage &bitmap, const QString &name = {});
    Image(std::shared_ptr<const Representation> representation, const QString &name = {});

    bool isNull() const { return !mData; }
    QSizeF size() const;
    // The name it was loaded by; empty for an image made in code.
    QString name() const;

    // Draws the whole image, upright, scaled into rect of the current
    // graphics context, at the fraction of its opacity. Nothing happens
    // without a current context.
    void drawInRect(const QRectF &rect, qreal fraction = 1.0) const;
    // Draws the part fromRect of the image (points, from its bottom-left
    // corner, y up; an empty rect for the whole image) into rect, composited
    // as one picture with the blend mode at the fraction of its opacity.
    void drawInRect(const QRectF &rect, const QRectF &fromRect, BlendMode mode, qreal fraction = 1.0) const;
    // The image drawn into pixels, scale pixels per point, transparent
    // where it paints nothing; the device pixel ratio is scale.
    QImage bitmap(qreal scale = 1.0) const;
    // The opacity (0 … 1) of the image at a point of its own coordinates
    // (points, origin at its bottom-left corner, y up); 0 outside it.
    qreal alphaAtPoint(const QPointF &point) const;

    bool operator==(const Image &other) const { return mData == other.mData; }

private:
    struct Data;
    std::shared_ptr<const Data> mData;
};

} // namespace platform

Q_DECLARE_METATYPE(platform::Image)
