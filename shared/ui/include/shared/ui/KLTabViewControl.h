#pragma once

#include "platform/ui/View.h"

class KLTabViewControlDelegate;

// The palette switch of the image editor: two segments, "Tools" and
// "Effects", side by side under corners rounded at the top. A click on the
// other segment presses it; releasing over it asks the delegate, and the
// selection moves only when the delegate agrees. The selected segment shows
// the side bar's colour (its inactive variant in the deactive appearance).
class KLTabViewControl : public platform::View
{
    Q_OBJECT
public:
    explicit KLTabViewControl(QWidget *parent = nullptr);

    int segmentsCount() const { return mSegmentsCount; }
    void setSegmentsCount(int count) { mSegmentsCount = count; }
    int selectedSegment() const { return mSelectedSegment; }
    void setSelectedSegment(int segment) { mSelectedSegment = segment; }
    // -1 for none.
    int pressedSegment() const { return mPressedSegment; }
    KLTabViewControlDelegate *delegate() const { return mDelegate; }
    // Not owned.
    void setDelegate(KLTabViewControlDelegate *delegate) { mDelegate = delegate; }
    bool deactiveAppearance() const { return mDeactiveAppearance; }
    void setDeactiveAppearance(bool deactive);

    // The segment under a point: the control is split in two halves of its
    // visible width, whatever the number of segments; 0 for a control
    // narrower than 2 points.
    int imageIndexAtPoint(const QPointF &point) const;

    void drawRect(const QRectF &dirtyRect) override;
    void mouseDown(const platform::Event &event) override;
    void mouseUp(const platform::Event &event) override;

private:
    int mSegmentsCount = 2;
    int mSelectedSegment = 0;
    int mPressedSegment = -1;
    bool mMouseDown = false;
    KLTabViewControlDelegate *mDelegate = nullptr;
    bool mDeactiveAppearance = false;
};
