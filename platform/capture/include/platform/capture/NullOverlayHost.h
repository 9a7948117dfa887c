#pragma once

#include "platform/capture/OverlayHost.h"

namespace platform {

// Overlay support of a session that allows no overlays: no compositor is
// told of, and every overlay is refused with kCaptureUnavailable and the
// reason it was given.
class NullOverlayHost : public OverlayHost
{
public:
    explicit NullOverlayHost(QString reason) : mReason(std::move(reason)) {}

    QString name() const override;
    bool compositorRuns() override { return false; }
    Error prepareOverlay(QWindow &window) override;
    Error takeKeyboard(QWindow &window) override;
    // Asks for a window above the others through Qt alone (the compositor
    // decides) and answers unsupported for the desktops.
    Error preparePanel(QWindow &window) override;
    Error prepareDesktopCover(QWindow &window) override;

private:
    QString mReason;
};

} // namespace platform
