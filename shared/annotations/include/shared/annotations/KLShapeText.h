#pragma once

#include "shared/annotations/KLAnnotationText.h"
#include "shared/annotations/KLShapeObject.h"
#include "shared/annotations/KLTextEditing.h"

// A closed shape with text laid out centred inside it and edited in place.
// The text area is the shape's box, unrotated, inset by 6 on every side; the
// polygon placed point by point (3) and the free outline (5) have none.
// Hit code 6 is the text area (a double click edits it).
class KLShapeText : public KLShapeObject, public KLTextEditing, public KLTextAttributesDelegate
{
public:
    static constexpr qint64 kHitTextArea = 6;

    KLShapeText();

    QString className() const override;
    bool hasTextArea() const;
    bool isEditing() const { return mIsEditing; }
    KLTextAttributes &textAttributes() { return mText.attributes(); }
    const KLTextAttributes &textAttributes() const { return mText.attributes(); }
    KLTextbox *textBox() const { return mText.textBox(); }

    // --- Geometry and drawing ----------------------------------------------------------
    QRectF visibleTextBounds() const;
    qint64 hitTest(const QPointF &point) const override;
    QCursor cursorAtPoint(const QPointF &point) const override;
    void rotateByAngle(qreal angle) override;
    void setSize(const QSizeF &size) override;
    bool resizeFromPoint(const QPointF &from, const QPointF &to, const QPointF &anchorPoint,
                         qint64 anchorCode) override;
    bool isResizable() const { return !isLocked(); }
    qint64 objectStyleTags() const override;
    void drawInRect(const QRectF &rect) override;

    // --- Text ----------------------------------------------------------------------------
    QString text() const override { return mText.text(); }
    void setText(const QString &text) override;
    // The text area; one of no size, or of 1 × 1, is a square of the font size.
    QRectF textBounds() override;
    QRectF maxBounds() override { return transformedPath().bounds(); }
    void beginTextEditingWithBox(KLTextbox *box) override;
    void endTextEditing() override;
    bool isTextBoxResizable() const override { return false; }
    KLTextRenderer *textRenderer() override { return &mText.renderer(); }
    void changeFontSize(qreal size) override;
    qreal fontSize() const override { return textAttributes().fontSize(); }
    QVariantMap textProperties() const { return textAttributes().properties(); }
    void propertyWillChangeForKey(const QString &key) override;
    void propertyDidChangeForKey(const QString &key) override;
    std::shared_ptr<KLUndoManager> getActiveUndoManager() const override { return currentUndoManager(); }

    // --- Properties and XML -------------------------------------------------------------------
    void setProperties(const QVariantMap &properties);
    void fillBasicProperties(QVariantMap &properties) const override;
    void addBasicProperties(const QVariantMap &properties) override;
    QStringList bindableKeyPaths() const override;
    void setAttributes(const platform::XmlAttributes &attributes) override;
    void setTextData(const QString &text) override;

protected:
    KLBindable *bindableObjectForKey(const QString &key) override;
    void writeTextContent(const KLXmlWriter &writer, const KLXmlWriter::Element &element) const override;

private:
    bool mIsEditing = false;
    KLAnnotationText mText { this };
};
