#include "shared/records/KLCaptureKind.h"

#include <array>
#include <utility>

namespace {

using Kind = KLCaptureKind;

const std::array<std::pair<Kind, const char *>, 10> kKinds { {
    { Kind::AreaRectangle, "rectangle area" },
    { Kind::AreaCircle, "circle area" },
    { Kind::Window, "window" },
    { Kind::AreaFreehand, "freehand area" },
    { Kind::FullScreen, "full screen" },
    { Kind::TimedFullScreen, "timed full screen" },
    { Kind::MenuCapture, "menu" },
    { Kind::MenuCaptureSecondStep, "menu, second step" },
    { Kind::FrozenScreen, "frozen screen" },
    { Kind::PreviousSelectionMode, "previous selection mode" },
} };

} // namespace

std::optional<KLCaptureKind> captureKindFromId(qint64 id)
{
    for (const auto &[kind, name] : kKinds) {
        if (captureId(kind) == id)
            return kind;
    }
    return std::nullopt;
}

bool isSelectionCaptureKind(KLCaptureKind kind)
{
    switch (kind) {
    case Kind::AreaRectangle:
    case Kind::AreaCircle:
    case Kind::Window:
    case Kind::AreaFreehand:
    case Kind::FrozenScreen:
        return true;
    default:
        return false;
    }
}

bool isFullScreenCaptureKind(KLCaptureKind kind)
{
    return kind == Kind::FullScreen || kind == Kind::TimedFullScreen;
}

QString captureKindName(KLCaptureKind kind)
{
    for (const auto &[known, name] : kKinds) {
        if (known == kind)
            return QString::fromLatin1(name);
    }
    return QString::number(captureId(kind));
}
