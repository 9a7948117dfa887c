#pragma once

#include "platform/ui/Button.h"

class KLSimpleHoverButton;

// Told when the pointer first enters a simple hover button and when it leaves.
class KLSimpleHoverButtonDelegate
{
public:
    virtual ~KLSimpleHoverButtonDelegate() = default;
    virtual void hoverDidBegin(KLSimpleHoverButton *button) = 0;
    virtual void hoverDidEnd(KLSimpleHoverButton *button) = 0;
};

// A button that shows its hover image while the pointer is over it and its
// default image (the one it was made with) otherwise, reacting only while its
// window is the active one. Its delegate hears of the first entry and of the
// leaving.
class KLSimpleHoverButton : public platform::Button
{
    Q_OBJECT
public:
    explicit KLSimpleHoverButton(const QRectF &frame = {}, const platform::Image &image = {},
                                 QWidget *parent = nullptr);

    platform::Image hoverImage() const { return mHoverImage; }
    void setHoverImage(const platform::Image &image) { mHoverImage = image; }
    KLSimpleHoverButtonDelegate *hoverDelegate() const { return mHoverDelegate; }
    // Not owned.
    void setHoverDelegate(KLSimpleHoverButtonDelegate *delegate) { mHoverDelegate = delegate; }

    // Shows the default image again.
    void resetImage();

    void updateTrackingAreas() override;
    void mouseEntered(const platform::Event &event) override;
    void mouseExited(const platform::Event &event) override;
    void mouseMoved(const platform::Event &event) override;

private:
    void updateHoveringArea();

    platform::Image mHoverImage;
    platform::Image mDefaultImage;
    KLSimpleHoverButtonDelegate *mHoverDelegate = nullptr;
    bool mEntered = false;
    int mTrackingArea = 0;
};
