#pragma once

#include <QPointF>
#include <Qt>

class QMouseEvent;

namespace platform {

// Counts the clicks of a multiple click: a press of the same button within
// the double-click interval and distance of the previous press counts one
// more; anything else starts again at one. The same press seen twice (an
// event passed on to the widget around) counts once. Process-wide, main
// thread only.
class ClickCounter
{
public:
    static int count(const QMouseEvent &press);
    // The count of the last press, for its release.
    static int lastCount();

private:
    static ClickCounter &instance();

    Qt::MouseButton mButton = Qt::NoButton;
    quint64 mTimestamp = 0;
    QPointF mGlobalPosition;
    int mCount = 0;
};

} // namespace platform
