#pragma once

#include "shared/annotations/KLDrawableObject.h"

#include <QImage>
#include <QRect>

#include <memory>
#include <optional>

// The effect annotation that hides what lies under its rectangle: inside it
// the picture beneath is shown box-blurred, Gaussian-blurred, motion-blurred
// (along x) or pixellated. The object never owns the picture it blurs: each
// drawing call is handed the picture, and the object decides the filter, its
// strength and the rectangle.
//
// Pictures handed in lie on the canvas as KLCanvasPicture describes.
//
// Strength. The intensity is the filter's radius (the cell size when
// pixellating) on the editor's and the document's path; the frame path of
// movies maps it onto a range (box and motion 10 to 100, Gaussian 20 to 60,
// cells 5 to 100) and scales it with the frame. Both paths share the lowest
// strength, so a blur meant to hide something hides it at any intensity.
//
// Threads. Editing and the editor's drawing run on the main thread; a
// renderer elsewhere (the export) draws from a snapshot() taken on the main
// thread and never reads the object.
class KLBlur : public KLDrawableObject
{
public:
    enum BlurType : qint32 { kBoxBlur = 0,
                             kGaussianBlur = 1,
                             kMotionBlur = 2,
                             kPixellate = 3 };

    // Everything a drawing of the blur reads.
    struct Snapshot
    {
        QRectF rect;
        qint32 type = kBoxBlur;
        double intensity = 0.0;
    };

    // The frame path works on frames of at most this width.
    static constexpr int kFrameWidth = 640;

    KLBlur();
    // A blur of the rectangle, normally the unit rectangle at the origin;
    // placed at its centre with its size. It has no rotation knobs.
    static std::shared_ptr<KLBlur> withRect(const QRectF &rect);

    QString className() const override;
    // Size and location of the rectangle, angle 0, without undo.
    void initializeShapeWithRect(const QRectF &rect);

    platform::BezierPath bezierPath() const override { return mShapePath; }
    void setPath(const platform::BezierPath &path) override { mShapePath = path; }
    qint32 blurType() const { return mBlurType; }
    // Undoable; invalidates the area.
    void setBlurType(qint32 type);
    qreal blurIntensity() const override { return mBlurIntensity; }
    // Undoable; invalidates the area.
    void setBlurIntensity(qreal intensity);
    // The picture drawInRect() blurs; setting it invalidates the area.
    QImage sourceImage() const { return mSourceImage; }
    void setSourceImage(const QImage &image);
    // Set by every invalidation; a movie overlay clears it once it has drawn
    // the blur again.
    bool dirty() const { return mDirty; }
    void setDirty(bool dirty) { mDirty = dirty; }

    // --- Filters --------------------------------------------------------------------
    // The filter's radius or cell size on each path; none for an unknown kind.
    static std::optional<double> stillStrength(qint32 type, double intensity);
    static std::optional<double> frameStrength(qint32 type, double intensity, double scale);
    // The whole picture through the kind's filter at that strength; null for
    // an unknown kind.
    static QImage applyBlur(qint32 type, const QImage &image, double strength);
    // The part `area` (the picture's pixel coordinates, offset included) of
    // the picture through the filter: as applyBlur() would give it, but only
    // the neighbourhood the filter reaches is filtered.
    static QImage blurArea(qint32 type, const QImage &image, const QRect &area, double strength);

    // --- Drawing ----------------------------------------------------------------------
    // Blurs sourceImage(); nothing without one (documents draw blurs in their
    // effects pass with drawBlurForImage()).
    void drawInRect(const QRectF &rect) override;
    // The editor's and the document's drawing at the still strength. The
    // blurred part is kept until the picture, the area or the settings change.
    void drawBlurForImage(const QImage &image);
    // A movie preview's drawing: frames wider than kFrameWidth are blurred
    // at that width and drawn back at full size.
    void drawBlurForFrame(const QImage &image);
    // The frame the preview's drawing blurs: scaled down to kFrameWidth when
    // wider. A view drawing several blurs over one frame scales it once.
    static QImage scaledFrame(const QImage &image);
    // drawBlurForFrame() over a frame already scaled: `scale` frame pixels
    // per canvas unit (at most 1).
    void drawBlurForScaledFrame(const QImage &scaled, double scale);
    Snapshot snapshot() const;
    // The export's drawing of every frame, at the frame strength and full
    // size, into the current graphics context; safe on any thread.
    static void drawOfflineBlur(const Snapshot &blur, const QImage &image);

    // --- Geometry and hit testing ------------------------------------------------------
    // The knob bounds grown by a knob; zero without a path.
    QRectF bounds() const override;
    bool rectHitsPath(const QRectF &rect) const;
    bool pointHitsPath(const QPointF &point) const override;
    void updateDirtyRect() override;
    void updateDirtyRect(const QRectF &rect) override;

    // --- Capabilities ---------------------------------------------------------------------
    qint64 objectStyleTags() const override { return 1024; }
    bool supportsCopy() const override { return false; }
    bool supportsCut() const override { return false; }
    bool supportsDelete() const override { return true; }
    bool shouldSupportLayer() const override { return false; }
    bool isFlippable() const override { return false; }
    bool isSupportsAlignment() const override { return false; }
    bool isIndependentLayer() const override { return false; }

    // --- Properties and XML ----------------------------------------------------------------
    QStringList bindableKeyPaths() const override;
    void fillBasicProperties(QVariantMap &properties) const override;
    void addBasicProperties(const QVariantMap &properties) override;
    void serializeWithObject(const KLXmlWriter &writer, const KLXmlWriter::Element &element) const override;
    void setAttributes(const platform::XmlAttributes &attributes) override;

protected:
    const Property *propertyForKey(const QString &key) const override;

private:
    // The blurred part last drawn by drawBlurForImage().
    struct Cache
    {
        qint64 imageKey = 0;
        QRect area;
        qint32 type = -1;
        double strength = 0.0;
        QImage part;
    };

    // Draws the part of the picture under `rect` (canvas) blurred at the
    // strength into the current graphics context. The picture may be the
    // canvas's picture scaled by `scale`; the part is drawn back at full size.
    // With a cache, a part blurred before is drawn again as it was.
    static void drawArea(const QImage &image, const QRectF &rect, qint32 type, double strength, double scale,
                         Cache *cache);

    platform::BezierPath mShapePath;
    qint32 mBlurType = kBoxBlur;
    double mBlurIntensity = 0.0;
    bool mDirty = false;
    QImage mSourceImage;
    Cache mCache;
};
