#pragma once

#include "platform/ui/Button.h"

class KLContinousButton;

// What a repeating button tells: type 0 for each repeat while it is held,
// type 1 for a click that ended before the first repeat.
class KLContinousButtonTarget
{
public:
    virtual ~KLContinousButtonTarget() = default;
    virtual void actionWithType(int type, KLContinousButton *sender) = 0;
};

// A button that repeats while held and tells its target whether an action is
// a repeat or a single click: holding it gives a stream of type 0 and no final
// type 1; a short click gives exactly one type 1. The action name given to it
// is not used.
class KLContinousButton : public platform::Button
{
    Q_OBJECT
public:
    explicit KLContinousButton(const QRectF &frame = {}, QWidget *parent = nullptr);

    KLContinousButtonTarget *realTarget() const { return mRealTarget; }
    // Not owned.
    void setTarget(KLContinousButtonTarget *target) { mRealTarget = target; }

    bool sendAction(const QString &action, platform::Responder *target) override;
    void mouseDown(const platform::Event &event) override;

private:
    KLContinousButtonTarget *mRealTarget = nullptr;
    bool mPeriodicFired = false;
};
