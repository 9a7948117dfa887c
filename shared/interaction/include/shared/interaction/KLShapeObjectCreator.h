#pragma once

#include "shared/interaction/KLBaseCreator.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/graphics/BezierPath.h"

class KLShapeObject;

// Posted by the shape panel with "mPolygonSides", the corners of the next
// regular polygon.
inline const QString kPolygonSideDidUpdateNotification = QStringLiteral("KLPolygonSideDidUpdateNotification");

// Draws closed shapes, of the type the shape panel's "kShapeTypeKey" holds at
// every mouse-down: 0 rectangle, 1 rounded rectangle, 2 oval, 4 diamond,
// 6 the capsule that keeps its round ends at every size, 8 regular polygon
// and 9 star by dragging out their box (Shift squares it, anchored at the
// mouse-down point); 5 a free outline by dragging along it; 3 a polygon by
// clicking its corners, closed by a click within 3 points of the first
// corner or by a double click, with a rubber segment to the pointer between
// clicks (Shift makes it level or upright). Type 7 and types outside 0 to 9
// make nothing. A plain click of a box shape (1 × 1), or a
// drag along one axis only, makes no annotation.
class KLShapeObjectCreator : public KLBaseCreator
{
public:
    // The panel's shape types.
    enum ShapeType : qint32 {
        kRectangle = 0,
        kRoundedRectangle = 1,
        kOval = 2,
        kClickPolygon = 3,
        kDiamond = 4,
        kFreeOutline = 5,
        kReshapable = 6,
        kRegularPolygon = 8,
        kStar = 9,
    };

    KLShapeObjectCreator();

    // A shape of the dictionary's type on the unit rectangle, with its basic
    // properties; none for an empty dictionary or a type it cannot make.
    KLAnnotationObject objectWithInfo(const QVariantMap &info) override;
    void setShapePath(const platform::BezierPath &path) { mShapePath = path; }
    const platform::BezierPath &shapePath() const { return mShapePath; }
    qint64 numberOfPolygonSides() const { return mNumberOfPolygonSides; }
    // Closes the outline of a click polygon (without its rubber segment).
    void terminatePolyShapeCreation();
    // Closes the polygon and adds it, whatever its size.
    void closePolygonShape();
    void clearPathPoints() { mShapePath.removeAllPoints(); }
    bool requiresPrecision() const { return false; }
    bool needsSpaceDrag() override;
    bool shouldShowGuidelines() const override;
    void createGuideline();

    void drawPendingObject() override;
    void drawPendingObjectWithTransformation(const platform::AffineTransform &transformation) override;
    void drawSelectedState() override;
    std::optional<QCursor> cursor() const override;
    QRectF activeCursorRectangle() const override;
    void cleanupCreation() override;

    void mouseDown(const platform::Event &event) override;
    void mouseDragged(const platform::Event &event) override;
    void mouseMoved(const platform::Event &event) override;
    void mouseUp(const platform::Event &event) override;
    void keyDown(const platform::Event &event) override;
    // Shift re-aims the rubber segment of a click polygon at once.
    void flagsChanged(const platform::Event &event) override;

protected:
    // The empty shape the outlines are built on.
    virtual std::shared_ptr<KLShapeObject> blankShape() const;
    // Whether a box shape dragged out to a size may be added.
    virtual bool canAddBoxShape() const { return true; }
    // A new shape of the type; null for the types that make none.
    virtual std::shared_ptr<KLShapeObject> shapeOfType(qint32 type) const;
    qint32 currentShape() const { return mCurrentShape; }

private:
    qint32 panelShapeType() const;
    bool pendingHasOutline() const;
    // A click of a polygon under way: closes it or adds a corner.
    void continuePolygon(const platform::Event &event);
    void startShape(const QVariantMap &properties, const std::optional<QVariantMap> &shadow);
    void finishShape();

    platform::BezierPath mShapePath;
    qint32 mCurrentShape = 0;
    qint64 mNumberOfPolygonSides = 3;
    platform::ObserverToken mPolygonSidesObserver;
};
