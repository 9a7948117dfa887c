#pragma once

#include "shared/interaction/KLAnnotationObject.h"
#include "shared/interaction/KLBaseEventHandler.h"

#include "platform/capture/GlobalInput.h"

#include <QRectF>
#include <QVariantMap>

#include <optional>

// What the constraint handler asks of its session: the boundary the shapes
// keep to ("AnnotationBoundaryConstraint", a rectangle in the session's
// points; none without the entry) and whether there is a shape to keep in
// it, chosen or being drawn.
class KLConstraintEventHandlerDatasource
{
public:
    virtual ~KLConstraintEventHandlerDatasource() = default;

    virtual QVariantMap annotationConstraints() const = 0;
    virtual KLAnnotationObjects annotations() const = 0;
    virtual KLAnnotationObject pendingObject() const = 0;
};

// Keeps a drag inside a boundary rectangle while a shape is drawn, resized or
// moved: a drag that leaves the boundary is held where its way from the
// mouse-down point crosses the boundary's edge (or, when it starts on the
// edge, at the nearest point inside), and the pointer is moved there through
// the desktop's global input. Where the desktop does not let a program move
// the pointer, the session still gets the held point, so the shape stops.
//
// A point is inside when it names a pixel of the boundary: x short of its
// right edge, y above its bottom edge (y grows upwards), so that the pointer
// never lands on the first pixel of a neighbouring display.
class KLConstraintEventHandler : public KLBaseEventHandler
{
public:
    inline static const QString kBoundaryConstraintKey = QStringLiteral("AnnotationBoundaryConstraint");
    inline static const QString kShouldHandleGlobalCursorKey = QStringLiteral("ShouldHandleGlobalCursor");

    // Where a drag from `from` to `to` is held in `boundary`: `to` when it
    // is inside; the last point inside on the way from `from` when `from`
    // is inside and that point lies past it; else `to` brought inside.
    static QPointF heldPoint(const QPointF &from, const QPointF &to, const QRectF &boundary);

    // Moves the pointer through input.
    explicit KLConstraintEventHandler(platform::GlobalInput &input) : mInput(input) {}

    // The base's, then the drag held (the pointer moved when it was outside).
    void mouseDragged(const platform::Event &event) override;
    void mouseUp(const platform::Event &event) override;
    // The event at the point it was held at: itself while nothing is held.
    platform::Event heldEvent(const platform::Event &event) const;

private:
    // The boundary while there is a shape to keep in it.
    std::optional<QRectF> boundary() const;
    void hold(const platform::Event &event);

    platform::GlobalInput &mInput;
    std::optional<QPointF> mHeldPoint;
};
