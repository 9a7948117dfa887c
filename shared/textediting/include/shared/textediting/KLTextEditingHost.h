#pragma once

#include "platform/graphics/AffineTransform.h"

#include <QPointer>
#include <QRectF>

class KLTextbox;
class KLTextEditorView;

namespace platform {
class View;
}

// An editing view's side of in-place text editing: its one text box, made
// when first asked for and kept for the view's life, placed over the text
// being edited and taken away again when the editing ends. An editing view
// answers KLToolsSessionView's getTextBoxWithRect() and finishEditing()
// through it.
class KLTextEditingHost
{
public:
    // The canvas is the view the box goes on; its coordinates are y up.
    explicit KLTextEditingHost(platform::View &canvas);
    ~KLTextEditingHost();
    KLTextEditingHost(const KLTextEditingHost &) = delete;
    KLTextEditingHost &operator=(const KLTextEditingHost &) = delete;

    // How document coordinates reach the canvas's: the whole transform,
    // the zoom included, and the zoom alone, at which the box draws text.
    void setDocumentTransform(qreal zoom, const platform::AffineTransform &documentToCanvas);
    // The part of the document (document coordinates) a box may grow into,
    // such as the picture: typed text wraps at its right edge. Empty, the
    // box may grow to the canvas's right and bottom edges.
    void setGrowthArea(const QRectF &documentArea);

    // The box over the rectangle (document coordinates), shown and focused.
    KLTextbox *getTextBoxWithRect(const QRectF &rect);
    // When the box is shown: hides it, gives its string to its data source,
    // tells its delegate and empties it; the canvas takes the focus back.
    void finishEditing();

    bool isEditing() const;
    // The box, once one was asked for.
    KLTextEditorView *textBox() const;

private:
    // Where the box may reach, in the canvas's coordinates.
    QRectF growthLimit() const;

    platform::View &mCanvas;
    QPointer<KLTextEditorView> mTextBox;
    qreal mZoom = 1.0;
    platform::AffineTransform mDocumentToCanvas;
    QRectF mGrowthArea;
};
