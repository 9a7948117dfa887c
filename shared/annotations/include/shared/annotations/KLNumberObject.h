#pragma once

#include "shared/annotations/KLArtworkTextObject.h"

// The numbered badge: a filled square, circle or badge with a pointer,
// carrying a number or a run of equal letters that the numbering generator
// (KLNumberStyleGenerator) hands out per document and shape. The user may
// retype the value in place within the numbering's rules; the font is fitted
// to the badge whenever text or size change. The pointer badge has a knob
// one knob width beyond its pointer side that turns the badge towards the
// mouse.
//
// Shape types: 0 square, 1 circular, 2 pointer (−1 until set). Numbering
// styles: 0 numbers, 1 small letters, 2 capital letters.
class KLNumberObject : public KLArtworkTextObject
{
public:
    static constexpr qint32 kSquare = 0;
    static constexpr qint32 kCircular = 1;
    static constexpr qint32 kPointer = 2;
    static constexpr qint32 kShapeTypeCount = 3;

    KLNumberObject();

    QString className() const override;

    qint32 shapeType() const { return mNumberingType; }
    // No undo; a type outside 0 to 2 is refused.
    void setShapeType(qint32 type);
    qint32 numberingStyle() const { return mNumberingStyle; }
    // Changes the style (undoably) and always takes the generator's next
    // value of the badge's shape and style as the text.
    void setNumberingStyle(qint32 style);
    // Changes the style, undoably, keeping the text.
    void changeNumberingStyle(qint32 style);

    platform::BezierPath unifiedPath() const override { return body(); }

    // --- Geometry, knobs, drawing ---------------------------------------------------------
    QRectF bounds() const override;
    QRectF boundsWithoutSelection() const override;
    QRectF visibleTextBounds() const override;
    qint64 hitTest(const QPointF &point) const override;
    bool supportsKnob(qint64 partCode) const override;
    // Places the pointer knob one knob width beyond the pointer side.
    void resetCurrentTailTip();
    // Turns the badge so that its pointer side faces the point.
    void moveControlPointPartCode(qint64 partCode, const QPointF &from, const QPointF &to) override;
    bool resizeFromPoint(const QPointF &from, const QPointF &to, const QPointF &anchorPoint,
                         qint64 anchorCode) override;
    void setSize(const QSizeF &size) override;
    // setSize() and a refitted font.
    void setNumberObjectSize(const QSizeF &size);
    void setSelectionState(bool selected) override;
    bool isFlippable() const override { return true; }
    qint64 objectStyleTags() const override { return 8384; }
    bool supportsAllFillStyles() const override { return false; }
    void drawInRect(const QRectF &rect) override;
    void drawSelectedState() override;
    void drawContentForHitBitmap() const override;

    // --- Text -------------------------------------------------------------------------------
    bool shouldDelegateAction() const override { return !textBox(); }
    void endTextEditing() override;
    bool validateText(const QString &typed) override;
    void resetFontSize(const QString &text) override;
    // Fits the font: whole points up or down until the text nearly fills
    // the text area divided by 1.8; 0 when it fits at no size.
    void resetFontSize();
    // The badges that remain after one was removed: the next badge of this
    // kind continues after the last of them.
    void resetProperties(const QList<std::shared_ptr<KLDrawableObject>> &remaining) override;

    // --- Properties and XML -------------------------------------------------------------------
    void loadProperties(const QVariantMap &properties);
    void setProperties(const QVariantMap &properties);
    void fillBasicProperties(QVariantMap &properties) const override;
    void addBasicProperties(const QVariantMap &properties) override;
    QStringList bindableKeyPaths() const override;
    void serializeWithObject(const KLXmlWriter &writer, const KLXmlWriter::Element &element) const override;
    void setAttributes(const platform::XmlAttributes &attributes) override;
    // A stored value that cannot be read leaves the badge the value it was
    // given, so that it shows one and is stored with it.
    void setTextData(const QString &text) override;
    void parserDidEndElement(platform::XmlParser &parser, const QString &elementName) override;

protected:
    const Property *propertyForKey(const QString &key) const override;

private:
    // Points the generator at this badge's shape and style.
    void aimGenerator() const;
    void takeBodyOfType(qint32 type);

    qint32 mNumberingType = -1;
    qint32 mNumberingStyle = 0;
};
