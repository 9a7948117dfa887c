#pragma once

#include <QtGlobal>

// Hears the value of a KLCustomStepper after every step.
class KLCustomStepperDelegate
{
public:
    virtual ~KLCustomStepperDelegate() = default;

    virtual void setFieldValue(qint64 value) = 0;

protected:
    KLCustomStepperDelegate() = default;
    KLCustomStepperDelegate(const KLCustomStepperDelegate &) = default;
    KLCustomStepperDelegate &operator=(const KLCustomStepperDelegate &) = default;
};
