/*
 * Draws paths, images, text, glyphs and gradients through QPainter, adding shadows, transparency
 * layers and a choice of y-up or y-down space. Targets form a stack: the device at the bottom,
 * each open layer above it, and drawing goes to the top one. Apart from clearRect() and some long
 * strokes, drawing calls pass device bounds and a paint callback to render(), which paints in
 * place or, with a shadow, through renderOffscreen(). The painter's save stack and the context's
 * saved states must move in step, so saves and layers have to nest. Without a target, drawing does
 * nothing.
 */
#include "platform/graphics/GraphicsContext.h"

#include "platform/graphics/BlurFilters.h"
#include "platform/graphics/DrawnArea.h"
#include "platform/graphics/Geometry.h"
#include "platform/graphics/TextLayout.h"

#include "ChunkedPathStroker.h"
#include "FilterSupport.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QLoggingCategory>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>

Q_LOGGING_CATEGORY(lcGraphicsContext, "pixmosa.platform.graphicscontext")

namespace platform {

namespace {

// The contexts made current on this thread, innermost last. The pointers are not owning; end()
// takes a context out so that none is left behind when it goes.
thread_local std::vector<GraphicsContext *> tCurrentContexts;

QPainter::CompositionMode compositionMode(BlendMode mode)
{
    // There is no default case, so a compiler can warn when a new blend mode is left out. A value
    // outside the enumeration falls through to plain source-over.
    switch (mode) {
    case BlendMode::Normal:
        return QPainter::CompositionMode_SourceOver;
    case BlendMode::Multiply:
        return QPainter::CompositionMode_Multiply;
    case BlendMode::Screen:
        return QPainter::CompositionMode_Screen;
    case BlendMode::Overlay:
        return QPainter::CompositionMode_Overlay;
    case BlendMode::Darken:
        return QPainter::CompositionMode_Darken;
    case BlendMode::Lighten:
        return QPainter::CompositionMode_Lighten;
    case BlendMode::ColorDodge:
        return QPainter::CompositionMode_ColorDodge;
    case BlendMode::ColorBurn:
        return QPainter::CompositionMode_ColorBurn;
    case BlendMode::SoftLight:
        return QPainter::CompositionMode_SoftLight;
    case BlendMode::HardLight:
        return QPainter::CompositionMode_HardLight;
    case BlendMode::Difference:
        return QPainter::CompositionMode_Difference;
    case BlendMode::Exclusion:
        return QPainter::CompositionMode_Exclusion;
    case BlendMode::Clear:
        return QPainter::CompositionMode_Clear;
    case BlendMode::Copy:
        return QPainter::CompositionMode_Source;
    case BlendMode::SourceIn:
        return QPainter::CompositionMode_SourceIn;
    case BlendMode::SourceOut:
        return QPainter::CompositionMode_SourceOut;
    case BlendMode::SourceAtop:
        return QPainter::CompositionMode_SourceAtop;
    case BlendMode::DestinationOver:
        return QPainter::CompositionMode_DestinationOver;
    case BlendMode::DestinationIn:
        return QPainter::CompositionMode_DestinationIn;
    case BlendMode::DestinationOut:
        return QPainter::CompositionMode_DestinationOut;
    case BlendMode::DestinationAtop:
        return QPainter::CompositionMode_DestinationAtop;
    case BlendMode::Xor:
        return QPainter::CompositionMode_Xor;
    case BlendMode::PlusLighter:
        return QPainter::CompositionMode_Plus;
    }
    return QPainter::CompositionMode_SourceOver;
}

// The size of a device in the units its painters draw in: points for widgets,
// pixels divided by the pixel ratio for images and pixmaps.
QSizeF logicalSize(const QPaintDevice *device)
{
    // An image reports its width and height in pixels: one 200 pixels wide with a pixel ratio of 2
    // is 100 units wide to its painter.
    const QSizeF size(device->width(), device->height());
    const int type = device->devType();
    if (type == QInternal::Image || type == QInternal::Pixmap)
        return size / device->devicePixelRatioF();
    return size;
}

// Point sizes count in user-space units whatever the device's resolution.
QFont fontForDevice(const QFont &font, const QPaintDevice *device)
{
    QFont adjusted(font);
    // Qt turns points into pixels by dpi / 72, and this factor cancels that. At 96 dpi a 12-point
    // font becomes 9 points, which Qt draws 9 * 96 / 72 = 12 units high. A font sized in pixels
    // reports no positive point size and stays as it is.
    if (font.pointSizeF() > 0.0 && device->logicalDpiY() > 0)
        adjusted.setPointSizeF(font.pointSizeF() * 72.0 / device->logicalDpiY());
    return adjusted;
}

// A new QImage has undefined contents, so it must be filled before anything is blended onto it.
// The format matters too: paintedTiles() reads the pixels as 32-bit words and takes zero for
// blank, which holds for premultiplied pixels because zero alpha forces zero colour.
QImage transparentImage(const QSize &size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// The shadow a shape casts: its coverage, blurred, in the shadow colour. The
// shadow has one colour, so only the coverage is blurred.
QImage shadowImage(const QImage &shape, const QColor &color, qreal sigma,
                   filters::BlurExtent extent = filters::BlurExtent::Grown, const filters::FilterOptions &options = {})
{
    // Sigma is in pixels of the shape. With the grown extent the coverage is larger than the
    // shape, and its offset says where its corner lies relative to the shape's; the cast image
    // keeps that offset for compositeOffscreen() to place it.
    const QImage coverage
        = filters::gaussianBlurAlpha(shape, sigma, { filters::BlurEdge::Transparent, extent }, options);
    if (coverage.isNull())
        return {};
    QImage cast(coverage.size(), QImage::Format_ARGB32_Premultiplied);
    if (cast.isNull())
        return {};
    cast.setOffset(coverage.offset());
    // The colour is premultiplied once, so each pixel below needs only scaling by its coverage
    // byte.
    const quint32 colour = qPremultiply(color.rgba());
    const int width = cast.width();
    for (int y = 0; y < cast.height(); ++y) {
        const uchar *alpha = coverage.constScanLine(y);
        auto *pixels = reinterpret_cast<quint32 *>(cast.scanLine(y));
        for (int x = 0; x < width; ++x)
            pixels[x] = filters::detail::scalePixel(colour, alpha[x]);
    }
    return cast;
}

// Shadows of long thin shapes (lines, arrows, outlines) are made tile by
// tile where the shape paints, rather than over their whole bounding box.
constexpr int kShadowTile = 32;
// Below this many pixels the whole box costs less than finding the tiles.
constexpr qsizetype kSmallestTiledShadow = 256 * 256;

// Whether the pixels are all blank; sums every pixel, which vectorises,
// since nearly all spans of a thin shape are blank.
bool isBlankSpan(const quint32 *pixels, int count)
{
    quint32 any = 0;
    for (int i = 0; i < count; ++i)
        any |= pixels[i];
    return any == 0;
}

// The bounds of the painted pixels of each tile of the shape that has any;
// nothing once more than `most` tiles are painted.
std::optional<QList<QRect>> paintedTiles(const QImage &shape, qsizetype most)
{
    const int width = shape.width();
    const int height = shape.height();
    // Rounded up so that a partial tile at the right edge counts: a width of 70 gives (70 + 31) /
    // 32 = 3 columns, the last one 6 pixels wide.
    const int columns = (width + kShadowTile - 1) / kShadowTile;
    // One rectangle for each column of the current row of tiles, reset before the next row. It
    // grows by uniting the painted span of each scan line, so it ends as the tight bounds within
    // that tile.
    std::vector<QRect> band(static_cast<size_t>(columns));
    QList<QRect> tiles;
    for (int top = 0; top < height; top += kShadowTile) {
        const int bottom = std::min(top + kShadowTile, height);
        std::fill(band.begin(), band.end(), QRect());
        for (int y = top; y < bottom; ++y) {
            const auto *row = reinterpret_cast<const quint32 *>(shape.constScanLine(y));
            for (int column = 0; column < columns; ++column) {
                const int left = column * kShadowTile;
                const int right = std::min(left + kShadowTile, width);
                if (isBlankSpan(row + left, right - left))
                    continue;
                // Neither search needs a bounds check: the span was found not to be blank, so a
                // painted pixel stops both.
                int first = left;
                while (row[first] == 0)
                    ++first;
                int last = right - 1;
                while (row[last] == 0)
                    --last;
                band[size_t(column)] |= QRect(first, y, last - first + 1, 1);
            }
        }
        for (const QRect &painted : band) {
            if (painted.isEmpty())
                continue;
            // Giving up here saves scanning the rest of a shape that is too full for tiles to pay;
            // the caller then blurs the whole box.
            if (tiles.size() == most)
                return std::nullopt;
            tiles.append(painted);
        }
    }
    return tiles;
}

// Draws the shadow of `shape` (whose pixel (0, 0) lands on `origin`) and
// then the shape, only where they paint: each run of shadow tiles is the
// blur of the shape around it, so the pixels are those of one blur of the
// whole shape. Needs the images to land on whole device pixels.
void drawSparseShadowedShape(QPainter &painter, const QImage &shape, const QPointF &origin,
                             const QPointF &shadowOrigin, qreal scale, const QColor &color, qreal sigma,
                             const QList<QRect> &painted)
{
    // The blur's reach in pixels, like the tile rectangles. The positions passed in are in device
    // units, hence the divisions by `scale` below.
    const int reach = filters::gaussianBlurReach(sigma);
    // The shadow's tiles, over the shape grown by the blur's reach.
    const QRect grown = QRect(QPoint(), shape.size()).adjusted(-reach, -reach, reach, reach);
    const int columns = (grown.width() + kShadowTile - 1) / kShadowTile;
    const int rows = (grown.height() + kShadowTile - 1) / kShadowTile;
    std::vector<bool> needed(size_t(columns) * rows, false);
    for (const QRect &tile : painted) {
        // The shadow of a painted tile spreads by the reach on every side, and tile numbers count
        // from the grown rectangle's corner. With a reach of 10, a full tile at (0, 0) covers 0 to
        // 51 there, so it marks columns and rows 0 and 1.
        const QRect spread = tile.adjusted(-reach, -reach, reach, reach).translated(-grown.topLeft());
        for (int row = spread.top() / kShadowTile; row <= spread.bottom() / kShadowTile; ++row)
            for (int column = spread.left() / kShadowTile; column <= spread.right() / kShadowTile; ++column)
                needed[size_t(row) * columns + column] = true;
    }
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns;) {
            if (!needed[size_t(row) * columns + column]) {
                ++column;
                continue;
            }
            const int first = column;
            // Neighbouring marked tiles join into one run, so the margin that each blur needs
            // around it is paid once for the run and not once for each tile.
            while (column < columns && needed[size_t(row) * columns + column])
                ++column;
            const QRect run = QRect(grown.left() + first * kShadowTile, grown.top() + row * kShadowTile,
                                    (column - first) * kShadowTile, kShadowTile)
                                  .intersected(grown);
            // A run is too small to share among threads.
            const QImage cast = shadowImage(shape.copy(run.adjusted(-reach, -reach, reach, reach)), color, sigma,
                                            filters::BlurExtent::Original, { 1 });
            painter.drawImage(QRectF(shadowOrigin + QPointF(run.topLeft()) / scale, QSizeF(run.size()) / scale),
                              cast, QRect(QPoint(reach, reach), run.size()));
        }
    }
    // The shape goes on after all of the shadow, or later runs would darken it. Its tiles do not
    // overlap, so no translucent pixel is blended twice.
    for (const QRect &tile : painted)
        painter.drawImage(QRectF(origin + QPointF(tile.topLeft()) / scale, QSizeF(tile.size()) / scale), shape, tile);
}

bool isWhole(qreal value)
{
    return value == std::round(value);
}

// Where offscreen drawing goes (device units) and how its shadow falls.
struct OffscreenPlacement
{
    // The part of the drawing to make pixels for, in whole device units of the target; empty when
    // nothing of it can show.
    QRect area;
    // The shadow's displacement in device units; zero without a shadow.
    QPointF offset;
    // The blur radius in device units. The sigma used for the blur is half of it, times the pixels
    // per unit.
    qreal blur = 0.0;
};

// Only the part of the drawing that shows, or whose shadow shows, is drawn.
OffscreenPlacement offscreenPlacement(const QRectF &deviceBounds, const QRectF &deviceRect,
                                      const QTransform &defaultToDevice, const QPainter &painter,
                                      const std::optional<Shadow> &shadow, bool flipped)
{
    OffscreenPlacement placement;
    if (shadow) {
        // The offset points up on screen in either orientation.
        const QPointF up(shadow->offset.width(), flipped ? -shadow->offset.height() : shadow->offset.height());
        // Subtracting the mapped origin leaves only the turn and scale of the mapping. An offset
        // of (3, 5) becomes (3, -5) on the device both ways: in y-up space the mapping flips it,
        // and in flipped space `up` already did.
        placement.offset = defaultToDevice.map(up) - defaultToDevice.map(QPointF());
        // The root of the determinant is the mean scale of the mapping: a space scaled by 2 both
        // ways has determinant 4 and doubles the blur. The user transform has no part in it, so
        // scaling a drawing leaves its shadow's size alone.
        placement.blur = std::max(shadow->blurRadius, 0.0) * std::sqrt(std::abs(defaultToDevice.determinant()));
    }
    QRectF shown = deviceRect;
    if (painter.hasClipping())
        shown = geom::intersection(shown, painter.worldTransform().mapRect(painter.clipBoundingRect()));
    // With sigma at half the blur, 1.5 times the blur is three sigmas; the extra unit covers
    // rounding.
    const qreal reach = 1.5 * placement.blur + 1.0;
    // A point's shadow lands at the point plus the offset, so what casts a shadow into the shown
    // area lies in that area moved back by the offset. Both areas are kept, because shape and
    // shadow can show independently.
    const QRectF needed = shown.united(shown.translated(-placement.offset)).adjusted(-reach, -reach, reach, reach);
    placement.area = geom::intersection(deviceBounds, needed).toAlignedRect();
    return placement;
}

// The device units compositeOffscreen() may change: the placement's area
// and its shadow, blurred out by the kernel's reach.
QRectF compositedArea(const OffscreenPlacement &placement, qreal scale)
{
    const QRectF area(placement.area);
    if (placement.blur <= 0.0 && placement.offset.isNull())
        return area;
    // The kernel works in pixels, so the blur is scaled up to find its reach and the reach scaled
    // back down. The extra unit leaves room for pixels that are only partly covered.
    const qreal reach = filters::gaussianBlurReach(placement.blur * scale / 2.0) / scale + 1.0;
    return geom::unionRect(area, area.translated(placement.offset).adjusted(-reach, -reach, reach, reach));
}

// Draws pixels made for the placement's area, `scale` pixels a device unit,
// after their shadow when there is one, with the painter's opacity.
void compositeOffscreen(QPainter &painter, const QImage &shape, const OffscreenPlacement &placement, qreal scale,
                        const std::optional<Shadow> &shadow)
{
    const QPointF origin(placement.area.topLeft());
    const QPointF offset = placement.offset;
    const QTransform saved = painter.worldTransform();
    // Positions below are device units, so the world transform is cleared for the drawing and put
    // back on both ways out. The clip stays in force, as QPainter holds it apart from the
    // transform.
    painter.setWorldTransform(QTransform());
    // Tiles are drawn piece by piece, so their shadow has to fall on whole pixels; a fractional
    // offset would resample each piece by itself and leave visible joins. Such shadows take the
    // single blur further down.
    if (shadow && shape.width() * qsizetype(shape.height()) >= kSmallestTiledShadow && isWhole(offset.x() * scale)
        && isWhole(offset.y() * scale)) {
        // Tiles pay when they leave out at least half of the box.
        const std::optional<QList<QRect>> painted
            = paintedTiles(shape, shape.width() * qsizetype(shape.height()) / (2 * kShadowTile * kShadowTile));
        if (painted) {
            drawSparseShadowedShape(painter, shape, origin, origin + offset, scale, shadow->color,
                                    placement.blur * scale / 2.0, *painted);
            painter.setWorldTransform(saved);
            return;
        }
    }
    if (shadow) {
        const QImage cast = shadowImage(shape, shadow->color, placement.blur * scale / 2.0);
        // The blurred image's offset is in pixels, so it is divided by the scale to place the
        // grown shadow in device units.
        painter.drawImage(QRectF(origin + offset + QPointF(cast.offset()) / scale, QSizeF(cast.size()) / scale),
                          cast);
    }
    painter.drawImage(QRectF(placement.area), shape);
    painter.setWorldTransform(saved);
}

} // namespace

