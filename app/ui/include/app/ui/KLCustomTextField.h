#pragma once

#include "platform/graphics/AttributedString.h"
#include "platform/ui/View.h"

// A text that draws only its styled string in its bounds: no panel, border
// or background.
class KLCustomTextField : public platform::View
{
    Q_OBJECT
public:
    explicit KLCustomTextField(QWidget *parent = nullptr);

    const platform::AttributedString &attributedStringValue() const { return mValue; }
    void setAttributedStringValue(const platform::AttributedString &value);

    bool isFlipped() const override { return true; }
    void drawRect(const QRectF &dirtyRect) override;

private:
    platform::AttributedString mValue;
};
