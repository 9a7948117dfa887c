#pragma once

#include "platform/graphics/AffineTransform.h"
#include "platform/graphics/BezierPath.h"
#include "platform/graphics/Gradient.h"
#include "platform/graphics/GraphicsState.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainterPath>
#include <QPointF>
#include <QPolygonF>
#include <QRawFont>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QTransform>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QPaintDevice;
class QPainter;

namespace platform {

class AttributedString;
class DrawnArea;

// One glyph of a font placed in user space: its origin on its baseline and
// the direction of that baseline (radians, counter-clockwise with y up).
struct GlyphPlacement
{
    QRawFont font;
    quint32 glyph = 0;
    QPointF origin;
    qreal angle = 0.0;
};

// An immediate-mode drawing destination: a bitmap, a widget being painted or
// any other paint device, with a graphics state that drawing operations read.
//
// Coordinates. The default space is in device-independent points. Unflipped
// (the default) it has its origin at the bottom-left and y growing upwards;
// flipped, its origin is at the top-left and y grows downwards. Images and
// text are drawn upright in both. The current transform maps user space into
// the default space and starts as the identity.
//
// Graphics state. saveGraphicsState() pushes the whole state — transform,
// clip, fill and stroke paint, line attributes, alpha, shadow, blend mode,
// antialiasing and interpolation — and restoreGraphicsState() pops it. All
// but the transform and the clip are set through the GraphicsState the
// context derives from.
//
// Current context. Each thread has a stack of current contexts: Scope (or
// push/pop) makes a context current and then restores the previous one.
//
// Threads. A context is used by one thread at a time.
class GraphicsContext : public GraphicsState
{
public:
    // Draws on `device` (an image, a widget inside its paint event, a pixmap,
    // a printer). The context paints until it is destroyed; an inactive
    // device gives an invalid context on which every drawing call does
    // nothing. With a `drawnArea`, every drawing on the device adds what it
    // may change to it (see DrawnArea).
    explicit GraphicsContext(QPaintDevice *device, bool flipped = false, DrawnArea *drawnArea = nullptr);
    // Draws through a painter that is already active, whose current
    // transform maps `size` points onto its device. The painter's own state
    // is restored when the context is destroyed.
    GraphicsContext(QPainter &painter, const QSizeF &size, bool flipped = false);
    virtual ~GraphicsContext();

    GraphicsContext(const GraphicsContext &) = delete;
    GraphicsContext &operator=(const GraphicsContext &) = delete;

    bool isValid() const;
    bool isFlipped() const { return mFlipped; }
    // The size of the destination in default-space points.
    QSizeF size() const { return mSize; }

    // --- Current context ----------------------------------------------------
    // The top of this thread's stack, or nullptr.
    static GraphicsContext *current();
    static void push(GraphicsContext *context);
    // Pops the top of this thread's stack; a pop of an empty stack is ignored.
    static void pop();

    // Makes a context current for its lifetime.
    class Scope
    {
    public:
        explicit Scope(GraphicsContext &context);
        ~Scope();
        Scope(const Scope &) = delete;
        Scope &operator=(const Scope &) = delete;
    };

    // --- Graphics state -----------------------------------------------------
    void saveGraphicsState();
    // A restore without a matching save (in the current transparency layer)
    // is ignored with a warning.
    void restoreGraphicsState();

    // The current transform, user space to default space.
    AffineTransform transform() const;
    // Applies `transform` to user space first, then the current transform.
    void concat(const AffineTransform &transform);
    void translate(qreal dx, qreal dy);
    void scale(qreal sx, qreal sy);

    // Intersects the clip with the inside of the path under its own winding
    // rule, or with a rectangle (user-space coordinates).
    void clipToPath(const BezierPath &path);
    void clipToRect(const QRectF &rect);
    // Replaces the clip by the inside of the path (under its winding rule);
    // the previous clip, whatever its shape, no longer applies.
    void setClipPath(const BezierPath &path);
    // A rectangle in user space holding the clip area; the whole destination
    // when nothing has been clipped.
    QRectF clipBoundingBox() const;

    // --- Current path -------------------------------------------------------
    // The path being built up for path operations that take no path
    // argument: the elements of the added paths in order, closes included.
    // It is no part of the graphics state (save and restore leave it alone),
    // is kept in the user-space coordinates it was added in, and has the
    // non-zero winding rule and the default line attributes. beginPath()
    // empties it.
    void beginPath();
    void addPath(const BezierPath &path);
    BezierPath currentPath() const { return mCurrentPath; }

    // --- Drawing ------------------------------------------------------------
    // Fills the inside of the path under its winding rule with the fill paint.
    void fillPath(const BezierPath &path);
    // Strokes the path with the stroke colour and the path's own line width,
    // caps, joins, miter limit and dash. A width of 0 draws the thinnest line
    // the device shows.
    void strokePath(const BezierPath &path);
    void fillRect(const QRectF &rect);
    void strokeRect(const QRectF &rect);
    // Makes the rectangle fully transparent, whatever the alpha, blend mode
    // and shadow.
    void clearRect(const QRectF &rect);

