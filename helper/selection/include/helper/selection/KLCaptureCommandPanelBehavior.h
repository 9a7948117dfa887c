#pragma once

#include "shared/interaction/KLEventBehavior.h"

#include <memory>

class KLBaseSelectionScreenCaptureSessionManager;
class KLCaptureCommandPanel;

// Keeps the command panel by the chosen area of its session: shown on the
// first selected area (or the last shape chosen) once a gesture ends,
// hidden while one runs and when nothing is chosen; a screen selection's
// panel sits in the middle of the display. Its buttons ask the session's
// owner to capture now or after the count-down; the capture button counts
// down too when the owner's capture is a timed one (display choice, −6).
class KLCaptureCommandPanelBehavior : public KLEventBehavior
{
public:
    KLCaptureCommandPanelBehavior();
    ~KLCaptureCommandPanelBehavior() override;

    void beginEventHandler() override;
    void resignEventHandler() override;
    void mouseDown(const platform::Event &event) override;
    void mouseUp(const platform::Event &event) override;
    void keyUp(const platform::Event &event) override;

    // Shows the panel on the session's area, or hides it without one.
    void updatePanel();
    void closePanel();
    KLCaptureCommandPanel *panel() const { return mPanel.get(); }

private:
    std::shared_ptr<KLBaseSelectionScreenCaptureSessionManager> session() const;

    std::unique_ptr<KLCaptureCommandPanel> mPanel;
};
