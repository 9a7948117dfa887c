#include "ClickCounter.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QStyleHints>

namespace platform {

ClickCounter &ClickCounter::instance()
{
    static ClickCounter counter;
    return counter;
}

int ClickCounter::count(const QMouseEvent &press)
{
    ClickCounter &counter = instance();
    const quint64 timestamp = press.timestamp();
    const QPointF position = press.globalPosition();
    if (counter.mCount > 0 && press.button() == counter.mButton && timestamp == counter.mTimestamp
        && position == counter.mGlobalPosition)
        return counter.mCount;

    const QStyleHints *hints = QGuiApplication::styleHints();
    const bool continues = counter.mCount > 0 && press.button() == counter.mButton
        && timestamp >= counter.mTimestamp
        && timestamp - counter.mTimestamp <= quint64(hints->mouseDoubleClickInterval())
        && (position - counter.mGlobalPosition).manhattanLength() <= hints->mouseDoubleClickDistance();
    counter.mCount = continues ? counter.mCount + 1 : 1;
    counter.mButton = press.button();
    counter.mTimestamp = timestamp;
    counter.mGlobalPosition = position;
    return counter.mCount;
}

int ClickCounter::lastCount()
{
    return instance().mCount;
}

} // namespace platform
