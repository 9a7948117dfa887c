#pragma once

#include "shared/interaction/KLDrawnObjectCreator.h"

// The brush tool: a freehand stroke in the panel's colour, width and shadow,
// curve fitted when it ends. The space bar does not move a stroke being
// drawn. The creation is one undo step.
class KLBrushCreator : public KLDrawnObjectCreator
{
public:
    bool needsSpaceDrag() override { return false; }

    void mouseDown(const platform::Event &event) override;
    void mouseDragged(const platform::Event &event) override;
    void mouseUp(const platform::Event &event) override;

protected:
    QString cursorImage() const override { return QStringLiteral("Brush_Cursor"); }
};
