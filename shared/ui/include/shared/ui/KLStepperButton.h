#pragma once

#include "platform/ui/Button.h"

// An arrow of KLCustomStepper: tag 1 shows "Control_Knob", tag 2 "SelKnob",
// centred at their own size; a disabled button, or one of another tag,
// shows nothing.
class KLStepperButton : public platform::Button
{
    Q_OBJECT
public:
    enum Tag : qint64 { kUpTag = 1,
                        kDownTag = 2 };

    explicit KLStepperButton(QWidget *parent = nullptr);

    void drawRect(const QRectF &dirtyRect) override;
};
