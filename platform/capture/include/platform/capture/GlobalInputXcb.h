#pragma once

#include "platform/capture/GlobalInput.h"

#include <QByteArray>

namespace platform {

class X11KeyGrabber;
class XcbConnection;

// The pointer and Escape on X11: the pointer asked of and warped on the root
// window; Escape grabbed on the root window (with every lock variant) while
// it is watched, and let go afterwards.
class GlobalInputXcb : public GlobalInput
{
public:
    explicit GlobalInputXcb(const QByteArray &displayName = {});
    ~GlobalInputXcb() override;

    QString name() const override;
    Result<QPointF> pointerLocation() override;
    Error warpPointer(const QPointF &point) override;
    Error watchEscape(std::function<void()> handler) override;
    void stopWatchingEscape() override;

    static QString unavailableReason();

private:
    QByteArray mDisplayName;
    std::unique_ptr<XcbConnection> mConnection;
    std::unique_ptr<X11KeyGrabber> mEscape;
};

} // namespace platform
