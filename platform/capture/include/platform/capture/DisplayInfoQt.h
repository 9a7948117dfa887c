#pragma once

#include "platform/capture/DisplayInfo.h"

namespace platform {

class NativeSpace;

// Qt's screens as displays: where the window system tells no more (a Wayland
// session). Screens of equal geometry form a mirror set; ids are the screens'
// places in Qt's list, counted from 1.
class DisplayInfoQt : public DisplayInfo
{
public:
    QString name() const override;
    Result<QList<Display>> displays() override;

    // Qt's screens laid out as the window system would: their device pixels
    // (on Wayland the output's mode, whose scale may be a fraction Qt's
    // screens round up) from their logical top-left corners.
    static NativeSpace screenSpace();
    // Why there are no screens to tell of (no graphical application); empty
    // when there are.
    static QString unavailableReason();
};

} // namespace platform
