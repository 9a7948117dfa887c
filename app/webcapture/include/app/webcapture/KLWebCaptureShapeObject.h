#pragma once

#include "shared/capture/KLCaptureShapeObject.h"

// A marked area or picked element of a web page, in page coordinates: a
// capture shape whose close button sits centred on its top-left corner and
// that shows its eight resize knobs while selected. Only areas (tool
// "4001") can be selected; elements (tool "4002") keep their close button.
class KLWebCaptureShapeObject : public KLCaptureShapeObject
{
public:
    inline static const QString kAreaToolId = QStringLiteral("4001");
    inline static const QString kElementToolId = QStringLiteral("4002");

    KLWebCaptureShapeObject();

    QString className() const override;
    // The base's properties, and "IsFlipped".
    void addBasicProperties(const QVariantMap &properties) override;
    void drawInRect(const QRectF &rect) override;
    void drawSelectedState() override;
    bool isSelectable() const override { return toolId() == kAreaToolId; }
};
