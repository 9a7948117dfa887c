#pragma once

#include "helper/ui/KLLevelIndicatorCell.h"

#include <QWidget>

// A level meter of the recording assistant: the segmented bars of its cell,
// filling from the left, or mirrored about the vertical centre line to
// fill from the right when it pivots.
class KLRightPivotLevelIndicator : public QWidget
{
public:
    explicit KLRightPivotLevelIndicator(bool pivots, QWidget *parent = nullptr);

    KLLevelIndicatorCell &cell() { return mCell; }
    double doubleValue() const { return mCell.value; }
    double maxValue() const { return mCell.maximum; }
    // Capped at the maximum.
    void setDoubleValue(double value);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    KLLevelIndicatorCell mCell;
    bool mPivots;
};
