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

    const QString &text() const { return mText; }
    void setText(const QString &text) { mText = text; }
    QPointF location() const { return mLocation; }
    void setLocation(const QPointF &location) { mLocation = location; }

    void paint(platform::GraphicsContext &context) override;

private:
    CRenderText(const CRenderText &other) = default;

    QString mText;
    QPointF mLocation;
};
