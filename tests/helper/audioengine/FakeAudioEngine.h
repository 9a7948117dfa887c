/*
 * Stands in for the real engine so that an audio system can be tested without loading or playing
 * anything. A test keeps a `FakeEngineBook`, gives `maker(book)` to the system, and later reads
 * from the book what was asked. The book is shared by all engines made from it, so its counts run
 * on when the system replaces its engine.
 */
#pragma once

#include "helper/audioengine/QFDefaultAudioSystem.h"
#include "helper/audioengine/SonvexEffect.h"

#include <memory>
#include <vector>

// What every engine a system made was asked, and how those engines answer.
struct FakeEngineBook
{
    // Connections as (upstream, downstream); no upstream: the unit feeds itself.
    std::vector<std::pair<const SonvexEffect *, const SonvexEffect *>> connections;
    int removals = 0;
    int prepares = 0;
    int starts = 0;
    int enginesMade = 0;
    // A test sets these to something other than 0 to have the matching call fail; they can be
    // changed at any time, as they are read on each call.
    qint32 removalStatus = 0;
    qint32 startStatus = 0;
    qint32 connectStatus = 0;
};

// An engine that loads units without nodes and keeps a book of its calls.
class FakeAudioEngine : public QFAudioEngine
{
public:
    // Counts through the member, because the argument has been moved from by then.
    explicit FakeAudioEngine(std::shared_ptr<FakeEngineBook> book) : mBook(std::move(book)) { ++mBook->enginesMade; }

    static QFDefaultAudioSystem::EngineMaker maker(const std::shared_ptr<FakeEngineBook> &book)
    {
        // The returned function holds its own share of the book and makes a new engine on each
        // call.
        return [book] { return std::make_unique<FakeAudioEngine>(book); };
    }

    // The completion runs before this returns, so a caller has its answer without an event loop.
    void loadUnit(SonvexEffect &, Completion completion) override { completion({}); }
    qint32 unloadUnit(SonvexEffect &) override { return 0; }
    void loadAudioUnitComponent(SonvexEffect &, Completion completion) override { completion({}); }
    qint32 connectUnit(SonvexEffect *upstream, SonvexEffect &downstream) override
    {
        // Written down before the status is given, so attempts that fail are in the list too. The
        // pointers are not owned.
        mBook->connections.emplace_back(upstream, &downstream);
        return mBook->connectStatus;
    }
    qint32 removeConnectionForUnit(SonvexEffect &) override
    {
        ++mBook->removals;
        return mBook->removalStatus;
    }
    qint32 prepare() override
    {
        ++mBook->prepares;
        return 0;
    }
    qint32 startEngine() override
    {
        ++mBook->starts;
        // A failed start leaves the engine not running, also when it ran before.
        mRunning = mBook->startStatus == 0;
        return mBook->startStatus;
    }
    qint32 stopEngine() override
    {
        mRunning = false;
        return 0;
    }
    qint32 destroyEngine() override { return 0; }
    qint32 updateEngine() override { return 0; }
    bool isRunning() const override { return mRunning; }
    // Asks the caller to undo its connections last to first.
    bool requiresDisconnectionInReverseOrderOfConnection() const override { return true; }
    qint32 addNode(QFAudioEngineNode &) override { return 0; }
    qint32 removeNode(QFAudioEngineNode &) override { return 0; }
    qint32 connectSource(QFAudioEngineNode &, QFAudioEngineNode &, quint8, quint8) override { return 0; }
    qint32 connectSourceUnit(QFAudioEngineNode &, QFAudioEngineNode &, quint8, quint8) override { return 0; }
    qint32 disconnectDestinationNode(QFAudioEngineNode &, quint8) override { return 0; }
    qint32 disconnectDestinationUnit(QFAudioEngineNode &) override { return 0; }
    void instantiateAudioEngineNode(const platform::AudioComponentDescription &, NodeCompletion completion) override
    {
        // Hands over a null node, since this engine has none to give.
        completion(nullptr, {});
    }
    qint32 loadNode(QFAudioEngineNode &) override { return 0; }

private:
    std::shared_ptr<FakeEngineBook> mBook;
    bool mRunning = false;
};
