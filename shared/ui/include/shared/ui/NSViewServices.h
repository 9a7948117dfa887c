#pragma once

class QWidget;

class NSViewServices
{
public:
    NSViewServices() = delete;

    // Device pixels per point of the view's window; 1 for a view that is in no
    // window on a screen, or none.
    static double scaleFactorOfView(const QWidget *view);
};
