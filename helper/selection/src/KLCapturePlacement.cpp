#include "helper/selection/KLCapturePlacement.h"

#include <cmath>

namespace KLCapturePlacement {

namespace {

constexpr qreal kCommandPanelGap = 2.0;

qreal commandPanelX(const QRectF &area, const QRectF &desktop, qreal width)
{
    if (area.left() > desktop.right() - width)
        return area.left() - width - kCommandPanelGap;
    if (desktop.left() + width > area.right())
        return area.right() + kCommandPanelGap;
    if (area.right() > desktop.right())
        return desktop.right() - width;
    return area.right() - width - kCommandPanelGap;
}

qreal commandPanelY(const QRectF &area, const QRectF &desktop, qreal height)
{
    if (desktop.top() + height > area.bottom())
        return area.bottom() + kCommandPanelGap;
    if (area.top() > desktop.bottom() - height)
        return area.top() - height - kCommandPanelGap;
    if (desktop.top() > area.top())
        return desktop.top();
    return area.top() + kCommandPanelGap;
}

// Keeps the panel 10 points within the bounds, above the area when it would
// leave them at the bottom. (In y-up rectangles top() is the least y.)
QRectF keptWithin(QRectF panel, const QRectF &area, const QRectF &bounds)
{
    const qreal margin = kDimensionPanelMargin;
    if (panel.right() + margin > bounds.right())
        panel.moveLeft(bounds.right() - panel.width() - margin);
    else if (panel.left() - margin < bounds.left())
        panel.moveLeft(bounds.left() + margin);
    if (panel.top() - margin < bounds.top())
        panel.moveTop(area.bottom() + margin);
    else if (panel.bottom() + margin > bounds.bottom())
        panel.moveTop(bounds.bottom() - panel.height() - margin);
    const bool noRoomBelow = bounds.top() > area.top() - panel.height() - margin;
    const bool noRoomAbove = area.bottom() + panel.height() + margin > bounds.bottom();
    if (area.height() + panel.height() + margin > bounds.height() && noRoomBelow && noRoomAbove)
        panel.moveTop(bounds.top() + panel.height() + margin);
    return panel;
}

QRectF clearOf(QRectF panel, const QRectF &area, const QRectF &bounds, const QRectF &overlapping)
{
    const qreal margin = kDimensionPanelMargin;
    const qreal width = panel.width();
    const qreal height = panel.height();
    const QPointF centre = area.center();
    const struct
    {
        bool room;
        QPointF origin;
    } places[] = {
        { bounds.right() > area.right() + width + margin, { area.right() + margin, centre.y() - height / 2 } },
        { bounds.bottom() > area.bottom() + height + margin, { centre.x() - width / 2, area.bottom() + margin } },
        { area.left() - width - margin > bounds.left(), { area.left() - width - margin, centre.y() - height / 2 } },
        { area.top() - height - margin > bounds.top(), { centre.x() - width / 2, area.top() - height - margin } },
    };
    for (const auto &place : places) {
        if (!place.room)
            continue;
        panel.moveTopLeft(place.origin);
        if (!panel.intersects(overlapping))
            return panel;
    }
    if (places[3].room && panel.intersects(overlapping))
        panel.moveTop(overlapping.top() - height - margin);
    return panel;
}

} // namespace

QPointF commandPanelOrigin(CommandPanelType type, const QRectF &area, const QRectF &desktop, const QSizeF &panel)
{
    if (type == CommandPanelType::Screen)
        return { area.left() + (area.width() - panel.width()) / 2, area.top() + (area.height() - panel.height()) / 2 };
    return { commandPanelX(area, desktop, panel.width()), commandPanelY(area, desktop, panel.height()) };
}

MagnifierPlace magnifierPlace(const QPointF &pointer, const QSizeF &magnifier, const QRectF &view, const QRectF &panelFrame)
{
    MagnifierPlace place;
    place.frame = QRectF(QPointF(pointer.x() + kPointerDistance, pointer.y() - magnifier.height() - kPointerDistance), magnifier);
    const QRectF both = panelFrame.isEmpty() ? place.frame : place.frame.united(panelFrame);
    if (view.top() >= both.top()) {
        place.flippedVertically = true;
        place.frame.moveTop(pointer.y() + kPointerDistance);
    }
    if (both.right() >= view.right()) {
        place.flippedHorizontally = true;
        place.frame.moveLeft(pointer.x() - magnifier.width() - kPointerDistance);
    }
    return place;
}

QRectF coordinatePanelFrame(const QPointF &pointer, const QSizeF &panel, const std::optional<QSizeF> &magnifier)
{
    const qreal dx = magnifier ? (magnifier->width() - panel.width()) / 2 + kPointerDistance : kPointerDistance;
    const qreal dy = magnifier ? magnifier->height() + kPointerDistance : kPointerDistance;
    return { QPointF(pointer.x() + dx, pointer.y() - panel.height() - dy), panel };
}

QPointF coordinatePanelOrigin(const QPointF &pointer, const QSizeF &panel, const QRectF &view,
                              const std::optional<MagnifierPlace> &magnifier)
{
    if (magnifier) {
        const QRectF &frame = magnifier->frame;
        const qreal x = frame.left() + (frame.width() - panel.width()) / 2;
        return { x, magnifier->flippedVertically ? frame.bottom() : frame.top() - panel.height() };
    }
    QPointF origin(pointer.x() + kPointerDistance, pointer.y() - panel.height() - kPointerDistance);
    if (view.top() >= origin.y())
        origin.setY(pointer.y() - kPointerDistance);
    if (origin.x() + panel.width() >= view.right())
        origin = QPointF(pointer.x() - panel.width() - kPointerDistance, pointer.y() - panel.height() - kPointerDistance);
    return origin;
}

QSizeF magnifierSampleSize(const QSizeF &inner)
{
    return { std::round(inner.width() / kMagnification), std::round(inner.height() / kMagnification) };
}

HelpPanelPlace helpPanelPlace(bool centred, const QSizeF &display, const QRectF &panel, bool atTopLeft,
                              const QPointF &pointer, const QRectF &coordinatePanel)
{
    const QSizeF size = panel.size();
    if (centred)
        return { { (display.width() - size.width()) / 2, (display.height() - size.height()) / 2 }, atTopLeft };
    const QPointF topLeft(kHelpPanelMargin, display.height() - size.height() - kHelpPanelMargin);
    const QPointF bottomRight(display.width() - size.width() - kHelpPanelMargin, kHelpPanelBottom);
    const QRectF near = panel.adjusted(-kHelpPanelMargin, -kHelpPanelMargin, kHelpPanelMargin, kHelpPanelMargin);
    // The coordinate panel's lower-right corner (y up: its least y).
    const QPointF coordinateCorner(coordinatePanel.right(), coordinatePanel.top());
    if (atTopLeft)
        return near.contains(pointer) ? HelpPanelPlace { bottomRight, false } : HelpPanelPlace { topLeft, true };
    const bool crowded = near.contains(pointer) || near.contains(coordinateCorner);
    return crowded ? HelpPanelPlace { topLeft, true } : HelpPanelPlace { bottomRight, false };
}

QPointF dimensionPanelOrigin(const QRectF &area, const QSizeF &panel, const QRectF &bounds,
                             const std::optional<QRectF> &overlapping)
{
    QRectF place(QPointF(area.center().x() - panel.width() / 2, area.top() - panel.height() - kDimensionPanelMargin), panel);
    if (!overlapping)
        return keptWithin(place, area, bounds).topLeft();
    if (place.intersects(*overlapping))
        return clearOf(place, area, bounds, *overlapping).topLeft();
    place = keptWithin(place, area, bounds);
    if (place.intersects(*overlapping))
        place = clearOf(place, area, bounds, *overlapping);
    return place.topLeft();
}

const QList<SizePreset> &sizePresets()
{
    static const QList<SizePreset> presets {
        { 1, QStringLiteral("3840x2160"), { 3840, 2160 } },
        { 2, QStringLiteral("1920x1080"), { 1920, 1080 } },
        { 3, QStringLiteral("1280x720"), { 1280, 720 } },
        { 4, QStringLiteral("1024x768"), { 1024, 768 } },
        { 5, QStringLiteral("800x600"), { 800, 600 } },
        { 6, QStringLiteral("640x480"), { 640, 480 } },
        { kCustomPresetTag, QStringLiteral("Custom"), { 0, 0 } },
    };
    return presets;
}

QList<SizePreset> offeredPresets(const QSizeF &displayPixels)
{
    QList<SizePreset> offered;
    for (const SizePreset &preset : sizePresets()) {
        if (preset.size.width() <= displayPixels.width() && preset.size.height() <= displayPixels.height())
            offered.append(preset);
    }
    return offered;
}

int presetTag(const QSizeF &size)
{
    const qreal w = size.width();
    const qreal h = size.height();
    if (w == 3840 && h == 2160)
        return 1;
    if (w == 1920 && h <= 1080)
        return 2;
    if (w == 1280 && h <= 720)
        return 3;
    if (w == 1024 && h == 768)
        return 4;
    if (w == 800 && h == 600)
        return 5;
    if (w == 640 && h == 480)
        return 6;
    return kCustomPresetTag;
}

std::optional<qreal> acceptedWidth(qreal typed, const QSizeF &current)
{
    if (typed == 0 || (typed == 1 && current.height() <= 1))
        return std::nullopt;
    return typed;
}

std::optional<qreal> acceptedHeight(qreal typed)
{
    if (typed <= 1)
        return std::nullopt;
    return typed;
}

QRectF resizedArea(const QRectF &area, const QSizeF &size, const QRectF &display)
{
    // The top-left corner of a y-up rectangle is (left, bottom).
    QRectF resized(QPointF(area.left(), area.bottom() - size.height()), size);
    if (size.width() >= display.width()) {
        resized.setWidth(display.width());
        resized.moveLeft(display.left());
    }
    if (size.height() >= display.height()) {
        resized.setHeight(display.height());
        resized.moveTop(display.top());
    }
    return resized;
}

} // namespace KLCapturePlacement
