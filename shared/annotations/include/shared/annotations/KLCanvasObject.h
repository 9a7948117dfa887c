#pragma once

#include "shared/annotations/KLCommonStyles.h"

#include <QImage>

#include <array>

// Posted with the canvas (as a KLDrawableObject pointer) when its size
// changed: after a resize by its knobs with no user information, after
// updateCanvasBounds() with "KLDocumentUpdateSizeMethodKey" = 1.
inline const QString kDocumentUpdateSizeNotification = QStringLiteral("KLDocumentUpdateSizeNotification");
inline const QString kDocumentUpdateSizeMethodKey = QStringLiteral("KLDocumentUpdateSizeMethodKey");

// The canvas of an image document: the rectangle the picture and the
// annotations lie on, with its background colour. Its rectangle has a whole
// origin, floor(location − size ÷ 2), and the object's size. It is resized by
// eight 36-point crop knobs, never to 1 point or less, and cannot be moved,
// rotated, flipped, copied, cut or deleted.
class KLCanvasObject : public KLCommonStyles
{
public:
    KLCanvasObject();
    // A canvas of the rectangle, normally the unit rectangle at the origin.
    static std::shared_ptr<KLCanvasObject> withRect(const QRectF &rect);

    QString className() const override;
    void initializeShapeWithRect(const QRectF &rect);

    platform::BezierPath bezierPath() const override { return mShapePath; }
    void setPath(const platform::BezierPath &path) override { mShapePath = path; }
    // The canvas keeps no tool identifier.
    void setToolId(const QString &) override {}
    void reshapePath() override {}
    void moveBy(const QPointF &) override {}
    void unload() {}

    // Moves and sizes the canvas to the rectangle, with undo.
    void setCanvasRect(const QRectF &rect);
    QPointF getCanvasOrigin() const;
    QRectF getCanvasRect() const;
    // Sets the canvas rectangle as one undoable change and posts
    // "KLDocumentUpdateSizeNotification" with the method key 1.
    void updateCanvasBounds(const QRectF &rect);

    std::optional<platform::Color> canvasColor() const { return mCanvasColor; }
    void setCanvasColor(const std::optional<platform::Color> &colour);
    // The colour panel's change of the canvas colour.
    void changeColor(const std::optional<platform::Color> &colour) override;
    QStringList bindableKeyPaths() const override;

    // Fills the canvas rectangle with the canvas colour.
    void drawInRect(const QRectF &rect) override;
    // Fills the rectangle with the "Checker" pattern, which shows
    // transparency.
    void drawCheckerBoardInRect(const QRectF &rect);
    void drawKnob(qint64 partCode) override;
    QSizeF knobSize() const { return { 36.0, 36.0 }; }
    QImage knobImage() const override;
    QCursor cursorAtPoint(const QPointF &point) const override;
    // The base's answer, with the body as 8.
    qint64 hitTest(const QPointF &point) const override;
    bool pointHitsPath(const QPointF &point) const override;
    bool isMouseHitOnCanvas(const QPointF &point) const { return pointHitsPath(point); }
    QRectF bounds() const override;
    void updateDirtyRect(const QRectF &rect) override;
    using KLCommonStyles::updateDirtyRect;
    // Refused (answering false) when the canvas would be 1 point wide or
    // high, or less.
    bool resizeFromPoint(const QPointF &from, const QPointF &to, const QPointF &anchorPoint,
                         qint64 anchorCode) override;

    bool isSelectable() const override { return true; }
    bool isContainerTypeSelection() const override { return true; }
    bool isDraggable() const override { return false; }
    bool isRotatable() const override { return false; }
    bool shouldSupportLayer() const override { return false; }
    bool supportsCopy() const override { return false; }
    bool supportsCut() const override { return false; }
    bool isFlippable() const override { return false; }
    bool supportsDelete() const override { return false; }

    void serializeWithObject(const KLXmlWriter &writer, const KLXmlWriter::Element &element) const override;
    void setAttributes(const platform::XmlAttributes &attributes) override;

protected:
    const Property *propertyForKey(const QString &key) const override;

private:
    // Registers the undo through `undoneBy` when the colour changes.
    void changeCanvasColour(const std::optional<platform::Color> &colour,
                            void (KLCanvasObject::*undoneBy)(const std::optional<platform::Color> &));
    void loadKnobs();
    void postSizeChange(const QVariantMap &userInfo) const;

    platform::BezierPath mShapePath;
    std::optional<platform::Color> mCanvasColor;
    std::array<QImage, 6> mKnobImages;
};
