#pragma once

#include <QRect>

#include <functional>

class KLContainerEdgePin;
class QWidget;

// How the editors' side palettes (the image editor's, the video editor's)
// sit in the edit layout's palette container: at the side bar's margins,
// the left one or the leading one as the tool position says, pinned to the
// container's top and bottom at once (so a resize during the slide is
// followed too); animated, sliding in by its own width in 0.5 s, from the
// right when exactly one of mode 1 and the tool position on the right holds.
namespace KLPaletteContainerPlacement {
// The palette's new pin, owned by the view.
KLContainerEdgePin *place(QWidget *view, QWidget *container, int mode, bool animated, std::function<void()> completion,
                          bool toolPositionLeft);
// The view's frame in its window; empty while it is not placed.
QRect frameInWindow(const QWidget *view);
} // namespace KLPaletteContainerPlacement
