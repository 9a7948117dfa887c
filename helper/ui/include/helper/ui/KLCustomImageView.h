#pragma once

#include "platform/ui/ImageView.h"

// An image view by which its window is dragged: a press on the image starts
// the window manager's move of the window.
class KLCustomImageView : public platform::ImageView
{
    Q_OBJECT
public:
    using ImageView::ImageView;

    bool mouseDownCanMoveWindow() const { return true; }
    void mouseDown(const platform::Event &event) override;
};
