#pragma once

#include "platform/capture/WindowInfo.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QVariantMap>
#include <optional>

// The window finder of window capture: which window is really visible under
// the pointer, asked of the window system afresh at each movement, and the
// shape that outlines it with the information the capture needs to grab it.
// A window whose pixel under the pointer is see-through (a rounded corner, a
// shadow) is passed over for the one visible behind it; the session's own
// windows (excludedWindowIds) are never taken; with no window under the
// pointer the shape stands for the display. Points and frames are screen
// coordinates (y up). Main thread only.
class KLWindowShapeObjectCreator
{
public:
    static constexpr quint32 kSingleWindowListOption = 8;
    static constexpr quint32 kDisplayListOption = 4;
    // Windows narrower or lower than this are never outlined.
    static constexpr qreal kMinimumSide = 4;

    // What the shape tells the capture (its info dictionary).
    struct ShapeInfo
    {
        quint32 imageOption = 0;
        quint32 listOption = kDisplayListOption;
        qint32 windowLevel = 0;
        quint32 windowId = 0;
        // The frame of the window or display: its top-left corner in global
        // coordinates (origin at the main display's top-left, y down) and size.
        QPointF windowOrigin;
        QSizeF windowSize;
        bool floatingWindow = false;
        QString windowTitle;
        QString applicationName;

        // "ImageOption", "ListOption", "windowLevel", "windowID", "windowOrigin"
        // and "windowSize" as "{x, y}" texts, "WindowTitle", "applicationName".
        QVariantMap toDictionary() const;
    };

    // The outline the pointer's last movement fitted.
    struct Shape
    {
        QRectF bounds; // screen coordinates
        ShapeInfo info;
    };

    virtual ~KLWindowShapeObjectCreator() = default;

    void setExcludedWindowIds(QList<quint32> ids) { mExcludedWindowIds = std::move(ids); }
    const QList<quint32> &excludedWindowIds() const { return mExcludedWindowIds; }

    // Fits the pending shape to what lies under the point; false (the shape
    // kept as it was) for a window smaller than kMinimumSide.
    bool detectAndHighlightWindowAtPoint(const QPointF &point);
    const std::optional<Shape> &pendingShape() const { return mPendingShape; }
    // Hands the fitted shape over and starts a new one; none when nothing was fitted.
    std::optional<Shape> takeShape() { return std::exchange(mPendingShape, std::nullopt); }
    void exitCreator() { mPendingShape.reset(); }

    // The frontmost window visible at the point, its excluded and
    // see-through windows passed over.
    virtual std::optional<platform::WindowInfo> visibleWindowAtPoint(const QPointF &point) const;
    // Whether the window is captured from a picture taken earlier ("FloatingWindowStateKey").
    virtual bool isFloatingWindow(quint32) const { return false; }

    // The window level a kind of window stands on.
    static qint32 windowLevel(const platform::WindowInfo &window);

private:
    bool isExcluded(const platform::WindowInfo &window) const;

    QList<quint32> mExcludedWindowIds;
    std::optional<Shape> mPendingShape;
};
