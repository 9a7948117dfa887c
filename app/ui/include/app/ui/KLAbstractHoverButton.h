#pragma once

#include "platform/ui/Button.h"

// Told when the pointer enters and leaves a hover button; both optional.
class KLHoverButtonDelegate
{
public:
    virtual ~KLHoverButtonDelegate() = default;
    virtual void mouseDidEnter() {}
    virtual void mouseDidExit() {}
};

// A button that knows whether the pointer is over it (mouseHover()), over its
// whole frame as it changes, whether its window is active or not, and tells
// its delegate. A button shown again starts out not hovered.
class KLAbstractHoverButton : public platform::Button
{
    Q_OBJECT
public:
    explicit KLAbstractHoverButton(const QRectF &frame = {}, QWidget *parent = nullptr);

    bool mouseHover() const { return mMouseHover; }
    // Redraws when the value changes.
    virtual void setMouseHover(bool hover);
    KLHoverButtonDelegate *delegate() const { return mDelegate; }
    // Not owned.
    void setDelegate(KLHoverButtonDelegate *delegate) { mDelegate = delegate; }

    void updateTrackingAreas() override;
    void mouseEntered(const platform::Event &event) override;
    void mouseExited(const platform::Event &event) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void updateTrackingArea();

    bool mMouseHover = false;
    KLHoverButtonDelegate *mDelegate = nullptr;
    int mTrackingArea = 0;
};
