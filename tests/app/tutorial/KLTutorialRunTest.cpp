// The run of a tutorial's steps without windows: the first step, Right and
// Left with their skips, the ends, the time-out on a clock the test moves,
// and the flags the shown steps raise.

#include "app/tutorial/KLTutorialRun.h"
#include "app/tutorial/KLTutorialFlags.h"

#include "shared/defaults/KLUserDefaults.h"

#include "testsupport/ManualClock.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// Takes the window's place for the run: it answers with the scene the test has set and logs what
// the run asks of it.
class RecordingHost : public KLTutorialRun::Host
{
public:
    KLTutorialScene state;
    QList<int> shown;
    QList<int> hidden;
    QList<bool> ends;

    KLTutorialScene scene() const override { return state; }
    // The condition picks the list to append to. Each list keeps its own order, but the order
    // between a show and a hide is not recorded.
    void showStep(int step, bool show) override { (show ? shown : hidden).append(step); }
    void runEnded(bool byUser) override { ends.append(byUser); }
};

// A run of the steps started over the state, on a clock the test moves.
struct StartedRun
{
    // The scene has to be in place before start, because the first step depends on it: with the
    // palette hidden, the image editor's run begins at 8 and not at 7.
    StartedRun(int startStep, int endStep, const KLTutorialScene &state = {})
    {
        host.state = state;
        run.setSteps(startStep, endStep);
        run.start();
    }

    testsupport::ManualClock clock;
    RecordingHost host;
    // Declared last so that the clock and the host are built before the run that uses them and
    // destroyed after it. The tests that unpack this struct rely on the same order of members.
    KLTutorialRun run { clock, host };
};

enum Key { Right,
           Left,
           Escape };

// Calls the run's methods directly, so no widget, focus or key event is involved.
void press(KLTutorialRun &run, Key key)
{
    switch (key) {
    case Right:
        run.executeNextStep();
        break;
    case Left:
        run.executePreviousStep();
        break;
    case Escape:
        run.exitTutorial();
        break;
    }
}

// One row of the table: the steps and scene to start with, the keys pressed in order, and what the
// host must have seen by then. The scene stays the same throughout a row.
struct RunCase
{
    const char *name;
    int start;
    int end;
    KLTutorialScene state;
    QList<Key> keys;
    // Includes the step that start shows before any key, and lists a step again when Left returns
    // to it.
    QList<int> shown;
    // Whether the keys ended the run, and whether by Escape.
    bool ended;
    // Compared only when ended is true.
    bool byUser;
};

KLTutorialScene withInfo(bool shown)
{
    KLTutorialScene scene;
    scene.infoShown = shown;
    return scene;
}

// A hidden palette takes out step 7, so the run begins at 8. A hidden tray takes out the steps
// after 8, so the run ends there.
KLTutorialScene editor(bool palletteHidden, bool trayHidden)
{
    KLTutorialScene scene;
    scene.palletteHidden = palletteHidden;
    scene.captureTrayHidden = trayHidden;
    return scene;
}

// The active tab picks the first step of the full range: tab 0 begins at 14, 1 at 17, 2 at 18, 3
// at 20 and 4 at 23. With the palette hidden, the run shows step 24 alone, which lies outside the
// range 14 to 23 it was given.
KLTutorialScene video(int tab, bool palletteHidden = false)
{
    KLTutorialScene scene;
    scene.activeTab = tab;
    scene.palletteHidden = palletteHidden;
    return scene;
}

} // namespace

TEST(KLTutorialRun, StepsFollowTheKeysSkippingThePartsTheWindowDoesNotShow)
{
    // Right on the last step and Left on the first both end the run, and neither counts as ended
    // by the user; only Escape does. Without the information panel step 4 is skipped both ways:
    // Right goes from 3 to 5 and Left from 5 back to 3. The start step also bounds Left, so in the
    // range 20 to 23 Left on 20 ends the run.
    const RunCase cases[] = {
        { "library, all the way", 0, 6, withInfo(true), { Right, Right, Right, Right, Right, Right, Right }, { 0, 1, 2, 3, 4, 5, 6 }, true, false },
        { "library, no information panel", 0, 6, withInfo(false), { Right, Right, Right, Right, Left, Left }, { 0, 1, 2, 3, 5, 3, 2 }, false, false },
        { "left on the first step ends it", 0, 6, withInfo(true), { Left }, { 0 }, true, false },
        { "escape on the first step", 0, 6, withInfo(true), { Escape }, { 0 }, true, true },
        { "image editor, palette hidden: begins at the tray", 7, 10, editor(true, false), { Right, Right, Right }, { 8, 9, 10 }, true, false },
        { "image editor, tray hidden: ends after the tray", 7, 10, editor(false, true), { Right, Right }, { 7, 8 }, true, false },
        { "image editor, both hidden, left from the tray ends it", 7, 10, editor(true, true), { Left }, { 8 }, true, false },
        { "web browser", 11, 13, {}, { Right, Right, Left, Right, Right }, { 11, 12, 13, 12, 13 }, true, false },
        { "video on the media tab", 14, 23, video(0), { Right, Right }, { 14, 15, 16 }, false, false },
        { "video on the tools tab", 14, 23, video(1), { Right }, { 17, 18 }, false, false },
        { "video on the annotations tab", 14, 23, video(2), {}, { 18 }, false, false },
        { "video on the audio tab", 14, 23, video(3), { Right, Right, Right, Right }, { 20, 21, 22, 23 }, true, false },
        { "video on the camera tab", 14, 23, video(4), { Left }, { 23, 22 }, false, false },
        { "video's later parts on the audio tab", 20, 23, video(3), { Left }, { 20 }, true, false },
        { "video, palette hidden: the one step", 14, 23, video(3, true), { Right }, { 24 }, true, false },
        { "a start outside the steps shows nothing", 30, 30, {}, {}, {}, false, false },
    };
    for (const RunCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets its own clock, host and run, so the logs start empty.
        StartedRun started(c.start, c.end, c.state);
        KLTutorialRun &run = started.run;
        const RecordingHost &host = started.host;
        for (Key key : c.keys)
            press(run, key);
        EXPECT_EQ(host.shown, c.shown);
        EXPECT_EQ(run.hasEnded(), c.ended);
        if (c.ended) {
            // Stops the test here if the list is empty, since first() needs an element. The size
            // also shows that the end was reported once.
            ASSERT_EQ(host.ends.size(), 1);
            EXPECT_EQ(host.ends.first(), c.byUser);
            // A step shown twice must be hidden twice: the web browser row shows 11, 12, 13, 12,
            // 13 and so needs five hides.
            EXPECT_EQ(host.hidden.size(), host.shown.size()) << "the last step is hidden at the end";
        }
    }
}