// Where drawing goes: the context's device, or the pixels of an open
// transparency layer. Transform and clip live in the painter's own state.
struct GraphicsContext::Target
{
    // The painter to draw with: the one in `ownedPainter`, or one the caller lent, which end()
    // restores and does not end.
    QPainter *painter = nullptr;
    std::unique_ptr<QPainter> ownedPainter;
    // A layer's pixels. Members are destroyed in reverse order, so this image would go before its
    // painter; endTransparencyLayer() therefore has to end the painter first.
    QImage layerImage;
    QRect rectInParent; // a layer's place in its parent's device units
    // Set when the clip let nothing through. The layer still has a one-pixel image, so drawing
    // calls and nested saves work as usual, and the result is dropped.
    bool isEmptyLayer = false;
    // Maps the context's default space, before any user transform, to this target's device units.
    // transform() divides it out and shadows and patterns are measured in it.
    QTransform defaultToDevice;
    QRectF deviceRect; // the drawable area in device units
    // Pixels for each device unit: the device's pixel ratio at the root, and 1 in a layer, whose
    // units are its own pixels.
    qreal pixelsPerUnit = 1.0;
    // How many saved states existed when this target was opened. restoreGraphicsState() does not
    // go below it, so drawing inside a layer cannot undo the save that beginTransparencyLayer()
    // made.
    std::size_t savedStateDepth = 0;
    DrawnArea *drawnArea = nullptr; // of the device itself, never of a layer
};