    // Draws the whole image, upright, scaled into `rect`.
    void drawImage(const QImage &image, const QRectF &rect);
    // Draws the part `sourceRect` of the image (in image pixels, measured from
    // its bottom-left corner with y growing upwards) into `rect`.
    void drawImage(const QImage &image, const QRectF &rect, const QRectF &sourceRect);

    // Draws one line of text, upright, with its baseline starting at
    // `origin`. The font's point size counts in user-space units, so a
    // 12-point font is 12 units high on every device.
    void drawText(const QString &text, const QPointF &origin, const QFont &font,
                  const QColor &color);
    // Draws glyphs in the colour, upright along their baselines, through the
    // fonts' glyph caches; the shadow, alpha, blend mode and clip act on all
    // of them as one drawing. Sizes count in user-space units, as drawText's.
    void drawGlyphs(const std::vector<GlyphPlacement> &glyphs, const QColor &color);

    // Draws styled text from the visual top of `rect` down, clipped to it:
    // laid out at the rectangle's width where its paragraphs wrap, and on one
    // line cut short with an ellipsis where they truncate (TextLayout).
    void drawAttributedString(const AttributedString &text, const QRectF &rect);

    // Fills the clip area with a gradient along the line from `start` to
    // `end`; beyond its ends it paints only where the options say.
    void drawLinearGradient(const Gradient &gradient, const QPointF &start, const QPointF &end,
                            GradientDrawingOptions options = {});
    // Fills the clip area with a gradient that blends the circles from
    // (startCenter, startRadius) to (endCenter, endRadius).
    void drawRadialGradient(const Gradient &gradient, const QPointF &startCenter,
                            qreal startRadius, const QPointF &endCenter, qreal endRadius,
                            GradientDrawingOptions options = {});

    // Fill the inside of the path with a gradient as clipping to the path and
    // drawing the gradient with these arguments would, the gradient's
    // coordinates mapped into user space by `gradientToUser`. Where the
    // gradient paints everywhere (Gradient::paintsEverywhere) the path is
    // filled with the Qt gradient in one step, which is far quicker than
    // painting the clip area.
    void fillPathWithLinearGradient(const BezierPath &path, const Gradient &gradient, const QPointF &start,
                                    const QPointF &end, GradientDrawingOptions options,
                                    const AffineTransform &gradientToUser = {});
    void fillPathWithRadialGradient(const BezierPath &path, const Gradient &gradient,
                                    const QPointF &startCenter, qreal startRadius, const QPointF &endCenter,
                                    qreal endRadius, GradientDrawingOptions options,
                                    const AffineTransform &gradientToUser = {});

    // --- Device pixels ------------------------------------------------------
    // Whether drawing ends as pixels in memory at one pixel per device unit
    // (an image, or a transparency layer of one), so that pixels drawn
    // beforehand and placed with drawDevicePixels() look like direct drawing.
    bool drawsIntoPixels() const;
    // The transform from user space to device units.
    QTransform deviceTransform() const;
    // The drawable area in device units.
    QRect deviceBounds() const;
    // Draws premultiplied pixels as they are, their top-left pixel at
    // `deviceOrigin` (device units), under the clip, alpha, blend mode and
    // shadow.
    void drawDevicePixels(const QImage &pixels, const QPoint &deviceOrigin);

    // --- Transparency layers ------------------------------------------------
    // Saves the graphics state and starts an offscreen group in which alpha,
    // shadow and blend mode start afresh (opaque, none, normal). End composites
    // the group as one image with the alpha, shadow, blend mode and clip that
    // were current at the begin, then restores the state.
    void beginTransparencyLayer();
    void endTransparencyLayer();

protected:
    // Shapes draw through render() with the painter's own calls for them.
    friend class Shape;

    // For subclasses that own their device: an invalid context until begin().
    GraphicsContext();
    void begin(QPaintDevice *device, bool flipped);
    // Ends painting (closing open layers and saves); later calls draw nothing.
    void end();

private:
    struct Target;

    Target *target() const;
    void setUp(QPainter *painter, std::unique_ptr<QPainter> owned, const QSizeF &size,
               bool flipped);
    void applyDrawingState(QPainter &painter) const;
    // Draws with `paint` under `transform` (user to device units) and the
    // state's alpha, blend mode, shadow and switches; `deviceBounds` holds
    // everything the drawing may cover.
    void render(const QRectF &deviceBounds, const QTransform &transform,
                const std::function<void(QPainter &)> &paint);
    void renderOffscreen(const QRectF &deviceBounds, const QTransform &transform,
                         const std::function<void(QPainter &)> &paint, qreal opacity);
    QBrush fillBrush(const QTransform &transform) const;
    void fillPathWithBrush(const BezierPath &path, const QBrush &brush);
    // Draws a gradient (in gradient space) into a clip of the path.
    void drawGradientClippedToPath(const BezierPath &path, const AffineTransform &gradientToUser,
                                   const std::function<void()> &drawGradient);
    void fillGradient(const QBrush &brush, const std::optional<QPainterPath> &extent);
    // The destination's area in user space.
    QPolygonF userSpaceDeviceArea() const;

    bool mFlipped = false;
    QSizeF mSize;
    BezierPath mCurrentPath;
    std::vector<std::unique_ptr<Target>> mTargets;
};

} // namespace platform
