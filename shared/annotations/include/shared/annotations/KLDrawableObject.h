#pragma once

#include "shared/annotations/KLBindable.h"
#include "shared/annotations/KLDrawingViewLayer.h"
#include "shared/annotations/KLKnob.h"
#include "shared/documents/KLXmlWriter.h"
#include "shared/geometry/StoredPathReader.h"

#include "platform/foundation/XmlParser.h"
#include "platform/graphics/AffineTransform.h"
#include "platform/graphics/BezierPath.h"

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
// text and the rest.
//
// Geometry. An object describes its shape in the unit square centred on the
// origin (bezierPath()) and is placed by its transform: translate to
// location() (the centre), rotate by angle() degrees, scale by size(). A
// negative width or height mirrors the object along that axis.
//
// Changes. The geometry and style setters register an action that calls the
// same setter with the old value on the object's undo manager (none while its
// registration is off) and invalidate the union of the old and new bounds()
// on the object's surface, and on its selection surface while it is selected.
//
// Knobs (handles) are part codes: the bits 1 to 128 around the box (1 at
// min x and min y, 64 at max x and max y, y growing upwards), 256 the
// centre, 512 to 4096 the rotation knobs outside the corners. In resize mode
// (knob behaviour 0 or 2) the handles of resizeKnobs() resize, in rotate mode
// (1) those of rotateKnobs() rotate; a rotate mask of kNoRotation means the
// object has no rotation at all.
//
// XML. serializeWithObject() writes the object below the element its
// document made for it; startParsing() hands the running parser to the
// object, which reads its "AnnotationProperty" element and hands it back.
//
// Objects live in std::shared_ptr (their renderers refer back to them
// weakly) and are used on the main thread; writing a document reads them
// elsewhere while nothing changes them.
class KLDrawableObject : public KLBindable,
                         public platform::XmlParserDelegate,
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
    // Knob behaviours (changeSelectionKnobTo()).
    enum KnobBehaviour : qint32 { kResizeMode = 0,
                                  kRotateMode = 1,
                                  kCornerResizeMode = 2 };

    static constexpr qint64 kAllHandles = 255;
    // The knobs in the middle of the edges.
    static constexpr qint64 kTopEdgeKnob = 2;
    static constexpr qint64 kRightEdgeKnob = 8;
    static constexpr qint64 kBottomEdgeKnob = 32;
    static constexpr qint64 kLeftEdgeKnob = 128;
    static constexpr qint64 kCentrePartCode = 256;
    static constexpr qint64 kFirstRotationKnob = 512;
    static constexpr qint64 kLastRotationKnob = 4096;
    // The rotate mask of an object that does not rotate at all.
    static constexpr qint64 kNoRotation = 65536;
    // knobAtPoint() of an object with rotation knobs, when no knob is hit.
    static constexpr qint64 kNoKnobWithRotation = 8192;
    // knobAtCursorPoint() when no knob is hit.
    static constexpr qint64 kNoCursorKnob = 131072;
    // How far the rotation knobs lie outside the corners, in screen points.
    static constexpr qreal kRotationOffset = 10.0;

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
    // (−0.5, −0.5, 1, 1).
    static QRectF unitRectAtOrigin() { return { -0.5, -0.5, 1.0, 1.0 }; }
    virtual QPointF location() const { return mLocation; }
    virtual QSizeF size() const { return mSize; }
    virtual qreal angle() const { return mRotationAngle; }
    // The area the object paints, knobs included; the null rect here.
    virtual QRectF bounds() const;
    virtual QRectF boundsWithoutSelection() const;
    // The shape in unit space; an empty path here.
    virtual platform::BezierPath bezierPath() const;
    virtual platform::AffineTransform transform() const;
    // The transform with the absolute width and height (no mirroring).
    platform::AffineTransform absTransform() const;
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
    virtual void setPath(const platform::BezierPath &path);
    // Converts a path read from a document older than kDocumentVersion; the
    // path as it is here.
    virtual platform::BezierPath updatePath(const platform::BezierPath &path);
    virtual void flipHorizontal();
    virtual void flipVertical();
    // May correct the rectangle a resize produced; as it is here.
    virtual QRectF fitBounds(const QRectF &rect) const { return rect; }

    // --- Selection, lock and state ----------------------------------------------
    bool selectionState() const { return mIsSelected; }
    virtual void setSelectionState(bool selected);
    virtual bool isLocked() const { return mIsLocked; }
    virtual void setLockState(bool locked);
    // The undo manager the setters record on; held weakly, so the document
    // that owns it decides how long it lives.
    std::shared_ptr<KLUndoManager> currentUndoManager() const { return mUndoManager.lock(); }
    virtual void setCurrentUndoManager(const std::shared_ptr<KLUndoManager> &undoManager);
    // The editor's zoom (1.0 is 100 %), kept by the selection knob.
    virtual qreal zoomFactor() const;
    virtual void setZoomFactor(qreal zoomFactor);
    void changeKnobDrawingToMakeRetinaCompatible(bool change);
    KLKnob *selectionKnob() const { return mKnob.get(); }
    QString parsedTextCache() const { return mParsedTextCache.value_or(QString()); }
    void setParsedTextCache(const QString &text) { mParsedTextCache = text; }
    QList<std::shared_ptr<KLDrawingViewLayer>> linkedLayers() const { return mLinkedLayers; }
    void setLinkedLayers(const QList<std::shared_ptr<KLDrawingViewLayer>> &layers) { mLinkedLayers = layers; }

    // --- Drawing ------------------------------------------------------------------
    // Draws the object into the current graphics context for a dirty
    // rectangle of its surface; nothing here.
    virtual void drawInRect(const QRectF &rect);
    virtual void drawInRect(const QRectF &rect, const platform::AffineTransform &transformation);
    virtual void drawSelectionRectangle();
    virtual bool supportsMarchingAnts() const { return true; }
    // The transformed path in grey, then dashed black at the phase, both at
    // widths and dashes that look the same at every zoom.
    void drawMarchingAntsWithPhaseValue(qreal phase);

    // --- Dirty rectangles ---------------------------------------------------------
    // The area is measured, and updateDirtyRect(rect) called, only when the
    // object has a surface to tell (an object being read has none).
    virtual void updateDirtyRect();
    virtual void updateDirtyRect(const QRectF &rect);
    // Invalidates on the surface and, while selected, on the selection
    // surface, even when the two are the same.
    void updateRect(const QRectF &rect);
    void updateLinkedLayerDirtyRect(const QRectF &rect);

    // --- Capabilities -------------------------------------------------------------
    virtual bool isDraggable() const { return true; }
    virtual bool isSelectable() const { return true; }
    virtual bool isContainerTypeSelection() const { return false; }
    virtual bool isRotatable() const { return true; }
    virtual bool supportsRotation() const { return true; }
    virtual bool supportsOrthoginalResize() const { return false; }
    virtual bool isAspectRatioResize() const { return false; }
    virtual bool isAspectRatioResizeOnShiftKey() const { return false; }
    virtual bool shouldSupportSelectionKnobForResize() const { return false; }
    virtual bool supportsKnob(qint64) const { return true; }
    virtual bool supportsCopy() const { return true; }
    virtual bool supportsCut() const { return true; }
    virtual bool supportsDelete() const { return true; }
    virtual bool shouldSupportLayer() const { return true; }
    virtual bool isFlippable() const { return true; }
    virtual bool isSupportsAlignment() const { return true; }
    virtual bool isBindable() const { return true; }
    virtual bool hasStyleProeprties() const { return true; }
    virtual bool isArchivable() const { return true; }
    virtual bool isIndependentLayer() const { return true; }
    virtual bool isInImageLayer() const { return false; }
    virtual bool pointHitsPath(const QPointF &) const { return false; }
    virtual qint64 objectStyleTags() const { return 0; }
    virtual qreal textXRadius() const { return 0.0; }
    virtual qreal textYRadius() const { return 0.0; }
    virtual qreal blurIntensity() const { return 0.0; }
    // Called by the annotations container after it removed the object, with
    // the objects that remain; number objects reset their numbering here.
    virtual void resetProperties(const QList<std::shared_ptr<KLDrawableObject>> &remaining);
    virtual void setTextData(const QString &text);

    // --- Knobs, hit testing, resizing and rotation ----------------------------------
    qint64 resizeKnobs() const { return mResizeKnobs; }
    void setResizableWithKnobs(qint64 knobs) { mResizeKnobs = knobs; }
    qint64 rotateKnobs() const { return mRotateKnobs; }
    void setRotatebleWithKnobs(qint64 knobs) { mRotateKnobs = knobs; }
    qint32 knobBehaviour() const { return mKnobBehaviour; }

    // The unit-space point of a handle on the box of bezierPath(); the
    // origin for any other code.
    virtual QPointF canonicalCornerPoint(qint64 partCode) const;
    virtual qint64 partcodeOppositeKnob(qint64 partCode) const;
    virtual int knobTypeForPartCode(qint64) const { return 0; }
    // The canvas point of a handle (mapped by transform()), or of a rotation
    // knob.
    virtual QPointF knobPoint(qint64 partCode) const;
    // As knobPoint() through absTransform(), so mirroring does not move it.
    QPointF pointForKnob(qint64 partCode) const;
    virtual QRectF knobRect(qint64 partCode) const;
    QRectF getABSKnobRect(qint64 partCode) const;
    // The knob rectangles of the four corners, grown by 2 on every side.
    virtual QRectF knobBounds() const;
    // Half the knob width in canvas units, pointing into the box.
    QPointF getOffsetForShapeKnob(qint64 partCode) const;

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
    // The cursor of the image "cursor_" + name, hot spot (8, 8), made once
    // per process; the arrow for "arrow" and for a missing image.
    static QCursor getCursorForKey(const QString &name);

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
    void writeBezierpathElement(const platform::BezierPath &path, const KLXmlWriter::Element &parent,
                                const KLXmlWriter &writer) const;
    void writeBezierpathElement(const platform::BezierPath &path, const KLXmlWriter::Element &parent,
                                const KLXmlWriter &writer, const QString &elementKey,
                                const QString &pathElementKey) const;
    void writeTextData(const QString &text, const KLXmlWriter::Element &parent, const KLXmlWriter &writer) const;
    // Keeps the parent and becomes the parser's delegate until the end of
    // its "AnnotationProperty" element.
    virtual void startParsing(platform::XmlParser &parser, platform::XmlParserDelegate *parent);
    void parserDidStartElement(platform::XmlParser &parser, const QString &elementName,
                               const platform::XmlAttributes &attributes) override;
    void parserDidEndElement(platform::XmlParser &parser, const QString &elementName) override;
    void parserFoundCharacters(platform::XmlParser &parser, const QString &characters) override;
    // Applies the common attributes: lock state, angle, location, size.
    virtual void setAttributes(const platform::XmlAttributes &attributes);
    QString xmlVersionNumber() const { return mXMLVersionNumber; }
    void setXMLVersionNumber(const QString &version) { mXMLVersionNumber = version; }

    // Appends to `parent` the "Annotation" element of the object: its
    // "ClassName" and "ToolId", and what the object writes into it.
    void writeAnnotationElement(const KLXmlWriter &writer, const KLXmlWriter::Element &parent) const;
    // The object made for an "Annotation" element: a new object of the class
    // its "ClassName" names, with its "ToolId", or, for a name this program
    // does not know, a KLIncompatibleAnnotation that keeps the element.
    static std::shared_ptr<KLDrawableObject> objectForAnnotationElement(const platform::XmlAttributes &attributes);
    // The delegate the parser goes back to at the end of "AnnotationProperty";
    // none before startParsing() and once given back.
    platform::XmlParserDelegate *parserDelegate() const { return mParserDelegaate; }

