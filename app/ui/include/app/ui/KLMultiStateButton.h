#pragma once

#include "platform/ui/Button.h"

// A button with a number of states and a current one (0 at first); its owner
// decides what the states mean and how they advance.
class KLMultiStateButton : public platform::Button
{
    Q_OBJECT
public:
    using Button::Button;

    qint64 numberOfStates() const { return mNumberOfStates; }
    void setNumberOfStates(qint64 count) { mNumberOfStates = count; }
    qint64 currentState() const { return mCurrentState; }
    void setCurrentState(qint64 state) { mCurrentState = state; }

private:
    qint64 mNumberOfStates = 0;
    qint64 mCurrentState = 0;
};
