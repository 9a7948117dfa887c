#pragma once

#include "platform/ui/Button.h"

// Told when the pointer enters and leaves a check box.
class KLCheckBoxDelegate
{
public:
    virtual ~KLCheckBoxDelegate() = default;
    virtual void mouseEnteredOnCheckBox() {}
    virtual void mouseExitedFromCheckBox() {}
};

// A check box drawn with five pictures: on, off and pressed, and on and off
// while disabled ("Select_bt_…" unless replaced). Its value is 1 for on and
// anything else for off; a click does not change it: the owner's action sets
// the new value. With interaction disabled, clicks go to the views behind it
// while the delegate still hears the pointer come and go. Assistive
// technologies read it as a check box and can press it.
class KLCheckBox : public platform::Button
{
    Q_OBJECT
public:
    explicit KLCheckBox(const QRectF &frame = {}, QWidget *parent = nullptr);

    void setState(int value) override;

    bool disableInteraction() const { return mDisableInteraction; }
    void setDisableInteraction(bool disable) { mDisableInteraction = disable; }
    KLCheckBoxDelegate *delegate() const { return mDelegate; }
    // Not owned.
    void setDelegate(KLCheckBoxDelegate *delegate) { mDelegate = delegate; }

    platform::Image onStateImage() const { return mOnStateImage; }
    void setOnStateImage(const platform::Image &image) { mOnStateImage = image; }
    platform::Image offStateImage() const { return mOffStateImage; }
    void setOffStateImage(const platform::Image &image) { mOffStateImage = image; }
    // Shown while pressed once refresh() has run.
    platform::Image pressedStateImage() const { return mPressedStateImage; }
    void setPressedStateImage(const platform::Image &image) { mPressedStateImage = image; }
    platform::Image disabledOnStateImage() const { return mDisabledOnStateImage; }
    void setDisabledOnStateImage(const platform::Image &image) { mDisabledOnStateImage = image; }
    platform::Image disabledOffStateImage() const { return mDisabledOffStateImage; }
    void setDisabledOffStateImage(const platform::Image &image) { mDisabledOffStateImage = image; }

    // Shows the picture of the present value and enabled state, and takes the
    // pressed picture again (after a caller replaced pictures).
    void refresh();

    platform::View *hitTest(const QPointF &pointInSuperview) override;
    void mouseEntered(const platform::Event &event) override;
    void mouseExited(const platform::Event &event) override;

    QAccessible::Role accessibilityRole() const override { return QAccessible::CheckBox; }
    QVariant accessibilityValue() const override;
    bool accessibilityPerformPress() override;

protected:
    void changeEvent(QEvent *event) override;

private:
    void updateImage();

    bool mDisableInteraction = false;
    KLCheckBoxDelegate *mDelegate = nullptr;
    platform::Image mOnStateImage;
    platform::Image mOffStateImage;
    platform::Image mPressedStateImage;
    platform::Image mDisabledOnStateImage;
    platform::Image mDisabledOffStateImage;
    int mTrackingArea = 0;
};
