#include "shared/textediting/KLTextEditingHost.h"

#include "shared/textediting/KLTextEditorView.h"

#include "shared/annotations/KLTextEditing.h"

#include "platform/graphics/Geometry.h"
#include "platform/ui/View.h"

KLTextEditingHost::KLTextEditingHost(platform::View &canvas) : mCanvas(canvas) {}

KLTextEditingHost::~KLTextEditingHost()
{
    delete mTextBox.data();
}

void KLTextEditingHost::setDocumentTransform(qreal zoom, const platform::AffineTransform &documentToCanvas)
{
    mZoom = zoom > 0.0 ? zoom : 1.0;
    mDocumentToCanvas = documentToCanvas;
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
    box.changeFrame(rect);
    const QRectF frame = box.frame().toAlignedRect();
    const QRectF canvas = mCanvas.bounds();
    box.setMaxBounds(QRectF(0, 0, platform::geom::maxX(canvas) - frame.x(),
                            platform::geom::maxY(frame) - platform::geom::minY(canvas)));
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
    box.hide();
    if (KLTextEditing *source = box.textBoxDataSource())
        source->setText(box.string());
    if (KLTextboxDelegate *delegate = box.textBoxDelegate())
        delegate->finishEditing();
    box.setString(QString());
    mCanvas.setFocus(Qt::OtherFocusReason);
}