namespace {

// Tells a device's drawn area, if it keeps one, what a drawing covers.
void noteDrawn(DrawnArea *drawnArea, const QRectF &covered, const QRectF &deviceRect)
{
    if (drawnArea)
        drawnArea->add(covered, deviceRect);
}

} // namespace

GraphicsContext::GraphicsContext() = default;

GraphicsContext::GraphicsContext(QPaintDevice *device, bool flipped, DrawnArea *drawnArea)
{
    begin(device, flipped);
    // When begin() fails there is no target, and the context stays invalid with nothing to attach
    // the area to.
    if (Target *t = target())
        t->drawnArea = drawnArea;
}

GraphicsContext::GraphicsContext(QPainter &painter, const QSizeF &size, bool flipped)
{
    if (!painter.isActive()) {
        qCWarning(lcGraphicsContext) << "the painter is not active";
        return;
    }
    // Matched by the restore in end(), which hands the painter back with the transform, clip and
    // hints it came with.
    painter.save();
    setUp(&painter, nullptr, size, flipped);
}

GraphicsContext::~GraphicsContext()
{
    end();
}

void GraphicsContext::begin(QPaintDevice *device, bool flipped)
{
    auto painter = std::make_unique<QPainter>();
    if (!device || !painter->begin(device)) {
        qCWarning(lcGraphicsContext) << "cannot paint on the device";
        return;
    }
    // Taken before the move, since the order in which the arguments of one call are evaluated is
    // not fixed and the owner could be empty by then.
    QPainter *raw = painter.get();
    setUp(raw, std::move(painter), logicalSize(device), flipped);
}

