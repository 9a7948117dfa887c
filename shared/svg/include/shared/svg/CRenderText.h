#pragma once

#include "shared/svg/CRenderObject.h"

#include <QPointF>
#include <QString>

// A recorded text, drawn with the default font at its location in the
// coordinates it is painted in; its transform and style do not apply.
class CRenderText : public CRenderObject
{
public:
    CRenderText();
    ~CRenderText() override;

    std::unique_ptr<CRenderObject> copy() const override;

    void setText(const QString &text) { mText = text; }
    void setLocation(const QPointF &location) { mLocation = location; }

    void paint(platform::GraphicsContext &context) override;
    std::optional<QRectF> paintedBounds() const override;

private:
    CRenderText(const CRenderText &other) = default;

    QString mText;
    QPointF mLocation;
};
