#pragma once

#include "platform/ui/Label.h"

// A text field that draws only its styled string, on one line hanging from
// the top of its bounds: no panel, border or background.
class KLCustomTextField : public platform::Label
{
    Q_OBJECT
public:
    using Label::Label;

    void drawRect(const QRectF &dirtyRect) override;
};
