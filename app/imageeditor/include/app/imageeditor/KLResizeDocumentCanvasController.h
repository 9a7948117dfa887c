#pragma once

#include "app/imageeditor/KLResizeDocumentController.h"

// The canvas-size sheet ("KLCanvasResize"): the confirmed size goes to the
// completion handler as it is; the sheet itself changes nothing.
class KLResizeDocumentCanvasController : public KLResizeDocumentController
{
public:
    using KLResizeDocumentController::KLResizeDocumentController;

protected:
    QString nibName() const override { return QStringLiteral("KLCanvasResize"); }
    QString descriptionText() const override;
    void resizeWithNewSize(const QSizeF &size) override { finishWithSize(size); }
};
