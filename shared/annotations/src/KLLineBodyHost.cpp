/*
 * Passes the calls made on an annotation to the line body it holds in mBody, so the body's
 * geometry, lock and shadow stand for the whole object. Without a body, commands have no effect on
 * geometry and queries give neutral answers such as a zero rectangle, an empty path or 0. Tool id,
 * layers, undo manager, selection and zoom go to KLCommonStyles as well as to the body, so host
 * and body stay in step. Shadow setters change the body first and then notify under the host's own
 * keys.
 */
#include "shared/annotations/KLLineBodyHost.h"

#include "platform/graphics/Geometry.h"

namespace geom = platform::geom;

// --- Surfaces, undo, lock and selection ---------------------------------------------------------

void KLLineBodyHost::setSize(const QSizeF &size)
{
    // A side of exactly zero becomes 1, so 0 by 40 reaches the body as 1 by 40. Other values,
    // negative ones included, pass unchanged.
    if (mBody)
        mBody->setSize({ size.width() == 0.0 ? 1.0 : size.width(), size.height() == 0.0 ? 1.0 : size.height() });
}

void KLLineBodyHost::setToolId(const QString &toolId)
{
    // The host takes the id even with no body.
    KLCommonStyles::setToolId(toolId);
    if (mBody)
        mBody->setToolId(toolId);
}

void KLLineBodyHost::setLayer(std::shared_ptr<KLDrawingViewLayer> layer,
                              std::shared_ptr<KLDrawingViewLayer> selectionLayer)
{
    // The pointers are copied for this call and moved only in the next one. Moving them here would
    // leave the body with empty layers.
    KLCommonStyles::setLayer(layer, selectionLayer);
    if (mBody)
        mBody->setLayer(std::move(layer), std::move(selectionLayer));
}

void KLLineBodyHost::setCurrentUndoManager(const std::shared_ptr<KLUndoManager> &undoManager)
{
    // Host and body get the same manager, so changes registered by either one land in a single
    // undo history.
    KLCommonStyles::setCurrentUndoManager(undoManager);
    if (mBody)
        mBody->setCurrentUndoManager(undoManager);
}

// The lock is the body's own state: with no body the object counts as unlocked, and setLockState
// leaves nothing behind.
bool KLLineBodyHost::isLocked() const
{
    return mBody && mBody->isLocked();
}

void KLLineBodyHost::setLockState(bool locked)
{
    if (mBody)
        mBody->setLockState(locked);
}

void KLLineBodyHost::setSelectionState(bool selected)
{
    // Both sides are told, so the host's selection state matches the one the body draws with.
    KLCommonStyles::setSelectionState(selected);
    if (mBody)
        mBody->setSelectionState(selected);
}

void KLLineBodyHost::flipHorizontal()
{
    if (mBody)
        mBody->flipHorizontal();
}

void KLLineBodyHost::flipVertical()
{
    if (mBody)
        mBody->flipVertical();
}

// The host keeps no copy of the path. A path set before there is a body is dropped, so the body
// has to come first.
void KLLineBodyHost::setPath(const platform::BezierPath &path)
{
    if (mBody)
        mBody->setPath(path);
}

void KLLineBodyHost::initialLineCreation()
{
    if (mBody)
        mBody->initialLineCreation();
}

void KLLineBodyHost::continueLineCreation()
{
    if (mBody)
        mBody->continueLineCreation();
}

void KLLineBodyHost::setAsCanonicalPath(const platform::BezierPath &path)
{
    if (mBody)
        mBody->setAsCanonicalPath(path);
}

// Hands back the path the body returns, which callers should use in place of the one they passed
// in.
platform::BezierPath KLLineBodyHost::updatePath(const platform::BezierPath &path)
{
    return mBody ? mBody->updatePath(path) : platform::BezierPath();
}

// --- Geometry ----------------------------------------------------------------------------------

