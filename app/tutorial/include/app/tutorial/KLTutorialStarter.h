#pragma once

#include <QtGlobal>

#include <functional>
#include <memory>
#include <optional>

class KLAppTutorialController;
class KLTutorialWindowParts;
namespace platform {
class Clock;
}

// Who starts which tutorial over the main window: the Help menu's item for
// the layout shown, the editor's first run of an image or a movie, and the
// first launch. One tutorial runs at a time, and none starts while the
// program captures, records or publishes or shows a modal window. The
// starter holds the run's controller and stops it on the event loop's next
// turn after the run has ended.
class KLTutorialStarter
{
public:
    using Completion = std::function<void()>;
    struct StepRange
    {
        int start;
        int end;
        bool operator==(const StepRange &) const = default;
    };

    KLTutorialStarter() = delete;

    // Whether a tutorial, or another overlay offered to a new user, may
    // start now: none runs, the program is not busy and shows no modal window.
    static bool mayStartTutorial();
    // Runs steps startStep to endStep; false (and no completion) when it may
    // not start now or there is no window.
    static bool startTutorial(int startStep, int endStep, Completion completion = {});
    static bool startTutorial(int startStep, int endStep, Completion completion,
                              std::unique_ptr<KLTutorialWindowParts> parts, platform::Clock &clock);
    static std::shared_ptr<KLAppTutorialController> runningTutorial();

    // The steps of a layout's tutorial: the web layout's, the edit layout's
    // for its document's media type (0 an image, 1 a movie; the video run's
    // sound steps alone when only they are unseen), the library's for every
    // other layout; none when its flag says it was seen, unless forced.
    static std::optional<StepRange> tutorialForLayout(qint32 layout, bool force, qint32 mediaType);
    // The Help menu's "invokeTutorial:": the tutorial of the layout shown, forced.
    static void invokeTutorial();
    // A layout has loaded (an editor its document, the browser its page):
    // its tutorial when it has not been shown yet (always when forced).
    static void executeTutorialForLayout(qint32 layout, bool force);
};
