/*
 * Tests the music system on a fake engine: how render reports reach a delegate, when a start
 * prepares the engine, and which effect receives the 3D delegate. The system installs itself as
 * the destination's delegate and passes the reports on to the render delegate it was given. Tests
 * that need a system build a fresh fixture, so the counts in its book are their own.
 */
#include "helper/audioengine/QFMusicSystem.h"
#include "FakeAudioEngine.h"
#include "helper/audioengine/QFDestinationUnit.h"
#include "helper/audioengine/QFMusicRenderDelegate.h"
#include "helper/audioengine/QFSourceUnit.h"
#include "platform/audio/AudioBuffers.h"
#include "testsupport/EventLoopWait.h"

#include <gtest/gtest.h>

namespace {

// Counts played buffers and error reports, the two calls the test triggers; the remaining
// callbacks do nothing.
struct RecordingDelegate : QFMusicRenderDelegate
{
    int played = 0;
    int errors = 0;
    void didPlayAudioData(const platform::AudioBuffers &, quint32) override { ++played; }
    void audioPlaybackDidInterupted() override {}
    void audioPlaybackDidInteruptionResumed() override {}
    void didUpdateSourceMode() override {}
    void audioPlaybackDidInteruptedDuetoError() override { ++errors; }
};

// Differs from a plain effect only in claiming 3D support, the property that decides who gets the
// delegate.
struct SurroundEffect : SonvexEffect
{
    bool supports3D() const override { return true; }
};

struct MusicSystemFixture
{
    // The book and the destination come before the system because its initialiser uses them.
    std::shared_ptr<FakeEngineBook> book = std::make_shared<FakeEngineBook>();
    std::shared_ptr<QFDestinationUnit> destination = std::make_shared<QFDestinationUnit>();
    QFMusicSystem system { std::make_shared<QFSourceUnit>(), destination, FakeAudioEngine::maker(book) };
};

} // namespace

TEST(QFMusicSystem, WithoutAUnitThereIsNoSystem)
{
    EXPECT_EQ(QFMusicSystem::withPlayerUnit(nullptr), nullptr);
}

TEST(QFMusicSystem, TheDestinationReportsToTheRenderDelegateOnlyWhileOneIsSet)
{
    MusicSystemFixture fixture;
    RecordingDelegate delegate;
    platform::AudioBuffers buffers(2, 16);
    // Set, cleared and set again: clearing must detach the system from the destination, and a
    // later delegate must attach it once more. The last round leaves a delegate in place for the
    // calls below.
    for (QFMusicRenderDelegate *given : { static_cast<QFMusicRenderDelegate *>(&delegate), static_cast<QFMusicRenderDelegate *>(nullptr),
                                          static_cast<QFMusicRenderDelegate *>(&delegate) }) {
        fixture.system.setRenderDelegate(given);
        // The cast selects the system's SVUnitRenderDelegate base, the pointer type the
        // destination holds.
        EXPECT_EQ(fixture.destination->delegate(), given ? static_cast<SVUnitRenderDelegate *>(&fixture.system) : nullptr);
    }
    fixture.destination->delegate()->didRenderAudio(buffers, 16);
    fixture.destination->delegate()->didPlaybackInteruptedDueToError();
    EXPECT_EQ(delegate.played, 1);
    EXPECT_EQ(delegate.errors, 1);
}

TEST(QFMusicSystem, StartPreparesOnlyAStoppedEngine)
{
    MusicSystemFixture fixture;
    EXPECT_TRUE(fixture.system.start());
    EXPECT_EQ(fixture.book->prepares, 1);
    EXPECT_TRUE(fixture.system.start());
    EXPECT_EQ(fixture.book->prepares, 1) << "a running engine is a success at once";
    // Without the pause, the next start would find a running engine and succeed at once, never
    // meeting the failing status.
    fixture.system.pause();
    fixture.book->startStatus = -1;
    EXPECT_FALSE(fixture.system.start());
}

TEST(QFMusicSystem, OnlyTheFirstSurroundEffectGetsTheDelegate)
{
    MusicSystemFixture fixture;
    auto first = std::make_shared<SurroundEffect>();
    auto second = std::make_shared<SurroundEffect>();
    bool prepared = false;
    // The plain effect comes first in the list, so the delegate has to be placed by 3D support and
    // not by position.
    fixture.system.prepareSystemWithEffects({ std::make_shared<SonvexEffect>(), first, second }, [&](bool answer) { prepared = answer; });
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return prepared; }));
    fixture.system.set3DEffectDelegate(&fixture.system);
    EXPECT_EQ(first->delegate(), &fixture.system);
    EXPECT_EQ(second->delegate(), nullptr);
}
