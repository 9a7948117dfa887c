#pragma once

#include "shared/interaction/KLDrawnObjectCreator.h"

// The stamp tool: a click places a stamp of the panel's kind and colour at
// the pointer, sized in proportion to the active document's canvas and
// turned by 30 degrees. The placement is one undo step.
class KLStampCreator : public KLDrawnObjectCreator
{
public:
    bool needsSpaceDrag() override { return false; }
    bool shouldShowGuidelines() const override { return false; }

    void mouseDown(const platform::Event &event) override;
    void mouseUp(const platform::Event &event) override;

protected:
    QString cursorImage() const override { return QStringLiteral("StampCurs"); }
};
