/*
 * Finds or makes a window's counter and judges each press against the stored one, which it then
 * replaces.
 */
#include "ClickCounter.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QStyleHints>
#include <QWidget>

namespace platform {

ClickCounter::ClickCounter(QWidget &window) : QObject(&window) {}

ClickCounter &ClickCounter::ofWindow(QWidget &window)
{
    if (auto *counter = window.findChild<ClickCounter *>(QString(), Qt::FindDirectChildrenOnly))
        return *counter;
    return *new ClickCounter(window);
}

int ClickCounter::count(const QMouseEvent &press)
{
    const quint64 timestamp = press.timestamp();
    const QPointF position = press.globalPosition();
    if (mCount > 0 && press.button() == mButton && timestamp == mTimestamp && position == mGlobalPosition)
        return mCount;

    const QStyleHints *hints = QGuiApplication::styleHints();
    // The order is tested before the subtraction, as the unsigned difference would wrap for an
    // older timestamp. With an interval of 400 ms, presses at 1000, 1300 and 1650 count 1, 2 and
    // 3, each measured from the one before.
    const bool continues = mCount > 0 && press.button() == mButton && timestamp >= mTimestamp
        && timestamp - mTimestamp <= quint64(hints->mouseDoubleClickInterval())
        && (position - mGlobalPosition).manhattanLength() <= hints->mouseDoubleClickDistance();
    mCount = continues ? mCount + 1 : 1;
    mButton = press.button();
    mTimestamp = timestamp;
    mGlobalPosition = position;
    return mCount;
}

} // namespace platform
