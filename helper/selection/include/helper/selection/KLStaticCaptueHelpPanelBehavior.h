#pragma once

#include "helper/selection/KLCapturePlacement.h"

#include "helper/selection/KLCaptureHelpPanelBehavior.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/ClockTicker.h"

#include <QRectF>
#include <QString>
#include <memory>

class KLCaptureHelpPanelBehaviorDatasource;
class KLCoordinatePanelBehavior;

// The keyboard tips of a selection, drawn into the session's view as a small
// dark panel on the display under the pointer. A window capture shows its
// tip in the middle of the display for 5 seconds. An area capture shows, the
// very first time ("kObjectCapture" not yet set), the tip about choosing
// windows with Alt in the middle for 5 seconds, and 0.4 seconds later the
// area's tips in a corner; later sessions go to the corner at once. The
// corner is the bottom-right one (70 points up) until the pointer or the
// coordinate panel comes near, then the top-left one, and back. A capture
// over the frozen desktop shows no tips. The text follows the settings it
// names (the magnifier, the pointer, the shadow) and offers only what the
// desktop can do: no window tip where its windows cannot be listed, no
// pointer option where its grabs cannot put the pointer in or leave it out
// (Wayland). Points are those of the session's view.
class KLStaticCaptueHelpPanelBehavior : public KLCaptureHelpPanelBehavior
{
public:
    inline static const QString kObjectCaptureKey = QStringLiteral("kObjectCapture");
    inline static const QString kShowKeyBoardTipsKey = QStringLiteral("ShowKeyBoardTips");

    // What the desktop lets a selection do.
    struct Abilities
    {
        bool choosesWindows = true;
        bool choosesPointer = true;
    };
    // This desktop's: its window catalog and its screen grabber's, asked once.
    static Abilities desktopAbilities();

    // What the tips depend on.
    struct Facts
    {
        bool windowCapture = false;
        bool selectionCapture = false;
        bool objectCaptureTipShown = false;
        bool screenSelection = false;
        bool magnifierSupported = false;
        bool magnifierOn = false;
        bool capturesPointer = false;
        bool withoutShadow = false;
        qint64 shapeType = 0;
        // The desktop's Abilities.
        bool choosesWindows = true;
        bool choosesPointer = true;
    };
    static QString tooltipString(const Facts &facts);

    explicit KLStaticCaptueHelpPanelBehavior(platform::Clock &clock = platform::Clock::steady(),
                                             Abilities abilities = desktopAbilities());

    void setHelpDatasource(std::weak_ptr<KLCaptureHelpPanelBehaviorDatasource> datasource);
    void setCoordinatePanelBehavior(std::weak_ptr<KLCoordinatePanelBehavior> behavior);

    void beginEventHandler() override;
    void resignEventHandler() override;
    void mouseDown(const platform::Event &event) override;
    void mouseDragged(const platform::Event &event) override;
    void mouseUp(const platform::Event &event) override;
    void mouseMoved(const platform::Event &event) override;

    // The session switched an area capture to window choice, and back.
    void didSwitchToSelectionModeWindowCapture();
    void didSwitchToSelectionMode();
    // The settings changed: new text, and a new place for its size.
    void refresh();

    // In the view's points.

private:
    Facts facts() const;
    // The first area capture's window tip, which stays in the middle.
    static bool showsWindowTip(const Facts &facts);
    bool isCentred() const;
    void showHelpPanel();
    void closeHelpPanel();
    void showAfter(std::chrono::milliseconds delay);
    void closeWindowModeHelpPanel();
    void closeWindowModeSwitchHelpInSelectionMode();
    void updateHelpPanelInfo();
    void setupHelpPanelPosition(const QPointF &pointer);
    void updateHelpPanelPosition(const QPointF &pointer);

    std::weak_ptr<KLCaptureHelpPanelBehaviorDatasource> mHelpDatasource;
    std::weak_ptr<KLCoordinatePanelBehavior> mCoordinatePanelBehavior;
    platform::ClockTicker mDelay;
    Abilities mAbilities;
    // The display the panel is on, in the view's points.
    QRectF mDisplay;
    bool mPlacedAtTopLeft = false;
    bool mWindowModeHelpShown = false;
};
