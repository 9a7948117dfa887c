/*
 * Checks the frame rate target chosen for a machine model and the decisions of QFFPSObserver on
 * runs of timed frames. Each run feeds one observer in time order, because a decision depends on
 * the frames before it.
 */
#include "QFCaptureKit/QFFPSObserver.h"

#include <gtest/gtest.h>

namespace {

QFSampleBuffer frameAt(double seconds)
{
    QFSampleBuffer sample;
    sample.presentationTime = platform::MediaTime::fromSeconds(seconds, kQFSampleTimescale);
    return sample;
}

} // namespace

TEST(QFFPSObserver, TargetsByMachineModel)
{
    const struct
    {
        const char *model;
        int target;
    } cases[] = { { "MacBookPro6,1", 120 }, { "iMac11,2", 160 }, { "MacBook 6,1", 100 }, { "MacBook7,1", 80 }, { "iMac12,1", -1 }, { "ThinkPad X1 Carbon Gen 9", -1 }, { "", -1 } };
    for (const auto &c : cases)
        EXPECT_EQ(QFFPSObserver::targetFPS(QString::fromLatin1(c.model)), c.target) << c.model;
    QFFPSObserver observer(120);
    // The duration is computed in float and then widened, so comparing with 1.0 / 120.0 in double
    // would fail.
    EXPECT_DOUBLE_EQ(observer.frameDuration, double(1.0f / 120.0f));
}

TEST(QFFPSObserver, AFrameTooSoonSkipsThePreviewUntilTheNextKeyFrame)
{
    // At 120 fps a frame lasts about 8.3 ms. The frame at 5 ms is too soon, so those at 30 and 60
    // ms are skipped as well, and the key frame at 90 ms ends the run. In the second row the key
    // frame at 6 ms is itself too soon, so the skipping lasts until 40 ms.
    const struct
    {
        const char *what;
        int target;
        QList<std::tuple<double, bool, bool>> frames; // time, key frame, dropped for the preview
    } cases[] = {
        { "120 fps: 5 ms after the first, then a run up to the key frame",
          120,
          { { 0.000, true, false },
            { 0.005, false, true },
            { 0.030, false, true },
            { 0.060, false, true },
            { 0.090, true, false },
            { 0.120, false, false } } },
        { "a key frame too soon is measured again and starts the run anew",
          120,
          { { 0.000, true, false }, { 0.004, false, true }, { 0.006, true, true }, { 0.040, true, false } } },
        { "off on machines without a target", -1, { { 0.000, true, false }, { 0.001, false, false }, { 0.002, false, false } } },
    };
    for (const auto &c : cases) {
        QFFPSObserver observer(c.target);
        for (const auto &[time, key, dropped] : c.frames) {
            int calls = 0;
            observer.didReceiveFrame(frameAt(time), key, [&, at = time, skipped = dropped](bool preview, bool recording) {
                ++calls;
                EXPECT_EQ(preview, skipped) << c.what << " at " << at;
                EXPECT_FALSE(recording) << c.what;
            });
            // The callback must have run, exactly once, by the time didReceiveFrame returns.
            EXPECT_EQ(calls, 1) << c.what;
        }
    }
}
