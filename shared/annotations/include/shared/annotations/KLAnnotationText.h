#pragma once

#include "shared/annotations/KLTextAttributes.h"
#include "shared/annotations/KLTextRenderer.h"
#include "shared/annotations/KLTextbox.h"

#include "platform/graphics/AttributedString.h"

#include <QRectF>
#include <QString>

#include <memory>

// The text of a text-bearing annotation: its characters, their style record
// (whose delegate is the annotation), the renderer that lays them out, and
// the text box that edits them while one is open. The annotations hold one
// each and answer the text contract through it.
class KLAnnotationText
{
public:
    explicit KLAnnotationText(KLTextAttributesDelegate *owner);

    QString text() const { return mText; }
    void setText(const QString &text) { mText = text; }
    KLTextAttributes &attributes() { return *mAttributes; }
    const KLTextAttributes &attributes() const { return *mAttributes; }
    KLTextRenderer &renderer() { return mRenderer; }
    KLTextbox *textBox() const { return mTextBox; }
    void setTextBox(KLTextbox *box) { mTextBox = box; }

    // Sets the font size and posts kAnnotationPropertyChangedFromModalNotification
    // with the sender and the new size.
    void changeFontSize(qreal size, const void *sender);
    // Tells an open box to draw again.
    void updateTextBox(KLTextEditing *dataSource);

    // The stored rich text of the characters: RTF of the style record's
    // attributed string with its alpha block, as text.
    QString storedText() const;
    // The text of stored rich text. For a record read from an older
    // document the style comes from the rich text's first character.
    platform::AttributedString readStoredText(const QString &stored);
    // Takes the text of stored rich text; a record left without any style
    // takes the text tool's defaults.
    void takeStoredText(const QString &stored);

    // After a resize from `oldWidth` at `oldFontSize`: a corner knob (1, 4,
    // 16, 64) scales the font with the width, while no box is open; an edge
    // knob keeps it. Mirroring keeps the size positive.
    void scaleFontAfterResize(qreal oldFontSize, qreal oldWidth, qreal newWidth, qint64 anchorCode,
                              const void *sender);

    // Lays out and draws the text into the integral rectangle enclosing
    // `box`, turned by `angle` degrees about `centre`, centred vertically or
    // from the top, with editing and the caret off; nothing while a box is
    // open over it (the box shows the text) or for no text.
    void draw(const QRectF &box, qreal angle, const QPointF &centre, bool verticallyCentred, bool clipped);

private:
    QString mText;
    std::unique_ptr<KLTextAttributes> mAttributes;
    KLTextRenderer mRenderer;
    KLTextbox *mTextBox = nullptr;
};