QRectF KLLineBodyHost::bounds() const
{
    // With no body the object covers no area, and a zero rectangle says so without a special case
    // for callers.
    return mBody ? mBody->bounds() : geom::zeroRect();
}

QRectF KLLineBodyHost::boundsWithoutSelection() const
{
    return mBody ? mBody->boundsWithoutSelection() : geom::zeroRect();
}

void KLLineBodyHost::moveToLocation(const QPointF &location)
{
    if (mBody)
        mBody->moveToLocation(location);
}

void KLLineBodyHost::moveBy(const QPointF &delta)
{
    if (mBody)
        mBody->moveBy(delta);
}

void KLLineBodyHost::rotateByAngle(qreal angle)
{
    if (mBody)
        mBody->rotateByAngle(angle);
}

void KLLineBodyHost::reshapePath()
{
    if (mBody)
        mBody->reshapePath();
}

QPointF KLLineBodyHost::location() const
{
    return mBody ? mBody->location() : QPointF();
}

QSizeF KLLineBodyHost::size() const
{
    // The zero size is given in full because a default QSizeF is invalid, with both sides at -1.
    return mBody ? mBody->size() : QSizeF(0, 0);
}

qreal KLLineBodyHost::angle() const
{
    return mBody ? mBody->angle() : 0.0;
}

platform::BezierPath KLLineBodyHost::bezierPath() const
{
    return mBody ? mBody->bezierPath() : platform::BezierPath();
}

platform::BezierPath KLLineBodyHost::transformedPath() const
{
    return mBody ? mBody->transformedPath() : platform::BezierPath();
}

platform::AffineTransform KLLineBodyHost::transform() const
{
    return mBody ? mBody->transform() : platform::AffineTransform();
}

void KLLineBodyHost::drawInRect(const QRectF &rect)
{
    if (mBody)
        mBody->drawInRect(rect);
}

void KLLineBodyHost::drawSelectedState()
{
    if (mBody)
        mBody->drawSelectedState();
}

// The body works out its own dirty area; the host adds nothing to it.
void KLLineBodyHost::updateDirtyRect()
{
    if (mBody)
        mBody->updateDirtyRect();
}

void KLLineBodyHost::drawKnob(qint64 partCode)
{
    if (mBody)
        mBody->drawKnob(partCode);
}

int KLLineBodyHost::knobTypeForPartCode(qint64 partCode) const
{
    return mBody ? mBody->knobTypeForPartCode(partCode) : 0;
}

QPointF KLLineBodyHost::knobPoint(qint64 partCode) const
{
    return mBody ? mBody->knobPoint(partCode) : QPointF();
}

QPointF KLLineBodyHost::canonicalCornerPoint(qint64 partCode) const
{
    return mBody ? mBody->canonicalCornerPoint(partCode) : QPointF();
}

qint64 KLLineBodyHost::knobAtPoint(const QPointF &point) const
{
    // Part code 0 is the answer when there is no body, here and in the other lookups that return a
    // code.
    return mBody ? mBody->knobAtPoint(point) : 0;
}

QRectF KLLineBodyHost::knobRect(qint64 partCode) const
{
    return mBody ? mBody->knobRect(partCode) : geom::zeroRect();
}

qint64 KLLineBodyHost::partcodeOppositeKnob(qint64 partCode) const
{
    return mBody ? mBody->partcodeOppositeKnob(partCode) : 0;
}

QPointF KLLineBodyHost::getResizeAnchorForPoint(const QPointF &point, qint64 *anchorPartCode) const
{
    if (mBody)
        return mBody->getResizeAnchorForPoint(point, anchorPartCode);
    // The out parameter may be null on this path. Otherwise it is set to 0, so the caller does not
    // read a value left over from before.
    if (anchorPartCode)
        *anchorPartCode = 0;
    return {};
}

bool KLLineBodyHost::resizeFromPoint(const QPointF &from, const QPointF &to, const QPointF &anchorPoint,
                                     qint64 anchorCode)
{
    // Without a body the test stops early and reports false, with nothing resized.
    return mBody && mBody->resizeFromPoint(from, to, anchorPoint, anchorCode);
}

