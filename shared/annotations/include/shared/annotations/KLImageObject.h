#pragma once

#include "shared/annotations/KLCommonStyles.h"
#include "shared/annotations/KLPictureFile.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/XmlParser.h"

#include <QImage>

#include <memory>
#include <optional>
#include <vector>

// The annotation that shows a raster image: a document's base image (the
// capture), pictures inserted from files or pasted, and parts cut out by the
// marquee. Besides the picture it keeps what the editor lets the user do to
// its pixels without touching the file: eraser strokes, mask paths (holes),
// clip paths and paint fills, all in the image's own pixel coordinates (y up
// from its bottom-left corner), so they stay on the same pixels however the
// object moves. The picture, its file and its blurred copy for the spotlight
// are its KLPictureFile.
//
// writeImage() burns the eraser strokes and mask paths into the file it
// writes; the object keeps them as they are.
class KLImageObject : public KLCommonStyles, public KLPictureFile
{
public:
    // What the image needs of the paint fills it owns (objects of the paint
    // tool, which also derive from KLDrawableObject).
    class PaintFill
    {
    public:
        virtual ~PaintFill() = default;
        virtual void setBaseImageObject(const std::weak_ptr<KLImageObject> &image) = 0;
    };
    // A parser delegate (the document) that wants the image names it reads.
    class ImageNameRegistry
    {
    public:
        virtual ~ImageNameRegistry() = default;
        virtual void setImageName(const QString &name) = 0;
    };

    enum ImageType : qint32 { kBaseImage = 0,
                              kDefaultImage = 1,
                              kInsertedImage = 2 };

    // Locked, image type 1, selectable, no image.
    KLImageObject();
    ~KLImageObject() override;
    // An image object whose frame is the rectangle, normally the unit
    // rectangle at the origin.
    static std::shared_ptr<KLImageObject> withRect(const QRectF &rect);

    QString className() const override;
    void initializeShapeWithRect(const QRectF &rect);

    // --- Picture and file ---------------------------------------------------------------
    // The picture with the eraser strokes and mask paths burned in, as
    // writeImage() writes it; null without a picture.
    QImage burnedInImage() const;
    // Writes the picture, erasers and masks burned in, as PNG at its
    // resolution, replacing the file atomically; a symbolic link in the way is
    // replaced, not followed. False without a picture or when the file cannot
    // be written.
    bool writeImage(const QString &path) const;

    // --- Geometry -------------------------------------------------------------------------
    // Image pixels to the canvas: pixel (0, 0) on the lower left corner of the
    // frame taken down to whole points, the picture filling the frame, the
    // whole turned about the location.
    platform::AffineTransform imageTransform() const;
    // The picture as it is shown, its erased and deleted areas transparent,
    // placed through the image transform as it lies on the canvas (see
    // KLCanvasPicture): what effects drawn over the image blur or lift. Null
    // without a picture. Made again only when the picture, its edits or its
    // place changed.
    QImage transformedImage() const;
    platform::BezierPath bezierPath() const override { return mShapePath; }
    void setPath(const platform::BezierPath &path) override { mShapePath = path; }
    void reshapePath() override {}
    QRectF bounds() const override;
    QRectF boundsWithoutSelection() const override;
    bool pointHitsPath(const QPointF &point) const override;
    // A hit of the object where the crop path (empty for none) allows it.
    bool isMouseHitOnImage(const QPointF &point, const platform::BezierPath &cropPath) const;

    // --- Drawing ----------------------------------------------------------------------------
    void drawInRect(const QRectF &rect) override;
    // The picture inside the clip paths, at imageOpacity().
    void drawImage(const QImage &image);
    // On the screen only the part inside the dirty rectangle is drawn.
    void drawImage(const QImage &image, bool screen, const QRectF &dirtyRect);
    // The picture as it lies on the canvas, its part `fromRect` drawn into
    // `inRect`.
    void drawImage(const QImage &image, const QRectF &inRect, const QRectF &fromRect);
    void drawPaintObjects(const QRectF &rect);

    // --- Edit data (image pixel coordinates) ------------------------------------------------
    QList<platform::BezierPath> eraserPaths() const { return mEraserPaths; }
    std::optional<platform::BezierPath> pendingEraserPath() const { return mCurrentEraser; }
    // The eraser mask, made opaque white the size of the picture on first use.
    QImage getEraserMaskImage();
    // Drops the eraser strokes, the stroke in progress and the blurred copy.
    void cleanupEraser();

