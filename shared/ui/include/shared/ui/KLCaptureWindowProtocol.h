#pragma once

// Windows of capture sessions whose owner decides whether they may take the
// keyboard.
class KLCaptureWindowProtocol
{
public:
    virtual ~KLCaptureWindowProtocol() = default;
    virtual void setCanBecomeKeyWindow(bool canBecomeKey) = 0;
};
