#pragma once

#include "platform/ui/Button.h"

// Told when the pointer enters and leaves; both optional.
class KLHoverImageButtonDelegate
{
public:
    virtual ~KLHoverImageButtonDelegate() = default;
    virtual void didMouseEnter() {}
    virtual void didMouseExit() {}
};

// A button that shows its hover image while the pointer is over it and its
// normal image after it left (the image it was made with until then). The
// pointer is tracked over the bounds the button had when it was made.
class KLHoverImageButton : public platform::Button
{
    Q_OBJECT
public:
    explicit KLHoverImageButton(const QRectF &frame = {}, QWidget *parent = nullptr);
    ~KLHoverImageButton() override;

    platform::Image normalImage() const { return mNormalImage; }
    void setNormalImage(const platform::Image &image) { mNormalImage = image; }
    platform::Image hoverImage() const { return mHoverImage; }
    void setHoverImage(const platform::Image &image) { mHoverImage = image; }
    KLHoverImageButtonDelegate *delegate() const { return mDelegate; }
    // Not owned.
    void setDelegate(KLHoverImageButtonDelegate *delegate) { mDelegate = delegate; }

    void mouseEntered(const platform::Event &event) override;
    void mouseExited(const platform::Event &event) override;

private:
    platform::Image mNormalImage;
    platform::Image mHoverImage;
    KLHoverImageButtonDelegate *mDelegate = nullptr;
    int mTrackingArea = 0;
};