void GraphicsContext::setUp(QPainter *painter, std::unique_ptr<QPainter> owned,
                            const QSizeF &size, bool flipped)
{
    mFlipped = flipped;
    mSize = size;
    // The y-up case mirrors about the height, y' = height - y: in a space 100 high, y = 10 lands
    // 90 below the top.
    const QTransform orientation = flipped ? QTransform() : QTransform(1, 0, 0, -1, 0, size.height());
    auto root = std::make_unique<Target>();
    root->painter = painter;
    root->ownedPainter = std::move(owned);
    // What the painter already had comes after the flip, so a lent painter's own translation or
    // scale still places the whole drawing.
    root->defaultToDevice = orientation * painter->worldTransform();
    root->deviceRect = QRectF(QPointF(), logicalSize(painter->device()));
    root->pixelsPerUnit = painter->device()->devicePixelRatioF();
    painter->setWorldTransform(root->defaultToDevice);
    painter->setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing
                            | QPainter::SmoothPixmapTransform);
    mTargets.push_back(std::move(root));
}

void GraphicsContext::end()
{
    if (mTargets.empty())
        return;
    if (mTargets.size() > 1 || savedStateCount() > 0)
        qCWarning(lcGraphicsContext) << "ending with open transparency layers or saved states";
    // Layers end before the states are restored: restoreGraphicsState() refuses to go below an
    // open layer's depth, so the second loop would not finish while one was open. Ending them in
    // turn also composites what was drawn in them.
    while (mTargets.size() > 1)
        endTransparencyLayer();
    while (savedStateCount() > 0)
        restoreGraphicsState();
    Target &root = *mTargets.front();
    if (root.ownedPainter)
        root.ownedPainter->end();
    else
        root.painter->restore();
    mTargets.clear();
    // Takes out every entry for this context on the calling thread's stack. A second call to
    // end(), as from the destructor, stops at the test for no targets.
    std::erase(tCurrentContexts, this);
}

bool GraphicsContext::isValid() const
{
    return !mTargets.empty();
}

GraphicsContext::Target *GraphicsContext::target() const
{
    return mTargets.empty() ? nullptr : mTargets.back().get();
}

// --- Current context -------------------------------------------------------

GraphicsContext *GraphicsContext::current()
{
    return tCurrentContexts.empty() ? nullptr : tCurrentContexts.back();
}

void GraphicsContext::push(GraphicsContext *context)
{
    if (context)
        tCurrentContexts.push_back(context);
}

void GraphicsContext::pop()
{
    if (!tCurrentContexts.empty())
        tCurrentContexts.pop_back();
}

GraphicsContext::Scope::Scope(GraphicsContext &context)
{
    push(&context);
}

GraphicsContext::Scope::~Scope()
{
    pop();
}

// --- Graphics state --------------------------------------------------------

void GraphicsContext::saveGraphicsState()
{
    Target *t = target();
    if (!t)
        return;
    // Transform and clip are kept by the painter and the rest by the context's own state, so the
    // two saves belong together.
    t->painter->save();
    pushState();
}

void GraphicsContext::restoreGraphicsState()
{
    Target *t = target();
    if (!t)
        return;
    // The count includes saves made before the layer was opened, hence the comparison with the
    // target's depth and not with zero.
    if (savedStateCount() <= t->savedStateDepth) {
        qCWarning(lcGraphicsContext) << "restore without a matching save";
        return;
    }
    t->painter->restore();
    popState();
}

AffineTransform GraphicsContext::transform() const
{
    const Target *t = target();
    if (!t)
        return {};
    // The world transform is the user's transform followed by the default one, so multiplying by
    // the inverse leaves the user's part. Right after setUp() the result is the identity.
    return AffineTransform::fromQTransform(t->painter->worldTransform()
                                           * t->defaultToDevice.inverted());
}

void GraphicsContext::concat(const AffineTransform &transform)
{
    if (Target *t = target())
        t->painter->setWorldTransform(transform.toQTransform(), true);
}

void GraphicsContext::translate(qreal dx, qreal dy)
{
    concat(AffineTransform::translation(dx, dy));
}

void GraphicsContext::scale(qreal sx, qreal sy)
{
    concat(AffineTransform::scaling(sx, sy));
}

void GraphicsContext::clipToPath(const BezierPath &path)
{
    if (Target *t = target()) {
        // The antialias setting otherwise reaches the painter only when something is drawn, so it
        // is passed on here before the clip is set.
        t->painter->setRenderHint(QPainter::Antialiasing, state().antialias);
        t->painter->setClipPath(path.toPainterPath(), Qt::IntersectClip);
    }
}

void GraphicsContext::clipToRect(const QRectF &rect)
{
    if (Target *t = target())
        t->painter->setClipRect(geom::standardized(rect), Qt::IntersectClip);
}

void GraphicsContext::setClipPath(const BezierPath &path)
{
    if (Target *t = target()) {
        t->painter->setRenderHint(QPainter::Antialiasing, state().antialias);
        // Replaces the clip of the current target only. Inside a layer, the parent's clip is
        // untouched and still cuts the layer when it is composited.
        t->painter->setClipPath(path.toPainterPath(), Qt::ReplaceClip);
    }
}

void GraphicsContext::beginPath()
{
    mCurrentPath.removeAllPoints();
}

