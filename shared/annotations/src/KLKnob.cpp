#include "shared/annotations/KLKnob.h"

#include "shared/values/KLBundleImageLoader.h"

#include "platform/graphics/Geometry.h"
#include "platform/system/ScreenFacts.h"

#include <cmath>

namespace geom = platform::geom;

namespace {

const platform::Color kWhite { 1.0, 1.0, 1.0, 1.0 };
const platform::Color kBlack { 0.0, 0.0, 0.0, 1.0 };

} // namespace

KLKnob::KLKnob(const QSizeF &size)
    : mKnobSize(size)
{
    mZoomObserver = platform::NotificationCenter::defaultCenter().addObserver(
        kZoomValuesDidChange, [this](const platform::Notification &notification) { zoomDidChange(notification); });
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

void KLKnob::zoomDidChange(const platform::Notification &notification)
{
    const QVariant percent = notification.userInfo.value(kZoomFactorKey);
    if (percent.isValid())
        setZoomFactor(double(percent.toFloat()) / 100.0);
}

QSizeF KLKnob::knobSize() const
{
    return mKnobSize / mZoomFactor;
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
    if (mContentImage.isNull())
        rect = geom::inset(rect, mStrokeWidth / 2.0, mStrokeWidth / 2.0);
    platform::BezierPath path = platform::BezierPath::withRect(rect);
    if (angle != 0.0) {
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
    if (mContentImage.isNull())
        rect = geom::inset(rect, mStrokeWidth / 2.0, mStrokeWidth / 2.0);
    if (angle == 0.0)
        return geom::containsPoint(rect, point);
    if (angle != mTestedAngle) {
        mTestedAngle = angle;
        mTestedCos = std::cos(angle);
        mTestedSin = std::sin(angle);
    }
    const QPointF d = point - knobPoint;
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
    context->scale(1.0 / mZoomFactor, 1.0 / mZoomFactor);
    const QSizeF s = mKnobSize;
    const bool doubled = mChangeDrawingForRetina && platform::ScreenFacts::isMainScreenRetina();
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
    outline.setLineDash({ 7.0, 7.0 }, 0.0);
    context->setStrokeColor(kBlack.toQColor());
    context->strokePath(outline);
    context->setShouldAntialias(true);
}
