/*
 * Drives the audio system with a fake engine whose book records connections, removals and engines
 * made, and hands back chosen status codes, so wiring and failure handling can be checked step by
 * step. Preparation and reload answer through callbacks that may come on a later event loop turn,
 * so the tests wait for a captured value to change. The last test builds an offline chain instead
 * and renders it slice by slice to follow a parameter fade.
 */
#include "helper/audioengine/QFDefaultAudioSystem.h"
#include "FakeAudioEngine.h"
#include "helper/audioengine/QFAudioComponentDescription.h"
#include "helper/audioengine/QFDestinationUnit.h"
#include "helper/audioengine/QFSourceUnit.h"
#include "helper/audioengine/SonvexAudioFactory.h"
#include "platform/audio/DynamicsProcessorUnit.h"
#include "platform/audio/GenericOutputUnit.h"
#include "testsupport/EventLoopWait.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

class QFDefaultAudioSystemTest : public ::testing::Test
{
protected:
    QFDefaultAudioSystemTest()
    {
        source->setOutputFormat({ 48000, 2 });
        destination->setOutputFormat({ 48000, 2 });
        for (int i = 0; i < 3; ++i)
            effects.append(std::make_shared<SonvexEffect>());
    }

    // Prepares with the effects and waits for the answer.
    std::optional<bool> prepare(const QList<QFDefaultAudioSystem::Unit> &chain)
    {
        // Stays empty until the callback runs, so a missing answer can be told from a refusal;
        // neither of them equals true.
        std::optional<bool> answer;
        system.prepareSystemWithEffects(chain, [&](bool prepared) { answer = prepared; });
        testsupport::processEventsUntil([&] { return answer.has_value(); });
        return answer;
    }

    // Builds the connections expected for the given units as (from, to) pairs. The source has
    // nothing before it and is paired with null; the destination closes the list. Units A and B
    // give (null, source), (source, A), (A, B), (B, destination).
    std::vector<std::pair<const SonvexEffect *, const SonvexEffect *>> chainOf(const std::vector<const SonvexEffect *> &units) const
    {
        std::vector<std::pair<const SonvexEffect *, const SonvexEffect *>> chain { { nullptr, source.get() } };
        const SonvexEffect *previous = source.get();
        for (const SonvexEffect *unit : units) {
            chain.emplace_back(previous, unit);
            previous = unit;
        }
        chain.emplace_back(previous, destination.get());
        return chain;
    }

    std::shared_ptr<FakeEngineBook> book = std::make_shared<FakeEngineBook>();
    std::shared_ptr<QFSourceUnit> source = std::make_shared<QFSourceUnit>();
    std::shared_ptr<QFDestinationUnit> destination = std::make_shared<QFDestinationUnit>();
    QList<QFDefaultAudioSystem::Unit> effects;
    // Declared last because its initialiser uses book, source and destination, which must already
    // be constructed.
    QFDefaultAudioSystem system { source, destination, FakeAudioEngine::maker(book) };
};

} // namespace

TEST_F(QFDefaultAudioSystemTest, MutedEffectsAreLeftOutOfTheChain)
{
    struct Case
    {
        std::vector<bool> muted;
        std::vector<int> connected;
        bool sourceMuted;
    };
    // With the middle one of three effects muted, the chain runs source, effect 0, effect 2,
    // destination. With all three muted, the source is joined straight to the destination and is
    // expected to be muted itself; the last case shows that this is undone again.
    for (const Case &c : { Case { { false, true, false }, { 0, 2 }, false }, Case { { true, true, true }, {}, true },
                           Case { { false, false, false }, { 0, 1, 2 }, false } }) {
        // Set before the preparation, whose wiring has to honour them. The effects are reused from
        // round to round, so every one gets its state anew.
        for (size_t i = 0; i < c.muted.size(); ++i)
            effects[qsizetype(i)]->setMute(c.muted[i]);
        // The book outlives the rounds, so the pairs of the previous one must go before the
        // comparison.
        book->connections.clear();
        ASSERT_EQ(prepare(effects), true);
        std::vector<const SonvexEffect *> expected;
        for (const int index : c.connected)
            expected.push_back(effects[index].get());
        EXPECT_EQ(book->connections, chainOf(expected));
        EXPECT_EQ(source->isMute(), c.sourceMuted);
        EXPECT_FALSE(system.isRunning()) << "the owner starts the engine";
        // Takes the system down so that the next round prepares from the start.
        system.destroySystem();
    }
}

TEST_F(QFDefaultAudioSystemTest, AMuteChangeReconnectsWithoutTheEffect)
{
    ASSERT_EQ(prepare(effects), true);
    // Drops the pairs made by the preparation, leaving just those of the reconnection to compare.
    book->connections.clear();
    system.muteEffect(effects[1]);
    EXPECT_EQ(book->connections, chainOf({ effects[0].get(), effects[2].get() }));
    // The newly muted effect was still in the old chain and is disconnected too: 1 + 3 + 1 = 5.
    // The count is not reset after the preparation, so it also shows that preparing removed
    // nothing.
    EXPECT_EQ(book->removals, 5) << "source, three effects and destination disconnected";
}

TEST_F(QFDefaultAudioSystemTest, RunningIsTheEnginesStateNotTheLastWish)
{
    ASSERT_EQ(prepare({}), true);
    // A failed start passes its status on and still records the wish to play, so wasPlaying and
    // isRunning differ until a later start succeeds.
    book->startStatus = -1;
    EXPECT_EQ(system.resumeSystemPlay(), -1);
    EXPECT_TRUE(system.wasPlaying());
    EXPECT_FALSE(system.isRunning());
    book->startStatus = 0;
    EXPECT_EQ(system.resumeSystemPlay(), 0);
    EXPECT_TRUE(system.isRunning());
}

