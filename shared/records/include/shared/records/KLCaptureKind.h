#pragma once

#include <QString>
#include <optional>

// The kinds of screenshot a capture request names. The numbers are the ids
// the programs exchange and the tags of the capture items of the status menu.
enum class KLCaptureKind : qint32 {
    AreaRectangle = 1,
    AreaCircle = 2,
    Window = 3,
    AreaFreehand = 5,
    FullScreen = 6,
    TimedFullScreen = -6,
    // Menu capture in two steps: the first arms it, the second grabs the open menu.
    MenuCapture = 7,
    MenuCaptureSecondStep = -1,
    FrozenScreen = 12,
    // The selection mode used last ("PreviousSelectedShape"); replaced by that
    // mode before the capture starts.
    PreviousSelectionMode = -2,
};

// The kind of an id; none for an id no capture has.
std::optional<KLCaptureKind> captureKindFromId(qint64 id);
constexpr qint32 captureId(KLCaptureKind kind)
{
    return static_cast<qint32>(kind);
}
// The kinds the selection mode serves: the three areas, window and frozen screen.
bool isSelectionCaptureKind(KLCaptureKind kind);
bool isFullScreenCaptureKind(KLCaptureKind kind);
// "full screen", "timed full screen", ... for the log.
QString captureKindName(KLCaptureKind kind);
