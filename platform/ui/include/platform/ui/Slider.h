#pragma once

#include "platform/ui/Control.h"
#include "platform/ui/SliderCell.h"

#include <memory>

namespace platform {

// A horizontal slider: a knob dragged along a bar between a minimum and a
// maximum value. A press on the bar moves the knob there and drags it; the
// action goes out as the value changes (continuous) or on release. Its cell
// draws it. Drawn in its own coordinates with y growing downwards.
class Slider : public Control
{
    Q_OBJECT
public:
    explicit Slider(QWidget *parent = nullptr);
    ~Slider() override;

    SliderCell &cell() const { return *mCell; }
    // Replaces the cell; the slider's values and action stay.
    void setCell(std::unique_ptr<SliderCell> cell);

    double minValue() const { return mMinValue; }
    void setMinValue(double value);
    double maxValue() const { return mMaxValue; }
    void setMaxValue(double value);
    // Kept within the range.
    double doubleValue() const { return mValue; }
    void setDoubleValue(double value);
    bool isContinuous() const { return mContinuous; }
    void setContinuous(bool continuous) { mContinuous = continuous; }
    int numberOfTickMarks() const { return mTickMarks; }
    void setNumberOfTickMarks(int count);

    void drawRect(const QRectF &dirtyRect) override;
    void mouseDown(const Event &event) override;
    void mouseDragged(const Event &event) override;
    void mouseUp(const Event &event) override;

    QAccessible::Role accessibilityRole() const override { return QAccessible::Slider; }
    QVariant accessibilityValue() const override { return mValue; }

private:
    void trackTo(const QPointF &point);

    std::unique_ptr<SliderCell> mCell;
    double mMinValue = 0.0;
    double mMaxValue = 1.0;
    double mValue = 0.0;
    bool mContinuous = true;
    int mTickMarks = 0;
    bool mTracking = false;
};

} // namespace platform