TEST(KLTutorialRun, TenSecondsWithoutAKeyEndTheRunAndEachStepStartsTheTenSecondsAgain)
{
    StartedRun started(0, 6);
    // The names bind to the struct's members by position, not by name.
    auto &[clock, host, run] = started;
    // The key comes at 9.9 s and restarts the count. At 19.8 s step 1 has been up for only 9.9 s,
    // so the run goes on; the last 100 ms bring it to exactly 10 s, which is enough to end it.
    clock.advance(9900ms);
    run.executeNextStep();
    clock.advance(9900ms);
    EXPECT_FALSE(run.hasEnded());
    EXPECT_EQ(run.activeStep(), 1);
    clock.advance(100ms);
    EXPECT_TRUE(run.hasEnded());
    EXPECT_EQ(host.ends, QList<bool> { false });
    // The key hid step 0 and the time-out hid step 1.
    EXPECT_EQ(host.hidden, (QList<int> { 0, 1 }));
}

TEST(KLTutorialRun, KeysAndTheTimeOutAfterTheEndEndNothingAgain)
{
    for (Key last : { Right, Left, Escape }) {
        SCOPED_TRACE(int(last));
        StartedRun started(11, 13);
        auto &[clock, host, run] = started;
        run.exitTutorial();
        press(run, last);
        // Twice the time-out, so a count still running after the end would show up as a second
        // entry in the ends.
        clock.advance(20s);
        EXPECT_EQ(host.ends, QList<bool> { true });
        EXPECT_EQ(host.shown, QList<int> { 11 });
        EXPECT_EQ(clock.repeatCount(), 0);
    }
}

TEST(KLTutorialRun, AShownStepRaisesItsTutorialsFlagEvenWhenLeftAtOnce)
{
    struct FlagCase
    {
        int start;
        int end;
        KLTutorialScene state;
        QList<KLTutorialFlags::Flag> raised;
    };
    // Starting on the audio or camera tab raises that part's flag besides the general video one.
    // With the palette hidden the audio tab no longer matters, because step 24 is shown in place
    // of 20, and only the general flag is raised.
    const FlagCase cases[] = {
        { 0, 6, {}, { KLTutorialFlags::Organizer } },
        { 7, 10, editor(true, false), { KLTutorialFlags::ImageEdit } },
        { 11, 13, {}, { KLTutorialFlags::WebBrowser } },
        { 14, 23, video(0), { KLTutorialFlags::VideoEdit } },
        { 14, 23, video(3), { KLTutorialFlags::VideoEdit, KLTutorialFlags::VideoEditAudio } },
        { 14, 23, video(4), { KLTutorialFlags::VideoEdit, KLTutorialFlags::VideoEditCamera } },
        { 14, 23, video(3, true), { KLTutorialFlags::VideoEdit } },
    };
    const QList<KLTutorialFlags::Flag> all { KLTutorialFlags::Organizer, KLTutorialFlags::ImageEdit,
                                             KLTutorialFlags::WebBrowser, KLTutorialFlags::VideoEdit,
                                             KLTutorialFlags::VideoEditAudio, KLTutorialFlags::VideoEditCamera,
                                             KLTutorialFlags::VideoEditImageTool };
    for (const FlagCase &c : cases) {
        SCOPED_TRACE(c.start);
        // The flags live in the user defaults and outlast a case. They are cleared before the run
        // is built, since building it already shows the first step and raises flags.
        for (KLTutorialFlags::Flag flag : all)
            KLUserDefaults::removeObjectForKey(KLTutorialFlags::key(flag));
        StartedRun started(c.start, c.end, c.state);
        started.run.exitTutorial();
        // Goes through the whole list and not just the expected flags, so one raised by mistake
        // fails too.
        for (KLTutorialFlags::Flag flag : all)
            EXPECT_EQ(KLTutorialFlags::isSet(flag), c.raised.contains(flag)) << qPrintable(KLTutorialFlags::key(flag));
    }
}

TEST(KLTutorialRun, TheImageToolStepRaisesItsOwnFlag)
{
    StartedRun started(14, 23);
    // Jumps straight to the step, as none of the key sequences tested above shows 19.
    started.run.executeStep(19);
    EXPECT_TRUE(KLTutorialFlags::isSet(KLTutorialFlags::VideoEditImageTool));
    EXPECT_FALSE(KLTutorialFlags::isSet(KLTutorialFlags::VideoEditAudio));
}
