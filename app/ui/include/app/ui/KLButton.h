#pragma once

#include "platform/ui/Button.h"

// A button that takes clicks only where its image is not transparent; a
// click on a transparent pixel, or beside the image, goes to the view behind.
class KLButton : public platform::Button
{
    Q_OBJECT
public:
    using Button::Button;

    platform::View *hitTest(const QPointF &pointInSuperview) override;
};
