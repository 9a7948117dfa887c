#pragma once

#include <QRectF>

class KLMainWindowAreas;
class KLMainWindowParts;

// The edit layout's capture tray (the browser at the window's bottom): its
// collapse and reopening, and the button at its top that does either.
class KLCaptureTray
{
public:
    KLCaptureTray(KLMainWindowAreas &areas, KLMainWindowParts &parts);

    bool isHidden() const { return mHidden; }
    // Open without sliding it: the organizer's browser is no tray.
    void reset() { mHidden = false; }
    // Collapses an open tray, reopens a collapsed one.
    void toggle(bool animated);
    // Collapses the tray, whether it was open or not.
    void collapse(bool animated);
    void setButtonVisible(bool visible);
    // The button's image and tool tip for the tray as it is.
    void updateButton();
    // The button's frame in window coordinates; empty while it is hidden.
    QRectF buttonFrame() const;

private:
    KLMainWindowAreas &mAreas;
    KLMainWindowParts &mParts;
    bool mHidden = false;
};