void KLLineBodyHost::rotateWithKnob(qint64 partCode, const QPointF &point)
{
    if (mBody)
        mBody->rotateWithKnob(partCode, point);
}

void KLLineBodyHost::moveControlPointPartCode(qint64 partCode, const QPointF &from, const QPointF &to)
{
    if (mBody)
        mBody->moveControlPointPartCode(partCode, from, to);
}

qint64 KLLineBodyHost::getControlPointPartCodeAtPoint(const QPointF &point) const
{
    return mBody ? mBody->getControlPointPartCodeAtPoint(point) : 0;
}

// Falls back to the host's own zoom instead of a fixed value, unlike the other queries here.
qreal KLLineBodyHost::zoomFactor() const
{
    return mBody ? mBody->zoomFactor() : KLCommonStyles::zoomFactor();
}

void KLLineBodyHost::setZoomFactor(qreal zoomFactor)
{
    // Setting the host's zoom too gives zoomFactor() something to answer with while there is no
    // body.
    KLCommonStyles::setZoomFactor(zoomFactor);
    if (mBody)
        mBody->setZoomFactor(zoomFactor);
}

// --- Shadow: the body's; the object's observers hear of its changes ----------------------------

bool KLLineBodyHost::shadowCheck() const
{
    return mBody && mBody->shadowCheck();
}

void KLLineBodyHost::setShadowCheck(bool shadow)
{
    if (mBody)
        mBody->setShadowCheck(shadow);
    // Sent after the body has changed, so an observer that reads the value back gets the new one.
    // It is sent even when there is no body.
    didChangeValueForKey(QStringLiteral("shadowCheck"));
}

std::optional<platform::Color> KLLineBodyHost::shadowColor() const
{
    // An empty optional means no colour, which differs from a colour that is fully transparent.
    return mBody ? mBody->shadowColor() : std::nullopt;
}

void KLLineBodyHost::setShadowColor(const std::optional<platform::Color> &colour)
{
    if (mBody)
        mBody->setShadowColor(colour);
    // As with the other shadow setters, the key names the host's property, so observers need not
    // know about the body.
    didChangeValueForKey(QStringLiteral("shadowColor"));
}

qreal KLLineBodyHost::shadowOpacity() const
{
    return mBody ? mBody->shadowOpacity() : 0.0;
}

void KLLineBodyHost::setShadowOpacity(qreal opacity)
{
    if (mBody)
        mBody->setShadowOpacity(opacity);
    didChangeValueForKey(QStringLiteral("shadowOpacity"));
}

qreal KLLineBodyHost::shadowBlurRadius() const
{
    return mBody ? mBody->shadowBlurRadius() : 0.0;
}

void KLLineBodyHost::setShadowBlurRadius(qreal radius)
{
    if (mBody)
        mBody->setShadowBlurRadius(radius);
    didChangeValueForKey(QStringLiteral("shadowBlurRadius"));
}

qreal KLLineBodyHost::horizontalOffset() const
{
    return mBody ? mBody->horizontalOffset() : 0.0;
}

void KLLineBodyHost::setHorizontalOffset(qreal offset)
{
    if (mBody)
        mBody->setHorizontalOffset(offset);
    didChangeValueForKey(QStringLiteral("horizontalOffset"));
}

qreal KLLineBodyHost::verticalOffset() const
{
    return mBody ? mBody->verticalOffset() : 0.0;
}

void KLLineBodyHost::setVerticalOffset(qreal offset)
{
    if (mBody)
        mBody->setVerticalOffset(offset);
    // The two offsets are announced under separate keys; shadowOffset() sends no notification of
    // its own here.
    didChangeValueForKey(QStringLiteral("verticalOffset"));
}

QSizeF KLLineBodyHost::shadowOffset() const
{
    return mBody ? mBody->shadowOffset() : QSizeF(0, 0);
}
