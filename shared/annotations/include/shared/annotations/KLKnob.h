#pragma once

#include "platform/foundation/NotificationCenter.h"
#include "platform/graphics/BezierPath.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/GraphicsContext.h"

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <memory>
#include <optional>

// Posted by the image editor when its zoom changes; "kZoomFactorKey" holds
// the zoom in percent.
inline const QString kZoomValuesDidChange = QStringLiteral("kZoomValuesDidChange");
inline const QString kZoomFactorKey = QStringLiteral("kZoomFactorKey");

// The handle an annotation draws and hit-tests at each of its knob points. Its
// size is in screen points: divided by the editor's zoom, which the knob
// follows through "kZoomValuesDidChange" until resetZoomFactor(), it stays
// the same size on screen at any zoom. A knob with a picture draws the
// picture; one without draws its outline in its fill and stroke colours.
//
// Knob types: only type 0 has a shape (a rectangle); other types are never
// hit or drawn.
class KLKnob
{
public:
    explicit KLKnob(const QSizeF &size);
    virtual ~KLKnob() = default;
    KLKnob(const KLKnob &) = delete;
    KLKnob &operator=(const KLKnob &) = delete;

    // A knob of that size showing the bundle image of that name ("SelKnob").
    static std::unique_ptr<KLKnob> knobWithImage(const QString &imageName, const QSizeF &size);
    // The bundle image of that name (the file name plus ".png"); a null
    // image when the bundle lacks it.
    static QImage imageNamed(const QString &imageName);

    // 1.0 is 100 %: the last zoom set, or the editor's zoom if it changed
    // since, while the knob follows it.
    qreal zoomFactor() const;
    void setZoomFactor(qreal zoomFactor);
    void updateKnobSizeForZoomfactor(qreal zoomFactor) { setZoomFactor(zoomFactor); }
    // Takes "kZoomFactorKey" (percent) of the notification.
    void zoomDidChange(const platform::Notification &notification);
    // Stops following the editor's zoom; the knob keeps the zoom it has.
    void resetZoomFactor();

    // The knob's size in canvas units at its zoom, and in screen points.
    QSizeF knobSize() const;
    QSizeF controlKnobSize() const { return mKnobSize; }
    void setSize(const QSizeF &size) { mKnobSize = size; }
    qreal strokeWidth() const { return mStrokeWidth; }
    void setStrokeWidth(qreal width) { mStrokeWidth = width; }
    std::optional<platform::Color> strokeColor() const { return mStrokeColor; }
    void setStrokeColor(const std::optional<platform::Color> &color) { mStrokeColor = color; }
    std::optional<platform::Color> fillColor() const { return mFillColor; }
    void setFillColor(const std::optional<platform::Color> &color) { mFillColor = color; }
    QImage image() const { return mContentImage; }
    void setImage(const QImage &image) { mContentImage = image; }
    bool changeDrawingForRetina() const { return mChangeDrawingForRetina; }
    void setChangeDrawingForRetina(bool change) { mChangeDrawingForRetina = change; }
    bool strokeSelection() const { return mHasStrokeSelection; }
    void setStrokeSelection(bool selection) { mHasStrokeSelection = selection; }
    // Black, offset (1.5, −1.5).
    void setShadow();
    std::optional<platform::Shadow> shadow() const { return mShadow; }

    // The knob's rectangle around a canvas point: knobSize() centred on it.
    virtual QRectF controlKnobRectAtPoint(const QPointF &point, int type) const;
    // The rectangle (inset by half the stroke width when there is no
    // picture) turned by `angle` radians about the point; nothing for types
    // other than 0.
    std::optional<platform::BezierPath> knobPathAtPoint(const QPointF &point, int type, qreal angle) const;
    // Whether `point` lies in the knob drawn at `knobPoint`.
    bool hitTestPoint(const QPointF &point, const QPointF &knobPoint, int type, qreal angle) const;

    void drawKnobWithType(int type, const QPointF &point) const { drawKnobWithType(type, point, 0.0); }
    // The picture at constant screen size, or the outline without one.
    void drawKnobWithType(int type, const QPointF &point, qreal angle) const;
    // The given picture at constant screen size; nothing without one.
    virtual void drawKnobWithType(int type, const QPointF &point, qreal angle, const QImage &image) const;
    void drawControlKnobWithType(int type, const QPointF &point) const { drawControlKnobWithType(type, point, 0.0); }
    // The outline; unrotated outlines are drawn without antialiasing.
    void drawControlKnobWithType(int type, const QPointF &point, qreal angle) const;
    // Fills with the fill colour, then strokes with the stroke colour and
    // width, each when there is one.
    void drawKnobPath(const platform::BezierPath &path, int type) const;
    // Strokes a copy of the path without antialiasing: white at width 2,
    // then black dashed 7 on, 7 off.
    void setSelectionForPath(const platform::BezierPath &path) const;

private:
    QSizeF mKnobSize;
    std::optional<platform::Color> mFillColor;
    QImage mContentImage;
    std::optional<platform::Color> mStrokeColor;
    qreal mStrokeWidth = 1.0;
    std::optional<platform::Shadow> mShadow;
    bool mHasStrokeSelection = false;
    qreal mZoomFactor = 1.0;
    // The editor's zoom changes counted when mZoomFactor was set: every knob
    // follows one process-wide observer instead of observing on its own.
    quint64 mZoomChangesSeen = 0;
    bool mFollowsZoom = true;
    bool mChangeDrawingForRetina = true;
    // The cosine and sine of the last angle hit-tested at.
    mutable qreal mTestedAngle = 0.0;
    mutable qreal mTestedCos = 1.0;
    mutable qreal mTestedSin = 0.0;
};