protected:
    // Records an action that undoes a change of this object.
    void registerUndo(std::function<void()> action) const;
    void replaceSelectionKnob(std::unique_ptr<KLKnob> knob) { mKnob = std::move(knob); }
    void setKnobBehaviour(qint32 behaviour) { mKnobBehaviour = behaviour; }
    // Stores the values directly: no undo, no invalidation.
    void storeGeometry(const QPointF &location, const QSizeF &size, qreal angle);
    void storeLockState(bool locked) { mIsLocked = locked; }
    // Runs `change` and then invalidates the union of bounds() before and
    // after it.
    void changeInvalidating(const std::function<void()> &change);
    bool hasSurfaces() const;

    // The bounds of bezierPath(), which the handles lie on.
    virtual QRectF bezierPathBounds() const { return bezierPath().bounds(); }

private:
    // The cosine and sine of the angle, worked out once for each angle.
    struct Turn
    {
        qreal degrees = 0.0;
        qreal cos = 1.0;
        qreal sin = 0.0;
    };
    const Turn &turn() const;
    QPointF rotationKnobPoint(qint64 partCode, const QPointF &centre, const QSizeF &size) const;
    bool knobsAreTested() const;
    bool knobCodeMatchesMode(qint64 partCode) const;

    bool mIsSelected = false;
    std::shared_ptr<KLDrawingViewLayer> mLayer;
    std::shared_ptr<KLDrawingViewLayer> mSelectionLayer;
    QString mToolId;
    qreal mRotationAngle = 0.0;
    QPointF mLocation;
    QSizeF mSize { 0, 0 };
    std::unique_ptr<KLKnob> mKnob;
    platform::XmlParserDelegate *mParserDelegaate = nullptr;
    geometry::StoredPathReader mPathReader;
    std::weak_ptr<KLUndoManager> mUndoManager;
    bool mIsLocked = false;
    QString mXMLVersionNumber;
    qint64 mResizeKnobs = kAllHandles;
    qint64 mRotateKnobs = kAllHandles;
    qint32 mKnobBehaviour = kResizeMode;
    QVariantMap mInfoDictionary;
    std::optional<QString> mParsedTextCache;
    QList<std::shared_ptr<KLDrawingViewLayer>> mLinkedLayers;
    mutable Turn mTurn;
};
