/*
 * Maps capture kinds to their ids and names through one table and sorts them into selection and
 * full screen kinds. Reading an id depends on the table: a kind that is not listed there is not
 * recognised.
 */
#include "shared/records/KLCaptureKind.h"

#include <array>
#include <utility>

namespace {

const std::array<std::pair<KLCaptureKind, const char *>, 10> kKinds { {
    { KLCaptureKind::AreaRectangle, "rectangle area" },
    { KLCaptureKind::AreaCircle, "circle area" },
    { KLCaptureKind::Window, "window" },
    { KLCaptureKind::AreaFreehand, "freehand area" },
    { KLCaptureKind::FullScreen, "full screen" },
    { KLCaptureKind::TimedFullScreen, "timed full screen" },
    { KLCaptureKind::MenuCapture, "menu" },
    { KLCaptureKind::MenuCaptureSecondStep, "menu, second step" },
    { KLCaptureKind::FrozenScreen, "frozen screen" },
    { KLCaptureKind::PreviousSelectionMode, "previous selection mode" },
} };

} // namespace

// Compares the id with that of each listed kind; std::nullopt for an unknown one, which
// KLCaptureRequest turns into an error.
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
    case KLCaptureKind::AreaRectangle:
    case KLCaptureKind::AreaCircle:
    case KLCaptureKind::Window:
    case KLCaptureKind::AreaFreehand:
    case KLCaptureKind::FrozenScreen:
        return true;
    // The full screen, menu and previous selection kinds end here, and so does a newly added kind
    // until it gets a case above.
    default:
        return false;
    }
}

bool isFullScreenCaptureKind(KLCaptureKind kind)
{
    return kind == KLCaptureKind::FullScreen || kind == KLCaptureKind::TimedFullScreen;
}

QString captureKindName(KLCaptureKind kind)
{
    for (const auto &[known, name] : kKinds) {
        if (known == kind)
            return QString::fromLatin1(name);
    }
    // A kind without a table entry is named by its id in digits, so the name is not empty.
    return QString::number(captureId(kind));
}