void GraphicsContext::addPath(const BezierPath &path)
{
    mCurrentPath.appendPath(path);
}

QRectF GraphicsContext::clipBoundingBox() const
{
    const Target *t = target();
    if (!t)
        return {};
    // Measured in user space. Under a rotation this is the box around the turned device area, so
    // it may be larger than what can be painted.
    const QRectF area = userSpaceDeviceArea().boundingRect();
    if (!t->painter->hasClipping())
        return area;
    return geom::intersection(area, t->painter->clipBoundingRect());
}

// --- Rendering -------------------------------------------------------------

void GraphicsContext::applyDrawingState(QPainter &painter) const
{
    painter.setOpacity(state().alpha);
    // Set before each drawing and not when the state changes, so a paint callback may leave hints
    // altered without affecting the next one.
    painter.setCompositionMode(compositionMode(state().blendMode));
    // The painter works its hints out again on every change, even to the
    // same values: they are set only when they differ.
    QPainter::RenderHints hints = painter.renderHints();
    hints.setFlag(QPainter::Antialiasing, state().antialias);
    hints.setFlag(QPainter::TextAntialiasing, state().antialias);
    hints.setFlag(QPainter::SmoothPixmapTransform, state().interpolation != InterpolationQuality::None);
    if (hints != painter.renderHints()) {
        painter.setRenderHints(~hints, false);
        painter.setRenderHints(hints, true);
    }
}

void GraphicsContext::render(const QRectF &deviceBounds, const QTransform &transform,
                             const std::function<void(QPainter &)> &paint)
{
    if (state().shadow) {
        // A shadow needs the finished shape's pixels, so the drawing goes offscreen at full
        // opacity; the state's alpha is applied when it is composited.
        renderOffscreen(deviceBounds, transform, paint, 1.0);
        return;
    }
    Target *t = target();
    if (!t)
        return;
    QPainter &painter = *t->painter;
    applyDrawingState(painter);
    const QTransform saved = painter.worldTransform();
    // `transform` is the full mapping to device units and may differ from the painter's own, as
    // for images and text that are turned upright. Only the world transform is put back; a
    // callback that changes the clip has to restore that itself.
    painter.setWorldTransform(transform);
    paint(painter);
    painter.setWorldTransform(saved);
    noteDrawn(t->drawnArea, deviceBounds, t->deviceRect);
}

// Drawing that QPainter cannot do in place — a shadow, or a shape drawn in
// overlapping parts — goes to pixels of its own first. With a shadow, the
// shape's coverage is tinted and blurred; the shadow and then the shape are
// composited with the state's alpha (times `opacity`), blend mode and clip.
void GraphicsContext::renderOffscreen(const QRectF &deviceBounds, const QTransform &transform,
                                      const std::function<void(QPainter &)> &paint,
                                      qreal opacity)
{
    Target *t = target();
    if (!t)
        return;
    QPainter &painter = *t->painter;
    // Done first because the steps below read the results: the hints are copied to the shape's
    // painter, and the blend mode is in force when the pixels are composited.
    applyDrawingState(painter);
    const OffscreenPlacement placement
        = offscreenPlacement(deviceBounds, t->deviceRect, t->defaultToDevice, painter, state().shadow, mFlipped);
    if (placement.area.isEmpty())
        return;
    const qreal scale = t->pixelsPerUnit;
    QImage shape = transparentImage((QSizeF(placement.area.size()) * scale).toSize());
    QPainter shapePainter(&shape);
    shapePainter.setRenderHints(painter.renderHints());
    // Goes to device units, then to the area's corner, then to pixels. With a scale of 2 and an
    // area at (10, 20), device point (12, 25) lands on pixel (4, 10).
    shapePainter.setWorldTransform(transform * QTransform::fromTranslate(-placement.area.x(), -placement.area.y())
                                   * QTransform::fromScale(scale, scale));
    paint(shapePainter);
    // Ended before the image is read, so that the painter has let go of the pixels.
    shapePainter.end();
    painter.setOpacity(state().alpha * opacity);
    compositeOffscreen(painter, shape, placement, scale, state().shadow);
    noteDrawn(t->drawnArea, compositedArea(placement, scale), t->deviceRect);
}

QPolygonF GraphicsContext::userSpaceDeviceArea() const
{
    const Target *t = target();
    if (!t)
        return {};
    bool invertible = false;
    const QTransform toUser = t->painter->worldTransform().inverted(&invertible);
    if (!invertible)
        return {};
    // A polygon and not a rectangle, because a rotated or sheared transform turns the device's
    // rectangle into a slanted one. A transform without an inverse gives an empty polygon, and
    // gradient calls then draw nothing.
    return toUser.map(QPolygonF(t->deviceRect));
}

// Needs a target, which its callers check. `transform` has to be the one the fill is then rendered
// with, as it is cancelled out here.
QBrush GraphicsContext::fillBrush(const QTransform &transform) const
{
    if (!state().fillsWithPattern)
        return QBrush(state().fillColor);
    // Pattern space is the default space, whatever the user transform.
    QBrush brush = state().fillPattern.brush(mFlipped);
    // QPainter applies the brush's transform and then the world transform. The inverse at the end
    // cancels the latter, leaving pattern to default space to device, so translating or scaling
    // the drawing does not move the pattern.
    brush.setTransform(brush.transform() * target()->defaultToDevice * transform.inverted());
    return brush;
}

// --- Drawing ---------------------------------------------------------------

void GraphicsContext::fillPath(const BezierPath &path)
{
    if (Target *t = target())
        fillPathWithBrush(path, fillBrush(t->painter->worldTransform()));
}

void GraphicsContext::fillPathWithBrush(const BezierPath &path, const QBrush &brush)
{
    Target *t = target();
    if (!t || path.isEmpty())
        return;
    const QPainterPath qtPath = path.toPainterPath();
    const QTransform transform = t->painter->worldTransform();
    // The bounds have to enclose everything the callback paints: an offscreen drawing is cut to
    // them, and the drawn area is told of nothing else.
    render(transform.mapRect(qtPath.boundingRect()), transform,
           [&](QPainter &painter) { painter.fillPath(qtPath, brush); });
}

