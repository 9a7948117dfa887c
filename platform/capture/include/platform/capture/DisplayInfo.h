#pragma once

#include "platform/capture/Display.h"
#include "platform/foundation/Error.h"

#include <QList>
#include <QSize>
#include <memory>

namespace platform {

// The displays of the desktop as the window system reports them now: their
// frames in the global y-up points of Display::frame (the main display
// first), scale factors and mirror sets. DisplayGeometry computes with them.
//
// Back-ends: DisplayInfoRandr (X11's RandR monitors), DisplayInfoQt (Qt's
// screens; no mirror sets but those of equal frames) and NullDisplayInfo,
// chosen by platform::loadBackend() under the name "displays" ("randr",
// "qt", "null").
class DisplayInfo
{
public:
    virtual ~DisplayInfo() = default;

    virtual QString name() const = 0;
    virtual Result<QList<Display>> displays() = 0;
    // The modes the display can be set to, in pixels, in the order the
    // window system lists them; empty where it tells none (Qt's screens, a
    // monitor without outputs).
    virtual Result<QList<QSize>> displayModes(quint32 displayId);

    // A new object of the back-end the loader chooses.
    static std::unique_ptr<DisplayInfo> load();
    // The object of the loader's choice that the capture code's display
    // lists read (KLMultipleScreenCaptureUtility), made on first use; the
    // recordings are handed their displays instead.
    static DisplayInfo &shared();
};

} // namespace platform
