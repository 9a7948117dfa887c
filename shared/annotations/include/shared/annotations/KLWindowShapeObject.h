#pragma once

#include "shared/annotations/KLCommonStyles.h"
#include "shared/annotations/KLStyle.h"

#include <memory>

// The outline of a window in a capture session: its rectangle, one point in
// from each side, drawn as a grey line over a pale blue wash, with black
// marching ants while it is selected. It remembers the window and the image
// and window-list options a capture of it takes. Shape type 10. Never
// written into documents.
class KLWindowShapeObject : public KLCommonStyles
{
public:
    static constexpr qint64 kShapeType = 10;
    // A dash pattern (an array of lengths) for the stroke of setProperties().
    static inline const QString kShapeStrokePatternKey = QStringLiteral("kShapeStrokePatternKey");

    KLWindowShapeObject();

    // An outline of the rectangle, placed at its centre with its size.
    static std::shared_ptr<KLWindowShapeObject> withRect(const QRectF &rect);

    QString className() const override;
    bool isArchivable() const override { return false; }
    qint64 shapeType() const { return kShapeType; }

    // A new empty style and phase 0.
    void initializeStyles();
    // A stroke when "kStrokeKey" is given (its colour, width and
    // kShapeStrokePatternKey's dashes while the stroke is on), a fill when
    // "kFillStyleKey" is (its colour for a plain fill, style 1 fill style 2),
    // each replacing the one the style had.
    void setProperties(const QVariantMap &properties);
    KLStyle *drawStyle() const { return mDrawStyle.get(); }
    qreal phaseValue() const { return mPhaseValue; }
    void setPhaseValue(qreal phase) { mPhaseValue = phase; }

    qint32 windowId() const { return mWindowId; }
    void setWindowId(qint32 windowId) { mWindowId = windowId; }
    quint32 imageOptions() const { return mImageOptions; }
    void setImageOptions(quint32 options) { mImageOptions = options; }
    quint32 windowListOptions() const { return mWindowListOptions; }
    void setWindowListOptions(quint32 options) { mWindowListOptions = options; }

    platform::BezierPath bezierPath() const override { return mShapePath; }
    void setPath(const platform::BezierPath &path) override { mShapePath = path; }
    // The rectangle of location and size, inset by 1 on each side.
    platform::BezierPath transformedPath() const override;
    // 1 inside the outline, else 0.
    qint64 hitTest(const QPointF &point) const override;
    QRectF bounds() const override;
    QRectF knobBounds() const override;
    QCursor cursorAtPoint(const QPointF &point) const override;

    void drawInRect(const QRectF &rect) override;
    void drawSolidLine();
    void drawSelectedState() override {}

private:
    std::unique_ptr<KLStyle> mDrawStyle;
    platform::BezierPath mShapePath;
    qreal mPhaseValue = 0.0;
    qint32 mWindowId = 0;
    quint32 mImageOptions = 0;
    quint32 mWindowListOptions = 0;
};
