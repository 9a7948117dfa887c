#pragma once

#include <QRectF>
#include <QSizeF>
#include <QString>

class KLTextRenderer;
class KLTextbox;

// What a text-bearing annotation (text object, shape text, callout, number
// badge) offers the in-place text box and the editing handlers. Every
// implementation is also a KLDrawableObject, whose geometry (location,
// moveToLocation, setSize, hitTest, cursorAtPoint, bounds, toolId) the
// handlers use beside this.
//
// The operations with a body here are optional: their answers are those of
// an annotation that does not take part (every text valid, click-and-type
// accepted, the handler's action passed on).
class KLTextEditing
{
public:
    virtual ~KLTextEditing() = default;

    virtual QString text() const = 0;
    // Registers the previous text for undo; equal text changes nothing.
    virtual void setText(const QString &text) = 0;
    // The rectangle the text is laid into, in image coordinates. The first
    // request may size an object made by a click.
    virtual QRectF textBounds() = 0;
    virtual QRectF maxBounds() = 0;
    virtual void beginTextEditingWithBox(KLTextbox *box) = 0;
    virtual void endTextEditing() = 0;
    virtual bool isTextBoxResizable() const = 0;
    virtual bool shouldSetBorder() const { return false; }
    virtual KLTextRenderer *textRenderer() = 0;
    // The box grew to this frame (host view coordinates).
    virtual void textBoxFrameDidChange(const QRectF &) {}
    // Sets the font size while resizing and tells the panels.
    virtual void changeFontSize(qreal size) = 0;
    virtual qreal fontSize() const = 0;
    // Whether the object takes click-and-type (its box then grows with the
    // text); asking for it answers whether it was accepted.
    virtual bool setClickAndTypeText(bool clickAndType) { return clickAndType; }
    virtual QSizeF selectionKnobSize() const { return { 12.0, 12.0 }; }
    // Whether a string typed into the box may be inserted.
    virtual bool validateText(const QString &) { return true; }
    // Characters were deleted from the box, which now holds `text`.
    virtual void resetFontSize(const QString &) {}
    // Whether a press that ends the editing goes on to the handler below.
    virtual bool shouldDelegateAction() const { return true; }
};
