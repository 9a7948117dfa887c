// A context made with a drawn area reports every pixel its drawing changes:
// each kind of drawing, turned, scaled, shadowed, in a transparency layer,
// near and past the device's edges, must change nothing outside the area.
#include "platform/graphics/DrawnArea.h"

#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/Shape.h"

#include <QFont>
#include <QImage>
#include <QList>

#include <gtest/gtest.h>

#include <functional>

using platform::AffineTransform;
using platform::BezierPath;
using platform::GraphicsContext;

namespace {

// The cases choose their coordinates for this size, and some run past its edges on purpose.
constexpr QSize kDeviceSize(160, 120);

struct DrawingCase
{
    const char *name;
    std::function<void(GraphicsContext &)> draw;
};

// Must be called before the drawing it is to affect. The shift and the blur change pixels well
// away from the shape itself, which the reported area has to include.
void castShadow(GraphicsContext &context)
{
    context.setShadow({ QSizeF(14, -11), 9.0, QColor(0, 0, 0, 200) });
}

// Moves the centre to the origin, turns, and moves it back, so the centre stays in place. Without
// the two translations the turn would be about the origin and could carry the shape off the
// device.
void turnAbout(GraphicsContext &context, QPointF centre, qreal radians)
{
    context.translate(centre.x(), centre.y());
    context.concat(AffineTransform::rotation(radians));
    context.translate(-centre.x(), -centre.y());
}

// Opaque diagonal stripes, green wherever x + y is a multiple of 3, give sharp colour changes for
// smooth scaling to blend.
QImage stripes()
{
    QImage image(24, 10, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, (x + y) % 3 ? qRgb(200, 30, 90) : qRgb(10, 220, 40));
    return image;
}

std::vector<DrawingCase> drawingCases()
{
    return {
        { "filled ellipse", [](GraphicsContext &c) { c.fillPath(BezierPath::withOvalInRect(QRectF(30.5, 20.25, 41, 17))); } },
        { "stroked rectangle, turned",
          [](GraphicsContext &c) {
              turnAbout(c, QPointF(80, 60), 0.6);
              c.setLineWidth(5);
              c.strokeRect(QRectF(60, 40, 50, 30));
          } },
        { "filled path with a far, blurred shadow",
          [](GraphicsContext &c) {
              // The shadow's shift of 14 by 11 exceeds the 6 × 4 rectangle, so even without blur
              // the shadow lies clear of the shape. An area taken from the path alone would miss
              // it.
              castShadow(c);
              c.fillPath(BezierPath::withRect(QRectF(50, 50, 6, 4)));
          } },
        { "hairline with a shadow, past the edge",
          [](GraphicsContext &c) {
              castShadow(c);
              BezierPath line;
              // The line starts 20 units outside the device, so part of what is drawn has no
              // pixels to change.
              line.moveTo(QPointF(-20, 5));
              line.lineTo(QPointF(150, 2));
              line.setLineWidth(0.5);
              c.strokePath(line);
          } },
        { "rectangle filled, scaled and turned",
          [](GraphicsContext &c) {
              // Scaling the axes unequally around a turn skews the rectangle into a parallelogram.
              c.scale(1.7, 0.6);
              turnAbout(c, QPointF(40, 100), -0.3);
              c.fillRect(QRectF(30, 90, 20, 25));
          } },
        { "image scaled smoothly",
          [](GraphicsContext &c) {
              c.setInterpolationQuality(platform::InterpolationQuality::High);
              // Fractional edges make the image end partway through pixels, and those partly
              // covered pixels count as changed too.
              c.drawImage(stripes(), QRectF(100.3, 10.6, 37.5, 21.2));
          } },
        { "text", [](GraphicsContext &c) { c.drawText(QStringLiteral("Wgjy"), QPointF(12, 70), QFont(QStringLiteral("Sans"), 22), Qt::blue); } },
        { "shadowed transparency layer",
          [](GraphicsContext &c) {
              // The shadow is set before the layer begins, so it belongs to the layer as a whole
              // rather than to the two shapes drawn in it.
              castShadow(c);
              c.clipToRect(QRectF(20, 20, 60, 50));
              c.beginTransparencyLayer();
              c.fillPath(BezierPath::withOvalInRect(QRectF(30, 30, 30, 20)));
              c.fillRect(QRectF(50, 25, 10, 10));
              c.endTransparencyLayer();
          } },
        { "shapes without a shadow",
          [](GraphicsContext &c) {
              // The shapes take their placement as an argument instead of through the context's
              // own transform. The ellipse's left edge, for example, moves from 110 to 115.
              const AffineTransform placed = AffineTransform::translation(5, 3);
              platform::Shape::ellipse(QRectF(110, 70, 30, 24)).fill(c, placed, QBrush(Qt::red), platform::WindingRule::NonZero);
              platform::Shape::line(QPointF(10, 100), QPointF(60, 112)).stroke(c, placed, Qt::green, { 3.0 });
          } },
        { "cleared rectangle", [](GraphicsContext &c) { c.clearRect(QRectF(140.5, 90.5, 30, 40)); } },
    };
}

} // namespace

// The check goes one way: a changed pixel outside the area fails, while an area larger than the
// change is accepted.
TEST(DrawnArea, HoldsEveryPixelTheDrawingChanged)
{
    for (const bool flipped : { false, true }) {
        for (const DrawingCase &drawing : drawingCases()) {
            QImage device(kDeviceSize, QImage::Format_ARGB32_Premultiplied);
            // Opaque mid grey lets lighter drawing, darker drawing and lost alpha all show up as
            // changes.
            device.fill(qRgba(90, 90, 90, 255));
            const QImage before = device.copy();
            // Declared outside the block below because the context holds a pointer to it, and
            // because it is read after the context has gone.
            platform::DrawnArea drawn;
            {
                // The block destroys the context before the area and the pixels are read, so
                // nothing is still drawing on the device by then.
                GraphicsContext context(&device, flipped, &drawn);
                drawing.draw(context);
            }
            const QRegion area = drawn.pixels();
            bool changed = false;
            QList<QPoint> outside;
            for (int y = 0; y < device.height(); ++y) {
                for (int x = 0; x < device.width(); ++x) {
                    // Changes are found by comparing colours, so a pixel painted in the colour it
                    // already had doesn't count.
                    if (device.pixel(x, y) == before.pixel(x, y))
                        continue;
                    changed = true;
                    if (!area.contains(QPoint(x, y)))
                        outside.append(QPoint(x, y));
                }
            }
            EXPECT_TRUE(outside.isEmpty()) << drawing.name << (flipped ? ", flipped" : "") << ": " << outside.size()
                                           << " pixels changed outside the area, the first at " << outside.value(0).x()
                                           << "," << outside.value(0).y();
            // Without this a case that drew nothing would pass, having no changed pixel to find
            // outside the area.
            EXPECT_TRUE(changed) << drawing.name << ": the case draws nothing";
            EXPECT_TRUE(QRegion(QRect(QPoint(), kDeviceSize)).contains(area.boundingRect())) << drawing.name;
        }
    }
}