void GraphicsContext::strokePath(const BezierPath &path)
{
    Target *t = target();
    if (!t || path.isEmpty())
        return;
    const QPainterPath qtPath = path.toPainterPath();
    QPen pen(state().strokeColor);
    path.applyStrokeStyle(pen);
    // Joins reach out by at most half the width times the miter limit.
    const qreal halfWidth = pen.widthF() / 2.0;
    // A width of 4 with a miter limit of 10 gives a margin of 2 * 10 = 20. The floor of 1.5 covers
    // the corners of square caps, about 1.41 half-widths away. The device unit added below leaves
    // room for antialiased edges and for hairlines, whose margin is 0.
    const qreal margin = halfWidth * std::max(path.miterLimit(), 1.5);
    const QTransform transform = t->painter->worldTransform();
    const QRectF bounds = transform.mapRect(qtPath.controlPointRect().adjusted(-margin, -margin,
                                                                               margin, margin))
                              .adjusted(-1, -1, 1, 1);
    if (!detail::ChunkedPathStroker::isLong(qtPath)) {
        render(bounds, transform, [&](QPainter &painter) { painter.strokePath(qtPath, pen); });
        return;
    }
    // Pieces overlap: they are drawn opaque, and a translucent stroke or one
    // that blends is drawn as a group.
    const qreal colorAlpha = state().strokeColor.alphaF();
    // The colour's own alpha is taken out of the pen and given to renderOffscreen() as an opacity.
    // Otherwise an overlap would show: alpha 0.5 painted twice gives 0.75.
    QColor opaque = state().strokeColor;
    opaque.setAlphaF(1.0f);
    pen.setColor(opaque);
    const auto paint = [&](QPainter &painter) {
        detail::ChunkedPathStroker::stroke(painter, qtPath, pen);
    };
    // Opaque pieces in normal mode hide their overlaps, so they can be painted in place unless a
    // shadow sends render() offscreen as well.
    if (colorAlpha < 1.0 || state().alpha < 1.0 || state().blendMode != BlendMode::Normal)
        renderOffscreen(bounds, transform, paint, colorAlpha);
    else
        render(bounds, transform, paint);
}

void GraphicsContext::fillRect(const QRectF &rect)
{
    Target *t = target();
    if (!t)
        return;
    const QRectF r = geom::standardized(rect);
    const QTransform transform = t->painter->worldTransform();
    const QBrush brush = fillBrush(transform);
    render(transform.mapRect(r), transform,
           [&](QPainter &painter) { painter.fillRect(r, brush); });
}

void GraphicsContext::strokeRect(const QRectF &rect)
{
    BezierPath path = BezierPath::withRect(geom::standardized(rect));
    // strokePath() takes the line style from the path and not from the state, so the state's
    // values are copied over.
    path.setLineWidth(state().lineWidth);
    path.setLineCapStyle(state().lineCap);
    path.setLineJoinStyle(state().lineJoin);
    path.setMiterLimit(state().miterLimit);
    path.setLineDash(state().lineDash);
    strokePath(path);
}

void GraphicsContext::clearRect(const QRectF &rect)
{
    Target *t = target();
    if (!t)
        return;
    QPainter &painter = *t->painter;
    // Goes round render(): the state's alpha, blend mode and shadow have no part in clearing,
    // while the clip does. The save keeps these settings out of later drawing.
    painter.save();
    painter.setOpacity(1.0);
    painter.setRenderHint(QPainter::Antialiasing, state().antialias);
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    // The colour is of no account, since the clear mode discards source and destination alike.
    painter.fillRect(geom::standardized(rect), Qt::black);
    painter.restore();
    noteDrawn(t->drawnArea, painter.worldTransform().mapRect(geom::standardized(rect)), t->deviceRect);
}

void GraphicsContext::drawImage(const QImage &image, const QRectF &rect)
{
    drawImage(image, rect, QRectF(QPointF(), QSizeF(image.size())));
}

void GraphicsContext::drawImage(const QImage &image, const QRectF &rect,
                                const QRectF &sourceRect)
{
    Target *t = target();
    if (!t || image.isNull())
        return;
    const QRectF r = geom::standardized(rect);
    const QRectF s = geom::standardized(sourceRect);
    // The source is measured from the image's bottom edge; QImage rows run
    // from the top.
    const QRectF source(s.x(), image.height() - geom::maxY(s), s.width(), s.height());
    QTransform transform = t->painter->worldTransform();
    if (!mFlipped) // upright in y-up space: the first row goes to the top of the rect
        transform = QTransform(1, 0, 0, -1, 0, 2 * geom::midY(r)) * transform;
    render(transform.mapRect(r), transform,
           [&](QPainter &painter) { painter.drawImage(r, image, source); });
}

// True when device units are pixels, which includes an open layer, whose image has a ratio of 1. A
// caller can then compute pixels itself from deviceTransform() and deviceBounds() and hand them to
// drawDevicePixels().
bool GraphicsContext::drawsIntoPixels() const
{
    const Target *t = target();
    return t && t->painter->device()->devType() == QInternal::Image
        && t->painter->device()->devicePixelRatioF() == 1.0;
}

QTransform GraphicsContext::deviceTransform() const
{
    const Target *t = target();
    return t ? t->painter->worldTransform() : QTransform();
}

QRect GraphicsContext::deviceBounds() const
{
    const Target *t = target();
    // Rounded outwards, so a fractional device size still has its last partial pixel included.
    return t ? t->deviceRect.toAlignedRect() : QRect();
}

// The user transform is not applied, but the state's alpha, blend mode, clip and shadow are, since
// the pixels go through render().
void GraphicsContext::drawDevicePixels(const QImage &pixels, const QPoint &deviceOrigin)
{
    if (pixels.isNull())
        return;
    // Placed by whole pixels, they need no smoothing, and without the hint Qt
    // takes its quick path for untransformed images.
    render(QRectF(deviceOrigin, pixels.size()), QTransform(), [&](QPainter &painter) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawImage(deviceOrigin, pixels);
    });
}

