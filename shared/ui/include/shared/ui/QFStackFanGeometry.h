#pragma once

#include <QList>
#include <QRectF>

// Where the round buttons of a stack sit: fanned out upwards along a wide arc
// whose lowest point is the stack's origin, hidden below it, or in the
// scrolling list. Coordinates are those of the stack's button view, y up.
//
// The view holds its buttons in this order: the "more" button first when
// there are more than six elements, then the buttons of the elements from
// the last to the first. With up to six subviews each has its slot; with
// more, slots 1 to 5 show the buttons of the last five elements and slot 6
// shows the more button.
class QFStackFanGeometry
{
public:
    QFStackFanGeometry() = delete;

    static constexpr double kButtonSize = 22.0;
    static constexpr double kStartAngle = 175.0;
    static constexpr double kRadius = 1500.0;
    // Degrees between neighbouring slots.
    static constexpr double kAngleStep = 1.5;
    // More elements than this get the more button.
    static constexpr qint64 kMaxFanElements = 6;

    struct Slot
    {
        // The subview shown in the slot.
        qint64 subviewIndex = 0;
        bool isMoreButton = false;
        QRectF frame;

        bool operator==(const Slot &) const = default;
    };

    // The slots of a fan over `subviewCount` buttons. `angle` is where the
    // arc starts, in degrees; it moves on by kAngleStep for every slot, and
    // the caller keeps it for the next fan.
    static QList<Slot> fanSlots(qint64 subviewCount, double &angle, double radius = kRadius);
    // Below the view, where buttons wait and fold back to.
    static QRectF hiddenFrame();
    // The frame of the subview at `subviewIndex` (1 and up) in the list.
    static QRectF listFrame(qint64 subviewIndex);
};
