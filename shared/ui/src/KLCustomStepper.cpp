/*
 * Steps a value by one within its limits and reports it to a delegate. The two buttons reach
 * increment and decrement through actions known by a string, so the names declared here and those
 * set on the buttons must match. Each resize lays the buttons out again.
 */
#include "shared/ui/KLCustomStepper.h"

#include "shared/ui/KLCustomStepperDelegate.h"
#include "shared/ui/KLInterfaceStrings.h"
#include "shared/ui/KLStepperButton.h"

#include <QResizeEvent>

namespace {
// The stepper's own size: two arrows one above the other.
constexpr int kStepperWidth = 13;
constexpr int kStepperHeight = 23;
} // namespace

KLCustomStepper::KLCustomStepper(QWidget *parent)
    : View(parent), mStepperView(new platform::View(this)), mUpButton(new KLStepperButton(mStepperView)), mDownButton(new KLStepperButton(mStepperView))
{
    declareAction(QStringLiteral("increment:"), [this](QObject *) { increment(); });
    declareAction(QStringLiteral("decrement:"), [this](QObject *) { decrement(); });
    mUpButton->setTag(KLStepperButton::kUpTag);
    mUpButton->setAccessibleName(KLInterfaceStrings::localized(QStringLiteral("StepperUp")));
    mDownButton->setAccessibleName(KLInterfaceStrings::localized(QStringLiteral("StepperDown")));
    mUpButton->setTarget(this);
    mUpButton->setAction(QStringLiteral("increment:"));
    mDownButton->setTag(KLStepperButton::kDownTag);
    mDownButton->setTarget(this);
    mDownButton->setAction(QStringLiteral("decrement:"));
    resize(kStepperWidth, kStepperHeight);
    // Qt holds back the resize event of a widget that is not shown yet, so the first layout is
    // asked for here.
    layoutButtons();
}

void KLCustomStepper::resizeEvent(QResizeEvent *event)
{
    View::resizeEvent(event);
    layoutButtons();
}

void KLCustomStepper::layoutButtons()
{
    mStepperView->setGeometry(rect());
    // At a height of 23 both buttons are 11.5 high, and the up button takes the half with the
    // larger y.
    const double half = height() / 2.0;
    mUpButton->setFrame(QRectF(0, half, width(), height() - half));
    mDownButton->setFrame(QRectF(0, 0, width(), half));
}

void KLCustomStepper::increment()
{
    // A value already at or above the maximum is left as it is, not pulled back to it.
    if (mCurrentValue < mMaxValue)
        ++mCurrentValue;
    // Reported even when the limit stopped the step and the value is unchanged; decrement does the
    // same.
    report();
}

void KLCustomStepper::decrement()
{
    if (mMinValue < mCurrentValue)
        --mCurrentValue;
    report();
}

void KLCustomStepper::report()
{
    if (mDelegate)
        mDelegate->setFieldValue(mCurrentValue);
}