void GraphicsContext::drawText(const QString &text, const QPointF &origin, const QFont &font,
                               const QColor &color)
{
    Target *t = target();
    if (!t || text.isEmpty())
        return;
    // Glyphs are laid out with y growing downwards from the baseline.
    QTransform transform = mFlipped ? QTransform::fromTranslate(origin.x(), origin.y())
                                    : QTransform(1, 0, 0, -1, origin.x(), origin.y());
    transform *= t->painter->worldTransform();
    // Measured with the font as adjusted for the target, in the same baseline space the text is
    // drawn in; the margin below takes in edge pixels outside the measured box.
    const QRectF glyphs = QFontMetricsF(fontForDevice(font, t->painter->device()), t->painter->device())
                              .boundingRect(text);
    render(transform.mapRect(glyphs).adjusted(-2, -2, 2, 2), transform,
           [&](QPainter &painter) {
               // The font is worked out again for the painter at hand, which may draw on an
               // offscreen image with another resolution than the target.
               painter.setFont(fontForDevice(font, painter.device()));
               painter.setPen(color);
               painter.drawText(QPointF(), text);
           });
}

void GraphicsContext::drawGlyphs(const std::vector<GlyphPlacement> &glyphs, const QColor &color)
{
    Target *t = target();
    if (!t || glyphs.empty())
        return;
    // Glyphs of one font along one direction are drawn as one run, in the
    // run's own space: y down from the first glyph's baseline, turned by the
    // direction.
    struct Run
    {
        QGlyphRun glyphs;
        QTransform toUser;
    };
    std::vector<Run> runs;
    QRectF bounds;
    for (std::size_t first = 0; first < glyphs.size();) {
        const GlyphPlacement &start = glyphs[first];
        std::size_t end = first;
        // Only neighbours with the same font and exactly the same angle join, so the glyphs keep
        // their order; a font that comes back later starts a new run.
        while (end < glyphs.size() && glyphs[end].font == start.font && glyphs[end].angle == start.angle)
            ++end;
        QTransform toUser = mFlipped ? QTransform() : QTransform(1, 0, 0, -1, 0, 0);
        // Qt's products apply from left to right: the flip to y-down first, then the turn, then
        // the move to the first glyph's origin.
        toUser *= QTransform().rotateRadians(start.angle) * QTransform::fromTranslate(start.origin.x(), start.origin.y());
        const QTransform fromUser = QTransform().rotateRadians(-start.angle);
        QList<quint32> indexes;
        QList<QPointF> positions;
        for (std::size_t i = first; i < end; ++i) {
            // The offset from the first glyph, turned back into the run's direction. In y-up space
            // at angle 0, a start at (10, 50) and a glyph at (18, 52) give (8, 2), stored as (8,
            // -2); `toUser` flips it back and lands on (18, 52).
            const QPointF along = fromUser.map(glyphs[i].origin - start.origin);
            indexes.append(glyphs[i].glyph);
            positions.append(QPointF(along.x(), mFlipped ? along.y() : -along.y()));
        }
        Run run { QGlyphRun(), toUser };
        run.glyphs.setRawFont(start.font);
        run.glyphs.setGlyphIndexes(indexes);
        run.glyphs.setPositions(positions);
        bounds = geom::unionRect(bounds, toUser.mapRect(run.glyphs.boundingRect()).adjusted(-2, -2, 2, 2));
        runs.push_back(std::move(run));
        first = end;
    }
    render(t->painter->worldTransform().mapRect(bounds), t->painter->worldTransform(), [&](QPainter &painter) {
        // Read from the painter passed in and not from the target, since an offscreen painter has
        // its own shift and scale in front of the pixels.
        const QTransform user = painter.worldTransform();
        painter.setPen(color);
        for (const Run &run : runs) {
            painter.setWorldTransform(run.toUser * user);
            painter.drawGlyphRun(QPointF(), run.glyphs);
        }
        painter.setWorldTransform(user);
    });
}

void GraphicsContext::drawAttributedString(const AttributedString &text, const QRectF &rect)
{
    Target *t = target();
    if (!t || text.isEmpty() || rect.isEmpty())
        return;
    const std::unique_ptr<QTextDocument> document = TextLayout::textDocumentFittingWidth(text, rect.width());
    // The document is laid out from its top-left corner with y growing
    // downwards; its top is the rectangle's visual top.
    QTransform transform = mFlipped ? QTransform::fromTranslate(rect.x(), rect.y())
                                    : QTransform(1, 0, 0, -1, rect.x(), rect.y() + rect.height());
    transform *= t->painter->worldTransform();
    const QRectF area(0, 0, rect.width(), rect.height());
    render(transform.mapRect(area).adjusted(-2, -2, 2, 2), transform, [&](QPainter &painter) {
        painter.save();
        // Text too long for the rectangle is cut off here. The clip is set between a save and a
        // restore, because this may be the target's own painter, whose clip belongs to the caller.
        painter.setClipRect(area, Qt::IntersectClip);
        QAbstractTextDocumentLayout::PaintContext paint;
        paint.clip = area;
        // Used for text that names no colour of its own.
        paint.palette.setColor(QPalette::Text, Qt::black);
        document->documentLayout()->draw(&painter, paint);
        painter.restore();
    });
}

void GraphicsContext::drawLinearGradient(const Gradient &gradient, const QPointF &start,
                                         const QPointF &end, GradientDrawingOptions options)
{
    // The visible area in user space, where the gradient's points are given. It tells the extent
    // how far to run on past either end.
    const QPolygonF area = userSpaceDeviceArea();
    if (area.isEmpty())
        return;
    fillGradient(QBrush(gradient.linear(start, end)),
                 Gradient::linearExtent(start, end, options, area.boundingRect()));
}

void GraphicsContext::drawRadialGradient(const Gradient &gradient, const QPointF &startCenter,
                                         qreal startRadius, const QPointF &endCenter,
                                         qreal endRadius, GradientDrawingOptions options)
{
    const QPolygonF area = userSpaceDeviceArea();
    if (area.isEmpty())
        return;
    fillGradient(QBrush(gradient.radial(startCenter, startRadius, endCenter, endRadius)),
                 Gradient::radialExtent(startCenter, startRadius, endCenter, endRadius, options,
                                        area.boundingRect()));
}

void GraphicsContext::fillPathWithLinearGradient(const BezierPath &path, const Gradient &gradient,
                                                 const QPointF &start, const QPointF &end,
                                                 GradientDrawingOptions options,
                                                 const AffineTransform &gradientToUser)
{
    // There is a brush only when the gradient paints everywhere and its transform can be inverted.
    // The path is then filled in one step, with no change to the clip; any other case clips to the
    // path and draws the gradient's limited extent.
    if (const std::optional<QBrush> brush = gradient.linearBrush(start, end, options, gradientToUser)) {
        fillPathWithBrush(path, *brush);
        return;
    }
    drawGradientClippedToPath(path, gradientToUser, [&] { drawLinearGradient(gradient, start, end, options); });
}

