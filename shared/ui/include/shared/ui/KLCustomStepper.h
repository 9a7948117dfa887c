#pragma once

#include "platform/ui/View.h"

#include <QPointer>

class KLCustomStepperDelegate;
class KLStepperButton;

// Two arrow buttons that step a whole number between a minimum and a maximum
// and tell a delegate the value after every step, also when a limit kept it
// where it was.
class KLCustomStepper : public platform::View
{
    Q_OBJECT
public:
    explicit KLCustomStepper(QWidget *parent = nullptr);

    qint64 currentValue() const { return mCurrentValue; }
    void setCurrentValue(qint64 value) { mCurrentValue = value; }
    qint64 maxValue() const { return mMaxValue; }
    void setMaxValue(qint64 value) { mMaxValue = value; }
    qint64 minValue() const { return mMinValue; }
    void setMinValue(qint64 value) { mMinValue = value; }
    KLCustomStepperDelegate *delegate() const { return mDelegate; }
    // Not owned.
    void setDelegate(KLCustomStepperDelegate *delegate) { mDelegate = delegate; }
    platform::View *stepperView() const { return mStepperView; }
    KLStepperButton *upButton() const { return mUpButton; }
    KLStepperButton *downButton() const { return mDownButton; }

    void increment();
    void decrement();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // The up arrow over the down arrow, each half the height.
    void layoutButtons();
    void report();

    qint64 mCurrentValue = 0;
    qint64 mMaxValue = 0;
    qint64 mMinValue = 0;
    KLCustomStepperDelegate *mDelegate = nullptr;
    platform::View *mStepperView;
    KLStepperButton *mUpButton;
    KLStepperButton *mDownButton;
};
