#pragma once

#include <QObject>
#include <QPointF>
#include <Qt>

class QMouseEvent;
class QWidget;

namespace platform {

// Counts the clicks of a multiple click in one window: a press of the same
// button within the double-click interval and distance of the previous press
// counts one more; anything else starts again at one. The same press seen
// twice (an event passed on to the widget around) counts once. A window's
// counter is a child of the window, made with its first press. Main thread
// only.
class ClickCounter : public QObject
{
    Q_OBJECT
public:
    static ClickCounter &ofWindow(QWidget &window);

    int count(const QMouseEvent &press);
    // The count of the last press, for its release.
    int lastCount() const { return mCount; }

private:
    explicit ClickCounter(QWidget &window);

    Qt::MouseButton mButton = Qt::NoButton;
    quint64 mTimestamp = 0;
    QPointF mGlobalPosition;
    int mCount = 0;
};

} // namespace platform
