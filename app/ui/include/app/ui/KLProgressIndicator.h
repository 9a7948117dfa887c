#pragma once

#include "platform/foundation/ClockTicker.h"
#include "platform/ui/View.h"

// A busy spinner: a crescent in the branding colour whose thin side turns a
// quarter every eighth of a second. Only the indeterminate circular style
// (0) draws and animates.
class KLProgressIndicator : public platform::View
{
    Q_OBJECT
public:
    static constexpr quint64 kIndeterminateCircularStyle = 0;

    explicit KLProgressIndicator(platform::Clock &clock = platform::Clock::steady(), QWidget *parent = nullptr);

    quint64 progressStyle() const { return mProgressStyle; }
    void setProgressStyle(quint64 style);
    // 1 … 4: where the crescent's hole lies, left, top, right, bottom.
    qint64 progressStyleIndeterminateCircularCounter() const { return mStep; }
    bool isAnimating() const { return mProgressTimer.isRunning(); }

    void startAnimation();
    void stopAnimation();
    void progressTimerDidUpdate();
    // The hole for a step, in a view of these bounds.
    static QRectF holeRect(const QRectF &bounds, qint64 step);

    void drawRect(const QRectF &dirtyRect) override;

private:
    quint64 mProgressStyle = kIndeterminateCircularStyle;
    qint64 mStep = 1;
    platform::ClockTicker mProgressTimer;
};
