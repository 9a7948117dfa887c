/*
 * Draws selection knobs and tests whether a point hits them, at a size that stays the same on
 * screen whatever the zoom. Sizes are kept in screen units and divided by zoomFactor when used on
 * the canvas. One shared observer records the editor's zoom and counts its changes; a knob
 * compares that count with the one it last saw to decide between the editor's zoom and its own. A
 * knob with a content image is drawn from it, and one without as a filled and stroked rectangle.
 */
#include "shared/annotations/KLKnob.h"

#include "shared/values/KLBundleImageLoader.h"

#include "platform/graphics/Geometry.h"
#include "platform/system/ScreenFacts.h"

#include <cmath>
#include <mutex>
#include <optional>

namespace geom = platform::geom;

namespace {

const platform::Color kWhite { 1.0, 1.0, 1.0, 1.0 };
const platform::Color kBlack { 0.0, 0.0, 0.0, 1.0 };

// The editor's zoom as the last "kZoomValuesDidChange" with a zoom told it,
// and how many such notifications came, for the knobs that follow it.
class EditorZoom
{
public:
    static EditorZoom &shared()
    {
        // Never destroyed, as the notification centre it observes.
        static EditorZoom *zoom = new EditorZoom;
        return *zoom;
    }

    quint64 changes() const
    {
        // The lock matters because zoom and count are written together; readers must not see one
        // without the other.
        const std::lock_guard lock(mMutex);
        return mChanges;
    }
    // The zoom, when it changed since `seen` changes.
    std::optional<qreal> zoomSince(quint64 seen) const
    {
        const std::lock_guard lock(mMutex);
        // Comparing counts and not zoom values means a notification that repeats the old zoom
        // still overrides a zoom set on the knob before it.
        return mChanges != seen ? std::optional<qreal>(mZoom) : std::nullopt;
    }

private:
    EditorZoom()
    {
        mObserver = platform::NotificationCenter::defaultCenter().addObserver(
            kZoomValuesDidChange, [this](const platform::Notification &notification) {
                const QVariant percent = notification.userInfo.value(kZoomFactorKey);
                if (!percent.isValid())
                    return;
                const std::lock_guard lock(mMutex);
                mZoom = double(percent.toFloat()) / 100.0;
                ++mChanges;
            });
    }

    mutable std::mutex mMutex;
    qreal mZoom = 1.0;
    quint64 mChanges = 0;
    platform::ObserverToken mObserver;
};

} // namespace

// Taking the current count makes a new knob ignore zoom changes from before it was made. If the
// count is 3 now, the editor's zoom applies once it reaches 4.
KLKnob::KLKnob(const QSizeF &size)
    : mKnobSize(size),
      mZoomChangesSeen(EditorZoom::shared().changes())
{
}

std::unique_ptr<KLKnob> KLKnob::knobWithImage(const QString &imageName, const QSizeF &size)
{
    auto knob = std::make_unique<KLKnob>(size);
    knob->setImage(imageNamed(imageName));
    return knob;
}

QImage KLKnob::imageNamed(const QString &imageName)
{
    return KLBundleImageLoader::imageNamed(imageName + QStringLiteral(".png"));
}

qreal KLKnob::zoomFactor() const
{
    if (mFollowsZoom)
        if (const std::optional<qreal> zoom = EditorZoom::shared().zoomSince(mZoomChangesSeen))
            return *zoom;
    return mZoomFactor;
}

// A zoom set here holds until the next notification with a zoom, because the count is brought up
// to date with it.
void KLKnob::setZoomFactor(qreal zoomFactor)
{
    mZoomFactor = zoomFactor;
    mZoomChangesSeen = EditorZoom::shared().changes();
}

void KLKnob::resetZoomFactor()
{
    // Freezes the zoom in effect now. It must be read before following is turned off, or the
    // editor's latest zoom would be lost.
    mZoomFactor = zoomFactor();
    mFollowsZoom = false;
}

void KLKnob::zoomDidChange(const platform::Notification &notification)
{
    const QVariant percent = notification.userInfo.value(kZoomFactorKey);
    if (percent.isValid())
        setZoomFactor(double(percent.toFloat()) / 100.0);
}

QSizeF KLKnob::knobSize() const
{
    // A knob of size 8 covers 4 canvas units at zoom 2, which is 8 again on screen.
    return mKnobSize / zoomFactor();
}

void KLKnob::setShadow()
{
    mShadow = platform::Shadow { QSizeF(1.5, -1.5), 0.0, QColor(Qt::black) };
}

QRectF KLKnob::controlKnobRectAtPoint(const QPointF &point, int) const
{
    const QSizeF s = knobSize();
    return { point.x() - s.width() / 2.0, point.y() - s.height() / 2.0, s.width(), s.height() };
}

