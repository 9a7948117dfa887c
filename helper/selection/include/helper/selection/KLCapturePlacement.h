#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <optional>

// Where the small windows of a selection go, and the size presets of the
// dimension panel: pure rules over rectangles in screen coordinates (points,
// y up), without any window.
namespace KLCapturePlacement {

// --- Command panel (the capture and timed-capture buttons) -------------------------------------
enum class CommandPanelType { Selection = 0,
                              Screen = 1 };
// The panel's origin for an area with bounds `area` on a desktop of
// `desktop` (the union of the displays): for a screen, centred on it; for an
// area, outside its right or left edge, or inside it 2 points from its right
// edge, and above it, below it, or inside 2 points above its bottom edge.
QPointF commandPanelOrigin(CommandPanelType type, const QRectF &area, const QRectF &desktop, const QSizeF &panel);

// --- Magnifier and coordinate panel ----------------------------------------------------------
inline constexpr qreal kPointerDistance = 15.0;
inline constexpr int kMagnification = 6;
inline constexpr qreal kMagnifierInset = 4.0;

struct MagnifierPlace
{
    QRectF frame;
    // Above the pointer (it would have left the view at the bottom).
    bool flippedVertically = false;
    // Left of the pointer (it would have left the view on the right).
    bool flippedHorizontally = false;
};
// Right of and below the pointer, flipped above or to its left when it, with
// the coordinate panel hanging below it (`panelFrame`, where the panel
// would go), would leave the view.
MagnifierPlace magnifierPlace(const QPointF &pointer, const QSizeF &magnifier, const QRectF &view, const QRectF &panelFrame);
// The coordinate panel's frame before any edge is considered: below and
// right of the pointer, below the magnifier when there is one.
QRectF coordinatePanelFrame(const QPointF &pointer, const QSizeF &panel, const std::optional<QSizeF> &magnifier);
// The coordinate panel's origin: 15 points right of and below the pointer,
// its bottom 15 points below the pointer near the view's bottom, left of the
// pointer near its right edge; with a magnifier, centred under it, or above
// it when the magnifier stands above the pointer.
QPointF coordinatePanelOrigin(const QPointF &pointer, const QSizeF &panel, const QRectF &view,
                              const std::optional<MagnifierPlace> &magnifier);
// The screen points a magnifier with that inner size shows: a sixth of it,
// rounded.
QSizeF magnifierSampleSize(const QSizeF &inner);

// --- Help panel ---------------------------------------------------------------------------------
inline constexpr qreal kHelpPanelMargin = 20.0;
inline constexpr qreal kHelpPanelBottom = 70.0;
struct HelpPanelPlace
{
    QPointF origin;
    bool atTopLeft = false;
};
// The help panel's place on a display of `display` size, in that display's
// coordinates: centred when `centred`; otherwise in the top-left corner
// (`atTopLeft`) or above the bottom-right one, moving to the other corner
// when the pointer comes within 20 points of it, or, at the bottom right,
// the coordinate panel's lower-right corner does. `panel` is the panel's
// frame where it is now.
HelpPanelPlace helpPanelPlace(bool centred, const QSizeF &display, const QRectF &panel, bool atTopLeft,
                              const QPointF &pointer, const QRectF &coordinatePanel);

// --- Dimension panel ----------------------------------------------------------------------------
inline constexpr qreal kDimensionPanelMargin = 10.0;
// Under the area, horizontally centred, kept 10 points within `bounds` (the
// desktop, or the display under the area while a frame is to be kept
// clear); moved above the area when it would leave at the bottom. With an
// `overlapping` frame to keep clear, the places right of, above, left of and
// below the area are tried in turn where the display has room for them.
QPointF dimensionPanelOrigin(const QRectF &area, const QSizeF &panel, const QRectF &bounds,
                             const std::optional<QRectF> &overlapping = std::nullopt);

struct SizePreset
{
    int tag;
    QString title;
    QSizeF size;
};
inline constexpr int kCustomPresetTag = 7;
// 3840x2160 down to 640x480 and Custom (tag 7, no size).
const QList<SizePreset> &sizePresets();
// The presets offered for a display of that size in pixels: those that fit
// it, and Custom.
QList<SizePreset> offeredPresets(const QSizeF &displayPixels);
// The tag of the preset an area of that size shows (Custom for any other).
int presetTag(const QSizeF &size);
// A typed width or height for an area of the current size: none when it is
// to be ignored (a width of 0, or 1 while the height is at most 1; a height
// of at most 1).
std::optional<qreal> acceptedWidth(qreal typed, const QSizeF &current);
std::optional<qreal> acceptedHeight(qreal typed);
// An area resized to `size` with its top-left corner kept, within the
// display `display` (points): a side as large as the display's takes the
// display's extent.
QRectF resizedArea(const QRectF &area, const QSizeF &size, const QRectF &display);

} // namespace KLCapturePlacement
