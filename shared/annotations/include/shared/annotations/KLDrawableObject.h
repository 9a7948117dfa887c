#pragma once

#include "shared/annotations/KLAnnotationCapabilities.h"
#include "shared/annotations/KLBindable.h"
#include "shared/annotations/KLDrawableGeometry.h"
#include "shared/annotations/KLDrawableKnobs.h"
#include "shared/annotations/KLDrawableXmlForm.h"
#include "shared/annotations/KLDrawingViewLayer.h"

#include <QCursor>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>

class KLUndoManager;

// The base of every annotation: shapes, lines, arrows, the canvas, pictures,
// text and the rest. It is made of its parts: what it allows
// (KLAnnotationCapabilities), where it lies (KLDrawableGeometry), its handles
// (KLDrawableKnobs) and its XML form (KLDrawableXmlForm); it adds its
// surfaces, its undo and what joins the parts: the shape in unit space
// (bezierPath()), the setters, hit testing, resizing and rotation by knob.
//
// Changes. The geometry and style setters register an action that calls the
// same setter with the old value on the object's undo manager (none while its
// registration is off) and invalidate the union of the old and new bounds()
// on the object's surface, and on its selection surface while it is selected.
//
// XML. serializeWithObject() writes the object below the element its
// document made for it; startParsing() hands the running parser to the
// object, which reads its "AnnotationProperty" element and hands it back.
//
// Objects live in std::shared_ptr (their renderers refer back to them
// weakly) and are used on the main thread; writing a document reads them
// elsewhere while nothing changes them.
class KLDrawableObject : public KLBindable,
                         public KLAnnotationCapabilities,
                         public KLDrawableGeometry,
                         public KLDrawableKnobs,
                         public KLDrawableXmlForm,
                         public std::enable_shared_from_this<KLDrawableObject>
{
public:
    // Results of hitTest().
    enum HitResult : qint64 {
        kHitNone = 0,
        kHitResizeKnob = 2,
        kHitControlPoint = 3,
        kHitBody = 4,
        kHitRotationKnob = 5,
        kHitCanvasBody = 8,
    };

    KLDrawableObject();
    ~KLDrawableObject() override;

    // The name documents write in "ClassName" and make the object by.
    virtual QString className() const;
    // The designated set-up after construction: stores both surfaces and
    // unlocks the object.
    virtual void initWithLayer(std::shared_ptr<KLDrawingViewLayer> layer,
                               std::shared_ptr<KLDrawingViewLayer> selectionLayer);
    virtual void setLayer(std::shared_ptr<KLDrawingViewLayer> layer,
                          std::shared_ptr<KLDrawingViewLayer> selectionLayer);
    std::shared_ptr<KLDrawingViewLayer> layer() const { return mLayer; }
    std::shared_ptr<KLDrawingViewLayer> selectionLayer() const { return mSelectionLayer; }
    virtual QString toolId() const { return mToolId; }
    virtual void setToolId(const QString &toolId);
    QVariantMap getInfo() const { return mInfoDictionary; }
    void setInfo(const QVariantMap &info) { mInfoDictionary = info; }

    // A new object of the same class on the same surfaces, with the basic
    // properties and the undo manager of this one; not selected, not locked.
    virtual std::shared_ptr<KLDrawableObject> copyWithZone() const;
    virtual void fillBasicProperties(QVariantMap &properties) const;
    // "Shape_Size", "Shape_Location", "Shape_RotationAngle" (single
    // precision), "kToolId" and "ZoomFactor" (single precision).
    virtual void fillDimensionProperties(QVariantMap &properties) const;
    // Applies the five keys back: angle, location, size, tool id, zoom.
    virtual void addBasicProperties(const QVariantMap &properties);

    // --- Geometry -------------------------------------------------------------
    // The area the object paints, knobs included; the null rect here.
    virtual QRectF bounds() const;
    virtual QRectF boundsWithoutSelection() const;
    // The shape in unit space; an empty path here.
    virtual platform::BezierPath bezierPath() const;
    virtual platform::BezierPath transformedPath() const;
    virtual void moveBy(const QPointF &delta);
    virtual void moveToLocation(const QPointF &location);
    // Sets the angle in degrees (it does not add).
    virtual void rotateByAngle(qreal angle);
    virtual void setSize(const QSizeF &size);
    // Sets the size without undo.
    void updateSize(const QSizeF &size);
    // Called after every size change; nothing here.
    virtual void reshapePath();
    // Takes a path read from a document; nothing here.
    void setPath(const platform::BezierPath &path) override;
    // Converts a path read from a document older than kDocumentVersion; the
    // path as it is here.
    platform::BezierPath updatePath(const platform::BezierPath &path) override;
    virtual void flipHorizontal();
    virtual void flipVertical();

    // --- Selection, lock and state ----------------------------------------------
    bool selectionState() const { return mIsSelected; }
    virtual void setSelectionState(bool selected);
    virtual bool isLocked() const { return mIsLocked; }
    virtual void setLockState(bool locked);
    // The undo manager the setters record on; held weakly, so the document
    // that owns it decides how long it lives.
    std::shared_ptr<KLUndoManager> currentUndoManager() const { return mUndoManager.lock(); }
    virtual void setCurrentUndoManager(const std::shared_ptr<KLUndoManager> &undoManager);
    QList<std::shared_ptr<KLDrawingViewLayer>> linkedLayers() const { return mLinkedLayers; }
    void setLinkedLayers(const QList<std::shared_ptr<KLDrawingViewLayer>> &layers) { mLinkedLayers = layers; }

    // --- Drawing ------------------------------------------------------------------
    // Draws the object into the current graphics context for a dirty
    // rectangle of its surface; nothing here.
    virtual void drawInRect(const QRectF &rect);
    virtual void drawInRect(const QRectF &rect, const platform::AffineTransform &transformation);
    virtual void drawSelectionRectangle();
    // The transformed path in grey, then dashed black at the phase, both at
    // widths and dashes that look the same at every zoom.
    void drawMarchingAntsWithPhaseValue(qreal phase);

    // --- Dirty rectangles ---------------------------------------------------------
    // The area is measured, and updateDirtyRect(rect) called, only when the
    // object has a surface to tell (an object being read has none).
    void updateDirtyRect() override;
    virtual void updateDirtyRect(const QRectF &rect);
    // Invalidates on the surface and, while selected, on the selection
    // surface, even when the two are the same.
    void updateRect(const QRectF &rect);
    void updateLinkedLayerDirtyRect(const QRectF &rect);

    // --- Kinds ------------------------------------------------------------------------
    // Called by the annotations container after it removed the object, with
    // the objects that remain; number objects reset their numbering here.
    virtual void resetProperties(const QList<std::shared_ptr<KLDrawableObject>> &remaining);
    void setTextData(const QString &text) override;

    // --- Knobs, hit testing, resizing and rotation ----------------------------------
    // The unit-space point of a handle on the box of bezierPath(); the
    // origin for any other code.
    virtual QPointF canonicalCornerPoint(qint64 partCode) const;
    // The canvas point of a handle (mapped by transform()), or of a rotation
    // knob.
    virtual QPointF knobPoint(qint64 partCode) const;
    // As knobPoint() through absTransform(), so mirroring does not move it.
    QPointF pointForKnob(qint64 partCode) const;
    virtual QRectF knobRect(qint64 partCode) const;
    QRectF getABSKnobRect(qint64 partCode) const;
    // The knob rectangles of the four corners, grown by 2 on every side.
    virtual QRectF knobBounds() const;

    // 0 miss, 2 resize handle, 4 body, 5 rotation.
    virtual qint64 hitTest(const QPointF &point) const;
    virtual qint64 knobAtPoint(const QPointF &point) const;
    // The control point under the point, for the control-point editor: the
    // knob there, here.
    virtual qint64 getControlPointPartCodeAtPoint(const QPointF &point) const { return knobAtPoint(point); }
    // Drags a control point from `from` to `to`; nothing here.
    virtual void moveControlPointPartCode(qint64 partCode, const QPointF &from, const QPointF &to);
    virtual qint64 knobAtCursorPoint(const QPointF &point) const;
    virtual QCursor cursorAtPoint(const QPointF &point) const;
    virtual QCursor cursorForKnob(qint64 partCode) const;

    // The canvas point of the handle opposite the one at `point`, whose
    // code goes to `anchorPartCode`.
    virtual QPointF getResizeAnchorForPoint(const QPointF &point, qint64 *anchorPartCode) const;
    // Resizes by the mouse movement from `from` to `to` against the anchor
    // handle, which stays where it is; past the anchor the object mirrors.
    virtual bool resizeFromPoint(const QPointF &from, const QPointF &to, const QPointF &anchorPoint,
                                 qint64 anchorCode);
    // Degrees, on the unrotated object, single precision.
    qreal angleOfKnob(qint64 partCode) const;
    virtual void rotateWithKnob(qint64 partCode, const QPointF &point);

    // Switches between resize (0, 2) and rotate (1) mode when the masks
    // allow it.
    void changeSelectionKnobTo(qint32 mode);
    virtual QImage knobImage() const;
    QImage rotateknobImage() const;
    QImage cornerResizeKnob() const;
    virtual void drawSelectedState();
    virtual void drawKnob(qint64 partCode);
    void drawKnobWithType(int type, const QPointF &point);

    // --- XML ------------------------------------------------------------------------
    // Writes "Shape_Location", "Shape_Size", "Shape_RotationAngle" and
    // "LockState" onto the element.
    virtual void serializeWithObject(const KLXmlWriter &writer, const KLXmlWriter::Element &element) const;
    // Applies the common attributes: lock state, angle, location, size.
    void setAttributes(const platform::XmlAttributes &attributes) override;

    // Appends to `parent` the "Annotation" element of the object: its
    // "ClassName" and "ToolId", and what the object writes into it.
    void writeAnnotationElement(const KLXmlWriter &writer, const KLXmlWriter::Element &parent) const;

protected:
    // Records an action that undoes a change of this object.
    void registerUndo(std::function<void()> action) const;
    void storeLockState(bool locked) { mIsLocked = locked; }
    // Runs `change` and then invalidates the union of bounds() before and
    // after it.
    void changeInvalidating(const std::function<void()> &change);
    bool hasSurfaces() const;

    // The bounds of bezierPath(), which the handles lie on.
    virtual QRectF bezierPathBounds() const { return bezierPath().bounds(); }

private:
    QPointF rotationKnobPoint(qint64 partCode, const QPointF &centre, const QSizeF &size) const;

    bool mIsSelected = false;
    std::shared_ptr<KLDrawingViewLayer> mLayer;
    std::shared_ptr<KLDrawingViewLayer> mSelectionLayer;
    QString mToolId;
    std::weak_ptr<KLUndoManager> mUndoManager;
    bool mIsLocked = false;
    QVariantMap mInfoDictionary;
    QList<std::shared_ptr<KLDrawingViewLayer>> mLinkedLayers;
};
