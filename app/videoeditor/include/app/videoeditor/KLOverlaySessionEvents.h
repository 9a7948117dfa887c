#pragma once

#include "app/videoeditor/KLOverlayTrackView.h"

#include <memory>

class KLAnnotationToolSessionManager;

// Hands the overlay views' mouse and key events to the annotation session
// (nothing once it has gone).
class KLOverlaySessionEvents : public KLOverlayEventHandler
{
public:
    explicit KLOverlaySessionEvents(std::weak_ptr<KLAnnotationToolSessionManager> session) : mSession(std::move(session)) {}

    void overlayMouseDown(const platform::Event &event) override;
    void overlayMouseDragged(const platform::Event &event) override;
    void overlayMouseUp(const platform::Event &event) override;
    void overlayMouseMoved(const platform::Event &event) override;
    void overlayKeyDown(const platform::Event &event) override;
    void overlayKeyUp(const platform::Event &event) override;
    void overlayScrollWheel(const platform::Event &event) override;

private:
    std::weak_ptr<KLAnnotationToolSessionManager> mSession;
};
