#pragma once

#include "app/imageeditor/KLResizeDocumentController.h"

// The image-size sheet ("ImageResize"): the confirmed size scales the
// document about its canvas's top left corner, the canvas, the picture and
// every annotation alike (each annotation's centre and size), as one undo
// step; the annotations stay editable. Then it posts
// "KLDocumentUpdateSizeNotification" (sender: the document) and hands the
// size on.
class KLResizeDocumentImageController : public KLResizeDocumentController
{
public:
    using KLResizeDocumentController::KLResizeDocumentController;

    // The scaling itself, without the sheet.
    static void scaleDocumentToSize(KLImageDocument &document, const QSizeF &size);
    // Scales another document (a copy of the one shown, for an export) to the
    // fields' size, without touching the editor; the completion hears whether
    // it did.
    void resizeDocumentWithoutUIUpdation(const std::shared_ptr<KLImageDocument> &document,
                                         const std::function<void(bool resized)> &completion);

protected:
    QString nibName() const override { return QStringLiteral("ImageResize"); }
    QString descriptionText() const override;
    void resizeWithNewSize(const QSizeF &size) override;
};
