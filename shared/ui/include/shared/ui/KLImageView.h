#pragma once

#include "platform/ui/ImageView.h"

// An image view that moves its window when dragged: a press in it starts
// moving the window with the pointer.
class KLImageView : public platform::ImageView
{
    Q_OBJECT
public:
    using ImageView::ImageView;

    void mouseDown(const platform::Event &event) override;
};
