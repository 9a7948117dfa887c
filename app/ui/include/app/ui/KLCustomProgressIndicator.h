#pragma once

#include "platform/ui/View.h"

// A flat progress bar with rounded ends: the done part in the default colour,
// the rest black.
class KLCustomProgressIndicator : public platform::View
{
    Q_OBJECT
public:
    explicit KLCustomProgressIndicator(QWidget *parent = nullptr);

    double minValue() const { return mMinValue; }
    void setMinValue(double value);
    double maxValue() const { return mMaxValue; }
    void setMaxValue(double value);
    double doubleValue() const { return mValue; }
    void setDoubleValue(double value);

    void drawRect(const QRectF &dirtyRect) override;

private:
    double mMinValue = 0.0;
    double mMaxValue = 100.0;
    double mValue = 0.0;
};