std::optional<platform::BezierPath> KLKnob::knobPathAtPoint(const QPointF &point, int type, qreal angle) const
{
    if (type != 0)
        return std::nullopt;
    QRectF rect = controlKnobRectAtPoint(point, type);
    // A stroke lies half on either side of its path. Pulling the path in by half the width keeps
    // the drawn edge within the knob's size; an image has no stroke and keeps the full rectangle.
    if (mContentImage.isNull())
        rect = geom::inset(rect, mStrokeWidth / 2.0, mStrokeWidth / 2.0);
    platform::BezierPath path = platform::BezierPath::withRect(rect);
    if (angle != 0.0) {
        // Turns the rectangle about the knob's own point: the shift to the origin, written last,
        // takes effect first.
        platform::AffineTransform turn = platform::AffineTransform::translation(point.x(), point.y());
        turn.rotateByRadians(angle);
        turn.translate(-point.x(), -point.y());
        path.transformUsingAffineTransform(turn);
    }
    return path;
}

bool KLKnob::hitTestPoint(const QPointF &point, const QPointF &knobPoint, int type, qreal angle) const
{
    if (type != 0)
        return false;
    // The knob's outline is its rectangle turned about the knob point; the
    // point is turned back instead.
    QRectF rect = controlKnobRectAtPoint(knobPoint, type);
    // The same inset as in knobPathAtPoint, so that what is hit matches what is drawn.
    if (mContentImage.isNull())
        rect = geom::inset(rect, mStrokeWidth / 2.0, mStrokeWidth / 2.0);
    if (angle == 0.0)
        return geom::containsPoint(rect, point);
    // Many points are usually tested at one angle, so the sine and cosine are kept until the angle
    // changes.
    if (angle != mTestedAngle) {
        mTestedAngle = angle;
        mTestedCos = std::cos(angle);
        mTestedSin = std::sin(angle);
    }
    const QPointF d = point - knobPoint;
    // Turns the offset by the negative angle. At a quarter turn the cosine is 0 and the sine 1, so
    // the offset (0,5) becomes (5,0) and is tested against the upright rectangle.
    const QPointF turnedBack(d.x() * mTestedCos + d.y() * mTestedSin, -d.x() * mTestedSin + d.y() * mTestedCos);
    return geom::containsPoint(rect, knobPoint + turnedBack);
}

void KLKnob::drawKnobWithType(int type, const QPointF &point, qreal angle) const
{
    if (mContentImage.isNull()) {
        if (const std::optional<platform::BezierPath> path = knobPathAtPoint(point, type, angle))
            drawKnobPath(*path, type);
        return;
    }
    drawKnobWithType(type, point, angle, mContentImage);
}

void KLKnob::drawKnobWithType(int, const QPointF &point, qreal angle, const QImage &image) const
{
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    if (!context || image.isNull())
        return;
    context->saveGraphicsState();
    context->translate(point.x(), point.y());
    context->concat(platform::AffineTransform::rotation(angle));
    const qreal zoom = zoomFactor();
    // The context is shrunk by the zoom here, so the rectangle below uses mKnobSize; knobSize
    // would apply the zoom twice.
    context->scale(1.0 / zoom, 1.0 / zoom);
    const QSizeF s = mKnobSize;
    const bool doubled = mChangeDrawingForRetina && platform::ScreenFacts::isMainScreenRetina();
    // The doubled rectangle stays centred: a size of 8 runs from -8 to 8 instead of from -4 to 4.
    const QRectF rect = doubled ? QRectF(-s.width(), -s.height(), 2.0 * s.width(), 2.0 * s.height())
                                : QRectF(-s.width() / 2.0, -s.height() / 2.0, s.width(), s.height());
    context->setBlendMode(platform::BlendMode::Normal);
    context->setAlpha(1.0);
    context->drawImage(image, geom::integral(rect));
    context->restoreGraphicsState();
}

void KLKnob::drawControlKnobWithType(int type, const QPointF &point, qreal angle) const
{
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    const std::optional<platform::BezierPath> path = knobPathAtPoint(point, type, angle);
    if (!context || !path)
        return;
    // Edges of an unturned knob run along the pixel rows and look crisp without smoothing, while
    // turned edges would look jagged. Smoothing is switched on again after drawing, whatever it
    // was before.
    if (angle == 0.0)
        context->setShouldAntialias(false);
    drawKnobPath(*path, type);
    context->setShouldAntialias(true);
}

void KLKnob::drawKnobPath(const platform::BezierPath &path, int) const
{
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    if (!context)
        return;
    // The fill goes first so that it doesn't cover the inner half of the stroke. Either colour may
    // be unset, and its part is then left out.
    if (mFillColor) {
        context->setFillColor(mFillColor->toQColor());
        context->fillPath(path);
    }
    if (mStrokeColor) {
        platform::BezierPath outline = path;
        outline.setLineWidth(mStrokeWidth);
        context->setStrokeColor(mStrokeColor->toQColor());
        context->strokePath(outline);
    }
}

void KLKnob::setSelectionForPath(const platform::BezierPath &path) const
{
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    if (!context)
        return;
    context->setShouldAntialias(false);
    platform::BezierPath outline = path;
    outline.setLineWidth(2.0);
    context->setStrokeColor(kWhite.toQColor());
    context->strokePath(outline);
    // Black dashes of 7 with gaps of 7 go over the solid white line, so the outline alternates
    // between the two and shows on light and dark backgrounds. In the reverse order the white line
    // would hide the dashes.
    outline.setLineDash({ 7.0, 7.0 }, 0.0);
    context->setStrokeColor(kBlack.toQColor());
    context->strokePath(outline);
    context->setShouldAntialias(true);
}
