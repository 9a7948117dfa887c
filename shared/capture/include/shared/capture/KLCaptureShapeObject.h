#pragma once

#include "shared/annotations/KLShapeObject.h"

#include <memory>

class KLKnob;

// The annotation standing for one chosen capture area while a selection
// session runs: a dragged area (rectangle, circle or free outline), the
// outline of a window, or a whole screen. It lives only in a session's
// container, never in a document. Over the dimmed screen it draws a plain
// outline, marching ants while it is selected (the phase comes from the
// session's animation), and with fill style 2 it clears its inside so that
// the area shows undimmed. Closed, it carries a close button (knob code
// 0x8000, hit code 10) in its top-left corner.
//
// Window and screen shapes (the latter known by "ScreenID" in their info)
// are neither selectable, dragged, resized nor rotated.
class KLCaptureShapeObject : public KLShapeObject
{
public:
    static constexpr qint64 kCloseButtonKnob = 0x8000;
    static constexpr qint64 kHitCloseButton = 10;
    inline static const QString kScreenIdKey = QStringLiteral("ScreenID");
    inline static const QString kIsFlippedKey = QStringLiteral("IsFlipped");
    inline static const QString kCloseButtonImage = QStringLiteral("closebox");

    KLCaptureShapeObject();
    ~KLCaptureShapeObject() override;

    // The largest marching-ants phase; the animation wraps at twice it.
    static constexpr qreal maxPhaseValue() { return 4.0; }

    QString className() const override;
    bool isArchivable() const override { return false; }
    // The base's fresh styles, knobs that keep their size at every zoom,
    // and none of the flags below.
    void initializeCaptureStyles();
    // The base's properties, and "IsFlipped".
    void setCaptureProperties(const QVariantMap &properties);

    void drawInRect(const QRectF &rect) override;
    // The eight resize knobs of a selected area.
    void drawSelectedState() override;
    void drawCloseState();

    bool isClosed() const { return mCloseButtonKnob != nullptr; }
    // Drops the close button, and with true makes a new one.
    void setIsClosed(bool closed);
    QSizeF closeButtonSize() const;
    bool drawKnobOutside() const { return mDrawKnobOutside; }
    void setDrawKnobOutside(bool outside) { mDrawKnobOutside = outside; }
    bool isFlipped() const { return mIsFlipped; }
    void setIsFlipped(bool flipped) { mIsFlipped = flipped; }
    bool isWindowObject() const { return mIsWindowObject; }
    void setIsWindowObject(bool window) { mIsWindowObject = window; }
    bool isDrawStyleObjectDrawing() const { return mIsDrawStyleObjectDrawing; }
    void setIsDrawStyleObjectDrawing(bool drawing) { mIsDrawStyleObjectDrawing = drawing; }
    bool isScreenObject() const;

    QPointF knobPoint(qint64 partCode) const override;
    // 10 on the close button, which wins over the knobs and the body.
    qint64 hitTest(const QPointF &point) const override;
    QCursor cursorAtPoint(const QPointF &point) const override;

    bool isSelectable() const override { return isAreaObject(); }
    bool supportsMarchingAnts() const override { return isAreaObject(); }
    bool isDraggable() const override { return isAreaObject(); }
    bool isRotatable() const override { return isAreaObject(); }
    bool isBindable() const override { return false; }

private:
    bool isAreaObject() const { return !isScreenObject() && !mIsWindowObject; }
    void drawOutline(const platform::BezierPath &path) const;

    std::unique_ptr<KLKnob> mCloseButtonKnob;
    bool mDrawKnobOutside = false;
    bool mIsFlipped = false;
    bool mIsWindowObject = false;
    bool mIsDrawStyleObjectDrawing = false;
};
