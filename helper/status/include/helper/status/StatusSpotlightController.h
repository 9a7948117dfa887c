#pragma once

#include "helper/status/KLFadingHint.h"

#include <QList>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QWidget>
#include <optional>

class StatusSpotlightView;

// The hint that points at the status item and says that captures start
// there: a window above the other windows that fades in over 1 s, stays 6 s
// and fades out over 1 s by itself; a click closes it at once. A controller
// shows its window once: a second request, also after it closed, shows
// nothing. Closing stops its timer.
class StatusSpotlightController : public QObject
{
public:
    // Other windows the hint must not cover, in Qt's global coordinates:
    // whole where it can, else at least their title bars.
    struct KeepClear
    {
        QList<QRect> windows;
        QList<QRect> titleBars;
    };

    static constexpr std::chrono::seconds kFadeDuration = KLFadingHint::kFadeDuration;
    static constexpr std::chrono::seconds kAutoDisposeDelay { 6 };
    static constexpr int kWidth = 340;
    static constexpr int kHeight = 96;

    StatusSpotlightController();
    ~StatusSpotlightController() override;

    QWidget *window() const { return mHint.window(); }
    StatusSpotlightView *view() const { return mView; }

    // Makes the window wider (for the longer texts of some languages).
    void widenBy(int points);
    // Places the window with its arrow's tip at point (global coordinates of
    // the screen, kept inside the screen), moved clear of the windows to keep
    // clear, and shows it.
    void showSpotlightAtPoint(const QPoint &point, const KeepClear &keepClear = {});
    // The place inside screen nearest to frame that covers none of keepClear;
    // none when there is none.
    static std::optional<QRect> placeClearOf(const QRect &frame, const QList<QRect> &keepClear, const QRect &screen);
    void closeSpotlight() { mHint.closeSpotlight(); }
    void close() { mHint.close(); }

    bool wasShown() const { return mHint.wasShown(); }
    bool isAutoDisposeTimerActive() const { return mHint.isAutoDisposeTimerActive(); }

private:
    KLFadingHint mHint;
    StatusSpotlightView *mView = nullptr;
};