void GraphicsContext::fillPathWithRadialGradient(const BezierPath &path, const Gradient &gradient,
                                                 const QPointF &startCenter, qreal startRadius,
                                                 const QPointF &endCenter, qreal endRadius,
                                                 GradientDrawingOptions options,
                                                 const AffineTransform &gradientToUser)
{
    if (const std::optional<QBrush> brush
        = gradient.radialBrush(startCenter, startRadius, endCenter, endRadius, options, gradientToUser)) {
        fillPathWithBrush(path, *brush);
        return;
    }
    drawGradientClippedToPath(path, gradientToUser, [&] {
        drawRadialGradient(gradient, startCenter, startRadius, endCenter, endRadius, options);
    });
}

void GraphicsContext::drawGradientClippedToPath(const BezierPath &path, const AffineTransform &gradientToUser,
                                                const std::function<void()> &drawGradient)
{
    saveGraphicsState();
    // The clip comes before the transform: the path is in user space, while the gradient's points
    // are in the space that `gradientToUser` maps from.
    clipToPath(path);
    concat(gradientToUser);
    drawGradient();
    restoreGraphicsState();
}

void GraphicsContext::fillGradient(const QBrush &brush, const std::optional<QPainterPath> &extent)
{
    Target *t = target();
    // An absent extent means no limit, so the whole target is filled. An empty one means that
    // nothing is painted, as for a linear gradient whose ends coincide.
    if (!t || (extent && extent->isEmpty()))
        return;
    QPainterPath area;
    if (extent)
        area = *extent;
    else
        area.addPolygon(userSpaceDeviceArea());
    const QTransform transform = t->painter->worldTransform();
    // The band of a one-sided gradient is made to run past the visible area, so its bounds are cut
    // to the device.
    render(geom::intersection(transform.mapRect(area.boundingRect()), t->deviceRect), transform,
           [&](QPainter &painter) { painter.fillPath(area, brush); });
}

// --- Transparency layers ---------------------------------------------------

void GraphicsContext::beginTransparencyLayer()
{
    Target *parent = target();
    if (!parent)
        return;
    // Paired with the restore in endTransparencyLayer(). It keeps the alpha, shadow and blend mode
    // that the finished layer is composited with.
    saveGraphicsState();
    QPainter &parentPainter = *parent->painter;
    // The layer covers only what the clip lets through.
    QRectF visible = parent->deviceRect;
    if (parentPainter.hasClipping())
        visible = geom::intersection(
            visible, parentPainter.worldTransform().mapRect(parentPainter.clipBoundingRect()));
    const QRect area = visible.toAlignedRect();

    auto layer = std::make_unique<Target>();
    layer->rectInParent = area;
    layer->isEmptyLayer = area.isEmpty();
    const qreal scale = parent->pixelsPerUnit;
    const QSize pixels = layer->isEmptyLayer ? QSize(1, 1)
                                             : (QSizeF(area.size()) * scale).toSize();
    layer->layerImage = transparentImage(pixels);
    layer->ownedPainter = std::make_unique<QPainter>(&layer->layerImage);
    layer->painter = layer->ownedPainter.get();
    // Parent device units to layer pixels. It is added to both transforms below, so user
    // coordinates mean the same inside the layer as outside it.
    const QTransform parentToLayer = QTransform::fromTranslate(-area.x(), -area.y()) * QTransform::fromScale(scale, scale);
    layer->defaultToDevice = parent->defaultToDevice * parentToLayer;
    layer->deviceRect = QRectF(QPointF(), QSizeF(pixels));
    layer->pixelsPerUnit = 1.0;
    // Taken after the save above, so that save counts as outside the layer.
    layer->savedStateDepth = savedStateCount();
    layer->painter->setRenderHints(parentPainter.renderHints());
    layer->painter->setWorldTransform(parentPainter.worldTransform() * parentToLayer);
    mTargets.push_back(std::move(layer));

    // Contents are drawn plainly into the layer. The saved values apply once to the group as a
    // whole; applying them here too would fade and shadow every item separately and then the group
    // again.
    setAlpha(1.0);
    clearShadow();
    setBlendMode(BlendMode::Normal);
}

void GraphicsContext::endTransparencyLayer()
{
    if (mTargets.size() < 2) {
        qCWarning(lcGraphicsContext) << "no transparency layer to end";
        return;
    }
    std::unique_ptr<Target> layer = std::move(mTargets.back());
    mTargets.pop_back();
    // Ended before the image is drawn or destroyed.
    layer->painter->end();
    // Saves left open inside the layer ended with its painter.
    keepSavedStates(layer->savedStateDepth);
    // The parent is the top target again, so this undoes the save made when the layer began and
    // brings back the group's alpha, shadow and blend mode. It comes before the test for an empty
    // layer, so that saves stay balanced there too.
    restoreGraphicsState();
    if (layer->isEmptyLayer)
        return;
    const QRectF area(layer->rectInParent);
    // A shadowed layer is composited from its own pixels when they cover
    // just what the shadow needs, as they do unless the clip grew since.
    Target *parent = target();
    if (state().shadow && parent) {
        QPainter &painter = *parent->painter;
        applyDrawingState(painter);
        // Worked out afresh from the parent's present clip and the restored shadow. When the area
        // is the layer's own, its pixels serve as the shape as they are, which saves render()
        // drawing them into a second image.
        const OffscreenPlacement placement = offscreenPlacement(area, parent->deviceRect, parent->defaultToDevice,
                                                                painter, state().shadow, mFlipped);
        if (placement.area == layer->rectInParent) {
            compositeOffscreen(painter, layer->layerImage, placement, parent->pixelsPerUnit, state().shadow);
            noteDrawn(parent->drawnArea, compositedArea(placement, parent->pixelsPerUnit), parent->deviceRect);
            return;
        }
    }
    // The area is in the parent's device units, hence the identity transform. With 2 pixels a
    // unit, an area 50 wide takes a layer image 100 wide, pixel for pixel.
    render(area, QTransform(),
           [&](QPainter &painter) { painter.drawImage(area, layer->layerImage); });
}

} // namespace platform