    // --- Eraser -----------------------------------------------------------------------------
    // A stroke is drawn in canvas coordinates, round-capped and -joined, and
    // recorded in the picture's pixel coordinates when it ends, its width
    // scaled with the picture, so it rubs out the pixels that lay under it
    // on the screen and stays on them when the image is moved, scaled or
    // turned later. Each recorded stroke is one undo step. The eraser mask,
    // once made, follows every recording and removal: white where the
    // picture stays, red where it is rubbed out.
    //
    // Begins a stroke of the width (canvas units) with a dot at the point.
    void startEraserAtPoint(const QPointF &point, quint32 width);
    void moveEraserToPoint(const QPointF &point);
    // Records the stroke in progress; nothing without one.
    void endEraserAtPoint(const QPointF &point);
    // Records a stroke given in canvas coordinates, undoably.
    void addEraser(const platform::BezierPath &path);
    // Removes a recorded stroke (pixel coordinates), undoably.
    void removeEraser(const platform::BezierPath &path);
    // Replaces the stroke in progress (none ends it unrecorded).
    void setCurrentEraser(const std::optional<platform::BezierPath> &path);
    // A grey mask of the size, white where the paths (pixel coordinates)
    // paint: filled, or as the areas the eraser strokes rub out (each its
    // outline at its width with its caps and joins, and for a click the
    // round dot as wide as the stroke).
    static QImage maskOfPaths(const QSize &size, const QList<platform::BezierPath> &paths, bool fill);
    QList<platform::BezierPath> maskPaths() const { return mMaskPaths; }
    // Maps the path from canvas into pixel coordinates (in place) and keeps
    // it as a hole; the caller registers the undo.
    void addFillMaskInPath(platform::BezierPath &path);
    void removeFillMaskPath(const platform::BezierPath &path);
    QList<std::shared_ptr<KLDrawableObject>> paintObjects() const { return mPaintObjects; }
    // Undoable.
    void addPaintObject(const std::shared_ptr<KLDrawableObject> &paint);
    void removePaintObject(const std::shared_ptr<KLDrawableObject> &paint);
    void addClipPath(const platform::BezierPath &path) { mClipPaths.append(path); }
    // The first clip path, or an empty path.
    platform::BezierPath clipPath() const;
    QList<platform::BezierPath> clipPaths() const { return mClipPaths; }

    // --- Flags --------------------------------------------------------------------------------
    qint32 imageType() const { return mImageType; }
    void setImageType(qint32 type) { mImageType = type; }
    bool isObjectSelectable() const { return mIsObjectSelectable; }
    void setIsObjectSelectable(bool selectable) { mIsObjectSelectable = selectable; }
    bool isSelectable() const override { return mIsObjectSelectable; }
    bool isAreaSelectionObject() const { return mIsAreaSelectionObject; }
    void setIsAreaSelectionObject(bool area) { mIsAreaSelectionObject = area; }
    qreal imageScale() const { return mImageScale; }
    void setImageScale(qreal scale) { mImageScale = scale; }
    qreal zoomFactor() const override { return mZoomFactor; }
    void setZoomFactor(qreal zoomFactor) override;
    // Whether the common styles are copied and written (pictures of videos).
    virtual bool supportsProperties() const { return false; }

    // --- Properties and XML ---------------------------------------------------------------------
    void fillDimensionProperties(QVariantMap &properties) const override;
    void fillBasicProperties(QVariantMap &properties) const override;
    void addBasicProperties(const QVariantMap &properties) override;
    // A copy with the picture, outline, clip paths and image type, unlocked,
    // in the same folder but without a file name: whoever adds it to a
    // document names its file. No eraser strokes, masks or paint fills.
    std::shared_ptr<KLDrawableObject> copyWithZone() const override;
    void serializeWithObject(const KLXmlWriter &writer, const KLXmlWriter::Element &element) const override;
    // Writes the subclass's attributes onto "AnnotationProperty"; nothing here.
    virtual void serializeImagePropertiesWithObject(const KLXmlWriter &writer,
                                                    const KLXmlWriter::Element &element) const;
    void setAttributes(const platform::XmlAttributes &attributes) override;
    void parserDidStartElement(platform::XmlParser &parser, const QString &elementName,
                               const platform::XmlAttributes &attributes) override;

protected:
    // Written by the eraser tool's operations.
    QList<platform::BezierPath> mEraserPaths;
    std::optional<platform::BezierPath> mCurrentEraser;
    QImage mEraserMaskImage;
    QPointF mEraserPrevPoint;

    void copyImageObjectInto(KLImageObject &copy) const;

private:
    // The last transformedImage() with what it was made of.
    struct TransformedPicture
    {
        qint64 pictureKey = 0;
        platform::AffineTransform transform;
        QList<platform::BezierPath> eraserPaths;
        QList<platform::BezierPath> maskPaths;
        QImage picture;
    };

    void addClipPaths() const;
    void drawThroughImageTransform(const QImage &image, qreal opacity);
    void startPaintAnnotation(platform::XmlParser &parser, const platform::XmlAttributes &attributes);
    // Strokes a path (pixel coordinates) into the eraser mask.
    void addPathToMask(const platform::BezierPath &path);
    // Draws the eraser mask afresh from the recorded strokes.
    void rebuildEraserMask();
    void updateEraserSegmentFromPoint(const QPointF &from, const QPointF &to);

    platform::BezierPath mShapePath;
    qint32 mImageType = kDefaultImage;
    QList<platform::BezierPath> mMaskPaths;
    QList<platform::BezierPath> mClipPaths;
    geometry::StoredPathReader mClipPathReader;
    bool mIsAreaSelectionObject = false;
    qreal mZoomFactor = 1.0;
    QList<std::shared_ptr<KLDrawableObject>> mPaintObjects;
    // "PaintAnnotation" elements read while no paint class exists, written
    // back as they were.
    std::vector<std::unique_ptr<platform::XmlElementRecorder>> mKeptPaintElements;
    bool mIsObjectSelectable = true;
    qreal mImageScale = 1.0;
    mutable TransformedPicture mTransformedPicture;
    platform::ObserverToken mZoomObserver;
};
