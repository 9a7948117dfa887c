#pragma once

#include "shared/interaction/KLDrawnObjectCreator.h"

// The blur tool: a box dragged out over the picture, of the panel's kind
// and strength. While it is dragged it blurs the active document's base
// picture as shown, so that what it hides is hidden from the first drag.
// The creation is one undo step.
class KLBlurCreator : public KLDrawnObjectCreator
{
public:
    void mouseDown(const platform::Event &event) override;
    void mouseDragged(const platform::Event &event) override;
    void mouseUp(const platform::Event &event) override;

protected:
    QString cursorImage() const override { return QStringLiteral("Blur_Cursor"); }
};
