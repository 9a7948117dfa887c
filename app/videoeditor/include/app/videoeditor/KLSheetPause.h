#pragma once

#include "platform/foundation/NotificationCenter.h"

#include <functional>
#include <vector>

class QWidget;

// Pauses a playing movie while a sheet (a window-modal window) is up on one
// window, and plays it again once the sheet has gone, only if it played
// when the sheet came. Sheets of other windows change nothing.
class KLSheetPause
{
public:
    struct Hooks
    {
        std::function<bool()> isPlaying;
        std::function<void()> pause;
        std::function<void()> play;
    };

    explicit KLSheetPause(Hooks hooks) : mHooks(std::move(hooks)) {}

    // From now on the sheets of this window; none stops watching.
    void watch(const QWidget *window);

private:
    Hooks mHooks;
    bool mPaused = false;
    std::vector<platform::ObserverToken> mObservers;
};
