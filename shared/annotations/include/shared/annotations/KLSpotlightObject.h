#pragma once

#include "shared/annotations/KLShapeObject.h"
#include "shared/annotations/KLSpotlightBackgroundObject.h"

#include <memory>

// A spotlight hole: a shape of the shape tool inside which the picture stays
// sharp while outside all holes it is blurred and may be dimmed. A hole
// keeps no setting of its own: its key paths and setters reach the
// document's background object, looked up afresh each time, so every hole
// shows and changes the shared settings. Any change of a hole redraws the
// whole canvas.
class KLSpotlightObject : public KLShapeObject
{
public:
    static inline const QString kToolId = QStringLiteral("1014");

    QString className() const override;
    QString toolId() const override { return kToolId; }
    std::shared_ptr<KLSpotlightDocument> document() const { return mDocument.lock(); }
    void setDocument(const std::weak_ptr<KLSpotlightDocument> &document) { mDocument = document; }
    std::shared_ptr<KLSpotlightBackgroundObject> backgroundObject() const;

    // Passed on to the background object; nothing without one.
    void setCanvasColor(const std::optional<platform::Color> &colour);
    void setBackgroundState(bool state);
    // Also tells the document that its blurred pictures are stale.
    void setPropertyValue(double radius);

    // Moves the location alone, undoably.
    void moveBy(const QPointF &delta) override;
    void updateDirtyRect() override;
    void updateDirtyRect(const QRectF &rect) override;
    void drawSelectedState() override { drawSelectedStateWithoutControlKnobs(); }

    // The background object's three keys through "bg_Object", then
    // "shapeType"; "shapeType" alone without a background object.
    QStringList bindableKeyPaths() const override;
    qint64 objectStyleTags() const override { return 2048; }
    bool supportsAllFillStyles() const override { return false; }
    bool shouldSupportLayer() const override { return false; }
    bool isFlippable() const override { return false; }
    bool isSupportsAlignment() const override { return false; }
    bool supportsCopy() const override { return false; }
    bool supportsCut() const override { return false; }
    bool supportsDelete() const override { return true; }

protected:
    KLBindable *bindableObjectForKey(const QString &key) override;

private:
    std::weak_ptr<KLSpotlightDocument> mDocument;
};
