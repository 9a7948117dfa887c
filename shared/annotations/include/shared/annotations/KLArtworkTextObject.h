#pragma once

#include "shared/annotations/KLAnnotationText.h"
#include "shared/annotations/KLCommonStyles.h"
#include "shared/annotations/KLTextEditing.h"

#include "platform/graphics/AffineTransform.h"
#include "platform/graphics/BezierPath.h"

#include <memory>

// The annotations drawn from artwork with text inside (callouts, number
// badges): a body outline in the artwork's own coordinates (artwork space),
// a knob beyond the body that the user drags (the tail tip, the badge's
// pointer), and text laid out in the body's box, centred vertically.
//
// The object's box is the bounds U of its outline (unifiedPath()) placed by
// the location, angle and signed size: transform() maps artwork space to
// the canvas (translate to the location, rotate, scale by size / U's size,
// translate by −U's centre); absTransform() is the same without mirroring
// and normalizationTransform() maps the canvas back to artwork space. An
// outline without width or height scales by 1 on that axis, so the
// transforms stay invertible.
class KLArtworkTextObject : public KLCommonStyles, public KLTextEditing, public KLTextAttributesDelegate
{
public:
    // The part code of the knob beyond the body.
    static constexpr qint64 kTipKnob = 8192;
    // The hit code of the body, where the text is.
    static constexpr qint64 kHitTextArea = 6;

    KLArtworkTextObject();

    platform::BezierPath body() const { return mBody; }
    void setBody(const platform::BezierPath &body);
    // The outline: what is drawn, filled and hit.
    virtual platform::BezierPath unifiedPath() const = 0;
    platform::BezierPath bezierPath() const override { return unifiedPath(); }
    // The knob's place in artwork space.
    QPointF currentTailTip() const { return mCurrentTailTip; }
    void setCurrentTailTip(const QPointF &tip) { mCurrentTailTip = tip; }
    bool isEditing() const { return mIsEditing; }
    KLTextAttributes &textAttributes() { return mText.attributes(); }
    const KLTextAttributes &textAttributes() const { return mText.attributes(); }
    KLTextbox *textBox() const { return mText.textBox(); }

    // --- Spaces ------------------------------------------------------------------------
    platform::AffineTransform transformWithFlipping(bool flipping) const;
    platform::AffineTransform transform() const override { return transformWithFlipping(true); }
    platform::AffineTransform artworkAbsTransform() const { return transformWithFlipping(false); }
    platform::AffineTransform normalizationTransform() const;
    // The body's box on the canvas, unrotated: where the text goes.
    virtual QRectF visibleTextBounds() const;
    QPointF knobPoint(qint64 partCode) const override;
    // The knob rectangle of the tip knob.
    QRectF tipKnobRect() const;
    bool tipKnobContains(const QPointF &point) const;
    KLKnob *controlKnob() const { return mControlKnob.get(); }
    void drawControlPoint(qint64 partCode);
    void rotateByAngle(qreal angle) override;
    void setSize(const QSizeF &size) override;
    void setZoomFactor(qreal zoomFactor) override;
    QCursor cursorAtPoint(const QPointF &point) const override;

    // --- Text --------------------------------------------------------------------------
    QString text() const override { return mText.text(); }
    void setText(const QString &text) override;
    QRectF textBounds() override { return visibleTextBounds(); }
    QRectF maxBounds() override;
    void beginTextEditingWithBox(KLTextbox *box) override;
    void endTextEditing() override;
    // Places the open box on the body's box, turned with the object.
    void resetTextEditorViewInCallout();
    bool isTextBoxResizable() const override { return false; }
    KLTextRenderer *textRenderer() override { return &mText.renderer(); }
    void changeFontSize(qreal size) override;
    qreal fontSize() const override { return textAttributes().fontSize(); }
    QVariantMap textProperties() const { return textAttributes().properties(); }
    void setTextData(const QString &text) override;
    void propertyWillChangeForKey(const QString &key) override;
    void propertyDidChangeForKey(const QString &key) override;
    std::shared_ptr<KLUndoManager> getActiveUndoManager() const override { return currentUndoManager(); }

protected:
    KLBindable *bindableObjectForKey(const QString &key) override;
    // Hit codes, first match winning: 3 the tip knob (when it counts), 2
    // and 5 the base's knobs, 6 the body, 4 what the object paints.
    qint64 hitTestWithTip(const QPointF &point, bool tipKnobCounts) const;
    // The corner knobs' bounds grown by the knob size, or by the shadow's
    // reach plus `strokeReach` where that is more.
    QRectF boundsWithReach(qreal strokeReach) const;
    QRectF bezierPathBounds() const override { return unifiedPath().bounds(); }
    // The text, centred vertically in the body's box and turned with the
    // object; nothing while a box is open.
    void drawText();
    // The body's bounds placed without rotation: translated to the location
    // moved by `shift`, scaled by the size over U's with the width factor,
    // translated by −U's centre.
    QRectF placedBody(qreal widthFactor, qreal shift) const;
    // The text as the stored element holds it.
    QString storedText() const { return mText.storedText(); }
    void storeText(const QString &text) { mText.setText(text); }
    void setEditing(bool editing) { mIsEditing = editing; }
    // Scales the font after a resize by a corner knob.
    void scaleFontAfterResize(qreal oldFontSize, qreal oldWidth, qint64 anchorCode);

private:
    platform::BezierPath mBody;
    QPointF mCurrentTailTip;
    bool mIsEditing = false;
    KLAnnotationText mText { this };
    std::unique_ptr<KLKnob> mControlKnob;
};