TEST_F(QFDefaultAudioSystemTest, AReloadWhoseRebuildFailsIsReportedAsFailed)
{
    ASSERT_EQ(prepare(effects), true);
    // The failed removal leads the reload to a rebuild, and the failing connections spoil that as
    // well. The callback must come all the same, with false.
    book->removalStatus = -10876;
    book->connectStatus = -10876;
    std::optional<bool> answer;
    system.reloadSystem([&](bool reloaded) { answer = reloaded; });
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return answer.has_value(); }));
    EXPECT_FALSE(*answer);
}

TEST_F(QFDefaultAudioSystemTest, RebuildsOfAnEngineThatWillNotStartAreBounded)
{
    ASSERT_EQ(prepare(effects), true);
    // Engines made up to this point are subtracted later, so only those of the reload count.
    const int enginesBefore = book->enginesMade;
    // Connecting still works here, so a rebuilt engine can be wired but does not start. Each
    // failed start could lead to another rebuild without end, hence the check that exactly
    // kMaximumRebuilds engines are made.
    book->removalStatus = -10876;
    book->startStatus = -10863;
    std::optional<bool> answer;
    system.reloadSystem([&](bool reloaded) { answer = reloaded; });
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return answer.has_value(); }));
    EXPECT_FALSE(*answer);
    EXPECT_EQ(book->enginesMade - enginesBefore, QFDefaultAudioSystem::kMaximumRebuilds);
}

TEST_F(QFDefaultAudioSystemTest, AReloadDuringAPreparationIsRefused)
{
    std::optional<bool> reloaded;
    bool prepared = false;
    // No events are processed between this call and the reload, which keeps the preparation open.
    system.prepareSystemWithEffects(effects, [&](bool) { prepared = true; });
    ASSERT_TRUE(system.isPreparationInProgress()) << "the effects' loads finish on a later turn";
    system.reloadSystem([&](bool answer) { reloaded = answer; });
    // The refusal arrives before reloadSystem returns; no event loop turn has passed yet.
    EXPECT_EQ(reloaded, false);
    // The refused reload must not cost the preparation its answer. Waiting also keeps the captured
    // locals alive until that callback has run.
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return prepared; }));
}

// A fade of an effect's threshold through an offline chain.
TEST(SonvexEffectFade, MovesEachStageAndEndsOnItsTarget)
{
    auto source = std::make_shared<QFSourceUnit>(QFAudioComponentDescription::multiChannelMixerComponentDescription());
    auto effect = std::make_shared<SonvexEffect>(QFAudioComponentDescription::getDRCComponentDescription());
    std::shared_ptr<QFDestinationUnit> destination = SonvexAudioFactory::genericOutput();
    SonvexEffect outside(QFAudioComponentDescription::getDRCComponentDescription());
    outside.rampPresetChanges({ { platform::DynamicsProcessorUnit::kThreshold, 8.6f } });
    EXPECT_FALSE(outside.fade().isRunning()) << "a unit not in the graph does not fade";

    QFDefaultAudioSystem system(source, destination);
    system.setInputFormatDescription({ 48000, 2 });
    system.setOutputFormatDescription({ 48000, 2 });
    std::optional<bool> prepared;
    system.prepareSystemWithEffects({ effect }, [&](bool answer) { prepared = answer; });
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return prepared.has_value(); }));
    ASSERT_TRUE(*prepared);
    auto *output = dynamic_cast<platform::GenericOutputUnit *>(destination->engineNode().unit());
    ASSERT_NE(output, nullptr);
    platform::AudioUnit &dynamics = *effect->engineNode().unit();
    // Reads the parameter from the unit itself, where the fade's intermediate steps show, while
    // valueForParameterId asks the effect.
    const auto threshold = [&] { return *dynamics.parameter(platform::DynamicsProcessorUnit::kThreshold); };
    platform::AudioBuffers slice(2, 64);
    const auto renderSlices = [&](int count) {
        for (int i = 0; i < count; ++i) {
            slice.setFrames(64);
            output->renderSlice(slice);
        }
    };
    // The second round starts where the first ended, so it covers a falling fade from 8.6 to 0.
    for (const float target : { 8.6f, 0.0f }) {
        const float from = effect->valueForParameterId(platform::DynamicsProcessorUnit::kThreshold);
        effect->rampPresetChanges({ { platform::DynamicsProcessorUnit::kThreshold, target } });
        renderSlices(1);
        // One slice of 64 frames moves the threshold by one 86th of the distance: falling from 8.6
        // to 0, the first slice gives 8.6 - 0.1 = 8.5. With the 85 slices that follow, 86 slices
        // or about 115 ms at 48 kHz reach the target.
        EXPECT_NEAR(threshold(), from + (target - from) / 86, 1e-4);
        renderSlices(85);
        EXPECT_NEAR(threshold(), target, 1e-3);
        // Further slices must not overshoot the target, and by now the fade has to count as
        // finished.
        renderSlices(2);
        EXPECT_NEAR(threshold(), target, 1e-3);
        EXPECT_FALSE(effect->fade().isRunning());
        // Compared exactly, unlike the unit's parameter: the effect reports the target itself and
        // not a sum of small steps.
        EXPECT_EQ(effect->valueForParameterId(platform::DynamicsProcessorUnit::kThreshold), target);
    }
}
