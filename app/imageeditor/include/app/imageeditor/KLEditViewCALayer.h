#pragma once

#include "app/imageeditor/KLEditorTransforms.h"

#include "platform/ui/View.h"

#include <QImage>
#include <QTimer>

#include <memory>

class KLDrawableObject;
class KLEventManager;
class KLImageDocument;

// The base of the editor's five layer views. Each covers the editor view's
// bounds; the editor view copies its transforms into it whenever its scale
// or size changes. Invalidation takes rectangles in image coordinates and
// redraws what they cover in the view. drawLayer() runs with the current
// graphics context in image coordinates, clipped to the dirty area.
//
// A layer that previewsZoom() keeps a picture of its last whole visible
// area; while the scale changes it shows that picture at the new scale and
// draws itself afresh once the zoom has rested for kZoomSettleTime (or at
// once when its content changes).
class KLEditViewCALayer : public platform::View
{
public:
    explicit KLEditViewCALayer(QWidget *parent = nullptr);

    std::shared_ptr<KLImageDocument> imageDocument() const { return mImageDocument.lock(); }
    void setImageDocument(const std::shared_ptr<KLImageDocument> &document) { mImageDocument = document; }
    std::shared_ptr<KLEventManager> eventManager() const { return mEventManager.lock(); }
    void setEventManager(const std::shared_ptr<KLEventManager> &manager) { mEventManager = manager; }
    const KLEditorTransforms &transforms() const { return mTransforms; }
    void setTransforms(const KLEditorTransforms &transforms);
    // The whole layer again after a change of scale; a zoom preview stays.
    void redrawAtNewScale();
    // Whether the picture at the last scale stands in for the layer now.
    bool isShowingZoomPreview() const { return mShowingZoomPreview; }

    static constexpr std::chrono::milliseconds kZoomSettleTime { 150 };

    // Lets go of the document and what the layer made of it.
    virtual void cleanUp();

    // The rectangle in image coordinates; ends a zoom preview.
    void setNeedsDisplayInRect(const QRectF &imageRect) override;
    // The whole layer (View::setNeedsDisplay would take the view's bounds
    // for image coordinates); ends a zoom preview.
    void redrawWhole();
    // Something drawn here changed in the rectangle (image coordinates):
    // the annotations' own invalidation, through their surface.
    virtual void invalidateContent(const QRectF &imageRect) { setNeedsDisplayInRect(imageRect); }
    void drawRect(const QRectF &dirtyRect) final;
    // Clicks go through to the editor view.
    View *hitTest(const QPointF &) override { return nullptr; }

    // Whether the annotation's surface is this view.
    bool drawsAnnotation(const KLDrawableObject &annotation) const;

protected:
    virtual void drawLayer(const KLImageDocument &document, const QRectF &imageRect) = 0;
    // Layers that are slow to draw at a new scale say yes.
    virtual bool previewsZoom() const { return false; }

private:
    // The layer's drawing into the current context, in view points.
    void drawContent(const KLImageDocument &document, const QRectF &dirtyRect);
    // The visible part of the layer, in view points (y up).
    QRectF visibleBounds() const;
    void drawZoomPreview(const QRectF &dirtyRect);
    void endZoomPreview();

    std::weak_ptr<KLImageDocument> mImageDocument;
    std::weak_ptr<KLEventManager> mEventManager;
    KLEditorTransforms mTransforms;
    // The last whole visible area: its picture, where it was and at which transforms.
    QImage mSnapshot;
    QRectF mSnapshotBounds;
    KLEditorTransforms mSnapshotTransforms;
    bool mShowingZoomPreview = false;
    QTimer mZoomSettleTimer;
};
