#pragma once

#include "platform/ui/Control.h"

namespace platform {

// A momentary push button: a left press highlights it, the highlight follows
// the pointer in and out of the button while the mouse is held, and a release
// inside sends the action. It draws nothing of its own; subclasses draw their
// face in drawRect(), reading isHighlighted().
class Button : public Control
{
    Q_OBJECT
public:
    explicit Button(QWidget *parent = nullptr);

    bool isHighlighted() const { return mHighlighted; }
    void setHighlighted(bool highlighted);

    // Sends the action as a click would, when the button is enabled.
    void performClick();

    void mouseDown(const Event &event) override;
    void mouseDragged(const Event &event) override;
    void mouseUp(const Event &event) override;

private:
    bool isInside(const Event &event) const;

    bool mTracking = false;
    bool mHighlighted = false;
};

} // namespace platform
