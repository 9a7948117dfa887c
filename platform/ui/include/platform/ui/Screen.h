#pragma once

#include <QList>
#include <QPointer>
#include <QRectF>
#include <QScreen>
#include <QString>
#include <optional>

namespace platform {

// One display, with its frames in the global y-up coordinates of ScreenSpace.
// A value over a QScreen; a screen that has gone away reads as null, with
// zero frames and a scale factor of 1.
class Screen
{
public:
    explicit Screen(QScreen *screen = nullptr) : mScreen(screen) {}

    // All screens, the primary one (whose bottom-left corner is the origin)
    // first.
    static QList<Screen> screens();
    // The screen of the active window; the primary screen when no window of
    // this program is active; null without screens.
    static Screen mainScreen();
    // The screen whose frame holds the point (global y-up coordinates).
    static std::optional<Screen> screenAtPoint(const QPointF &point);

    bool isNull() const { return !mScreen; }
    QScreen *qScreen() const { return mScreen; }
    QString name() const;
    // The whole screen, and the part of it not taken by panels and docks.
    QRectF frame() const;
    QRectF visibleFrame() const;
    // Device pixels per point.
    qreal backingScaleFactor() const;

    bool operator==(const Screen &other) const { return mScreen == other.mScreen; }

private:
    QPointer<QScreen> mScreen;
};

} // namespace platform
