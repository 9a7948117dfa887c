#pragma once

#include "shared/annotations/KLAnnotationText.h"
#include "shared/annotations/KLCommonStyles.h"
#include "shared/annotations/KLTextEditing.h"

#include "platform/graphics/AttributedString.h"

#include <functional>
#include <memory>

// The text box annotation: a rectangle of the image given by its centre, its
// size and its angle, holding text in straight lines or along an arc. Its
// outline is the unit square; its text rectangle is the rectangle inset by
// half a selection knob (6) on every side.
//
// Modes (textDrawingMode()): 0 new (made by the text tool, not yet in the
// document), 2 edited in place (the text box shows the text), 3 shown. An
// object made by a click has the size 1 × 1 and the click-and-type flag
// until its first text: its first textBounds() gives it its size.
//
// Hit codes: 7 on the text rectangle, 11 for a resize knob of a selected
// object; the handlers edit the text on 7 and resize with the font on 11.
class KLTextObject : public KLCommonStyles, public KLTextEditing, public KLTextAttributesDelegate
{
public:
    static constexpr qint32 kNewMode = 0;
    static constexpr qint32 kEditingMode = 2;
    static constexpr qint32 kDisplayMode = 3;
    static constexpr qint64 kHitText = 7;
    static constexpr qint64 kHitTextResizeKnob = 11;

    KLTextObject();

    static QSizeF knobSize() { return { 24.0, 24.0 }; }

    QString className() const override;
    void initWithLayer(std::shared_ptr<KLDrawingViewLayer> layer,
                       std::shared_ptr<KLDrawingViewLayer> selectionLayer) override;
    // The overflow knob.
    void initializeStyles();

    qint32 textDrawingMode() const { return mTextDrawingMode; }
    void setTextDrawingMode(qint32 mode) { mTextDrawingMode = mode; }
    bool isClickAndTypeText() const { return mClickAndTypeText; }
    KLTextAttributes &textAttributes() { return mText.attributes(); }
    const KLTextAttributes &textAttributes() const { return mText.attributes(); }
    KLTextbox *textBox() const { return mText.textBox(); }

    // --- Geometry ----------------------------------------------------------------------
    platform::BezierPath bezierPath() const override;
    // The unrotated rectangle: origin location − |size| / 2, size |size|.
    QRectF visibleTextBounds() const;
    QRectF bounds() const override;
    QRectF boundsWithoutSelection() const override;
    bool pointHitsPath(const QPointF &point) const override;
    qint64 hitTest(const QPointF &point) const override;
    QCursor cursorAtPoint(const QPointF &point) const override;
    void setSize(const QSizeF &size) override;
    void rotateByAngle(qreal angle) override;
    bool isFlippable() const override { return false; }
    bool shouldSupportSelectionKnobForResize() const override { return true; }
    qint64 objectStyleTags() const override;
    qreal textXRadius() const override { return textAttributes().textXRadius(); }
    qreal textYRadius() const override { return textAttributes().textYRadius(); }
    // The canvas point below and left of the rectangle, in whole points, and
    // that point with the signed size.
    QPointF getCanvasOrigin() const;
    QRectF getCanvasRect() const;

    // --- Drawing --------------------------------------------------------------------------
    void drawInRect(const QRectF &rect) override;
    void drawSelectedState() override;
    void drawKnob(qint64 partCode) override;

    // --- Text ---------------------------------------------------------------------------------
    QString text() const override { return mText.text(); }
    void setText(const QString &text) override;
    QRectF textBounds() override;
    QRectF maxBounds() override { return textBounds(); }
    void beginTextEditingWithBox(KLTextbox *box) override;
    void endTextEditing() override;
    bool isTextBoxResizable() const override { return true; }
    KLTextRenderer *textRenderer() override { return &mText.renderer(); }
    void textBoxFrameDidChange(const QRectF &frame) override;
    void changeFontSize(qreal size) override;
    qreal fontSize() const override { return textAttributes().fontSize(); }
    bool setClickAndTypeText(bool clickAndType) override;

    void propertyWillChangeForKey(const QString &key) override;
    void propertyDidChangeForKey(const QString &key) override;
    std::shared_ptr<KLUndoManager> getActiveUndoManager() const override { return currentUndoManager(); }

    // --- Properties and XML ----------------------------------------------------------------
    QVariantMap properties() const { return textAttributes().properties(); }
    void setProperties(const QVariantMap &properties) { textAttributes().setProperties(properties); }
    void fillBasicProperties(QVariantMap &properties) const override;
    void addBasicProperties(const QVariantMap &properties) override;
    QStringList bindableKeyPaths() const override;
    void serializeWithObject(const KLXmlWriter &writer, const KLXmlWriter::Element &element) const override;
    void setAttributes(const platform::XmlAttributes &attributes) override;
    void setTextData(const QString &text) override;

protected:
    KLBindable *bindableObjectForKey(const QString &key) override;

private:
    // textBounds() without the first sizing of an object made by a click.
    QRectF textRectangle() const;
    bool isMadeByClick() const { return size() == QSizeF(1.0, 1.0); }
    bool showsItsText() const { return mTextDrawingMode != kNewMode && mTextDrawingMode != kEditingMode; }
    // Draws with the context turned by the angle about the location.
    void drawTurned(const std::function<void()> &draw);

    qint32 mTextDrawingMode = kDisplayMode;
    KLAnnotationText mText { this };
    bool mClickAndTypeText = true;
    std::unique_ptr<KLKnob> mTextPlusKnob;
};
