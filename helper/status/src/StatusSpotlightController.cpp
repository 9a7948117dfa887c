#include "helper/status/StatusSpotlightController.h"

#include "helper/status/StatusSpotlightView.h"

#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Some room between the hint and a window it keeps clear of.
constexpr int kClearance = 8;

QRect keptInside(QRect frame, const QRect &screen)
{
    frame.moveLeft(std::clamp(frame.left(), screen.left(), std::max(screen.left(), screen.right() + 1 - frame.width())));
    frame.moveTop(std::clamp(frame.top(), screen.top(), std::max(screen.top(), screen.bottom() + 1 - frame.height())));
    return frame;
}

int distance(const QRect &from, const QRect &to)
{
    return (from.topLeft() - to.topLeft()).manhattanLength();
}

} // namespace

StatusSpotlightController::StatusSpotlightController()
    : mHint(kAutoDisposeDelay)
{
    QWidget *window = mHint.window();
    window->resize(kWidth, kHeight);
    auto *layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    mView = new StatusSpotlightView(window);
    layout->addWidget(mView);
}

StatusSpotlightController::~StatusSpotlightController() = default;

void StatusSpotlightController::widenBy(int points)
{
    window()->resize(window()->width() + points, window()->height());
}

std::optional<QRect> StatusSpotlightController::placeClearOf(const QRect &frame, const QList<QRect> &keepClear,
                                                             const QRect &screen)
{
    // Every place where the frame lines up with its own place, a screen edge
    // or a side of a window to keep clear, on either axis.
    QList<int> lefts { frame.left(), screen.left(), screen.right() + 1 - frame.width() };
    QList<int> tops { frame.top(), screen.top(), screen.bottom() + 1 - frame.height() };
    for (const QRect &other : keepClear) {
        lefts << other.left() - kClearance - frame.width() << other.right() + 1 + kClearance;
        tops << other.top() - kClearance - frame.height() << other.bottom() + 1 + kClearance;
    }
    QList<QRect> places;
    for (const int left : lefts)
        for (const int top : tops)
            places.append(keptInside(QRect(QPoint(left, top), frame.size()), screen));
    std::optional<QRect> nearest;
    for (const QRect &place : places) {
        const bool covers = std::any_of(keepClear.cbegin(), keepClear.cend(), [&](const QRect &other) { return place.intersects(other); });
        if (!covers && (!nearest || distance(place, frame) < distance(*nearest, frame)))
            nearest = place;
    }
    return nearest;
}

void StatusSpotlightController::showSpotlightAtPoint(const QPoint &point, const KeepClear &keepClear)
{
    if (mHint.wasShown())
        return;
    const QWidget *window = mHint.window();
    QRect frame(QPoint(point.x() - window->width(), point.y() - window->height() / 2), window->size());
    if (const QScreen *screen = QGuiApplication::screenAt(point)) {
        const QRect available = screen->geometry();
        frame = placeClearOf(frame, keepClear.windows, available)
                    .value_or(placeClearOf(frame, keepClear.titleBars, available).value_or(keptInside(frame, available)));
    }
    mHint.showAt(frame.topLeft());
}
