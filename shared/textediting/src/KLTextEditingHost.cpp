/*
 * Lends a canvas one reusable text box for editing text in place. getTextBoxWithRect makes the box
 * on first use, places it through the document transform, limits its growth and gives it the
 * focus; finishEditing hides it and hands its text to the data source. Transform and growth area
 * are read when the box is fetched, so they must be set before that.
 */
#include "shared/textediting/KLTextEditingHost.h"

#include "shared/textediting/KLTextEditorView.h"

#include "shared/annotations/KLTextEditing.h"

#include "platform/graphics/Geometry.h"
#include "platform/ui/View.h"

#include <algorithm>

KLTextEditingHost::KLTextEditingHost(platform::View &canvas) : mCanvas(canvas) {}

KLTextEditingHost::~KLTextEditingHost()
{
    delete mTextBox.data();
}

void KLTextEditingHost::setDocumentTransform(qreal zoom, const platform::AffineTransform &documentToCanvas)
{
    // The box's placing divides by the zoom, so zero or less becomes 1.
    mZoom = zoom > 0.0 ? zoom : 1.0;
    mDocumentToCanvas = documentToCanvas;
}

void KLTextEditingHost::setGrowthArea(const QRectF &documentArea)
{
    mGrowthArea = documentArea;
}

QRectF KLTextEditingHost::growthLimit() const
{
    const QRectF canvas = mCanvas.bounds();
    if (mGrowthArea.isEmpty())
        return canvas;
    return canvas.intersected(mDocumentToCanvas.mapRect(mGrowthArea));
}

bool KLTextEditingHost::isEditing() const
{
    return mTextBox && !mTextBox->isHidden();
}

KLTextEditorView *KLTextEditingHost::textBox() const
{
    return mTextBox;
}

KLTextbox *KLTextEditingHost::getTextBoxWithRect(const QRectF &rect)
{
    if (!mTextBox) {
        mTextBox = new KLTextEditorView(&mCanvas);
        mTextBox->setFrame(QRectF(0, 0, 20, 20));
    }
    KLTextEditorView &box = *mTextBox;
    box.setTransformation(platform::AffineTransform::scaling(mZoom, mZoom));
    box.setParentTransform(platform::AffineTransform::concat(platform::AffineTransform::scaling(1.0 / mZoom, 1.0 / mZoom),
                                                             mDocumentToCanvas));
    // The 1/zoom in the parent transform cancels the box's own scaling, so the rect lands where
    // the document transform puts it. Both transforms must be set by now.
    box.changeFrame(rect);
    const QRectF frame = box.frame().toAlignedRect();
    // A box that starts beyond the limit still keeps its own size.
    const QRectF limit = growthLimit();
    // With the frame's left at 100 and the limit's right at 400, the box may become 300 wide.
    box.setMaxBounds(QRectF(0, 0, std::max(frame.width(), platform::geom::maxX(limit) - frame.x()),
                            std::max(frame.height(), platform::geom::maxY(frame) - platform::geom::minY(limit))));
    box.setBorder(false);
    box.setFrame(frame);
    box.show();
    box.raise();
    box.makeFirstResponder();
    return &box;
}

void KLTextEditingHost::finishEditing()
{
    if (!isEditing())
        return;
    KLTextEditorView &box = *mTextBox;
    // Hidden first, so that a finishEditing reached again from the calls below returns at once.
    box.hide();
    if (KLTextEditing *source = box.textBoxDataSource())
        source->setText(box.string());
    if (KLTextboxDelegate *delegate = box.textBoxDelegate())
        delegate->finishEditing();
    box.setString(QString());
    mCanvas.setFocus(Qt::OtherFocusReason);
}
