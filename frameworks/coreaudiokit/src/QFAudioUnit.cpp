#include "QFCoreAudioKit/QFAudioUnit.h"

#include "KitStatusLog.h"
#include "platform/audio/AudioUnitFactory.h"

#include <thread>

using platform::AudioStatus;
namespace audiostatus = platform::audiostatus;

namespace {

constexpr KitLogSite kAudioUnitSite { "QFAudioUnit", "QFCoreAudioKit/QFCoreAudioKit/QFAudioUnit" };

} // namespace

QFAudioUnit::QFAudioUnit(const AudioComponentDescription &description)
    : mComponentExists(bool(platform::AudioUnitFactory::make(description))), mDescription(description)
{
}

QFAudioUnit::~QFAudioUnit()
{
    endRamp();
    if (mLoadedInstance)
        mLoadedInstance->uninitialize();
}

AudioStatus QFAudioUnit::loadAudioUnit()
{
    platform::Result<std::unique_ptr<platform::AudioUnit>> made = platform::AudioUnitFactory::make(mDescription);
    if (!made)
        return audiostatus::kInvalidProperty;
    mLoadedInstance = std::move(made).value();
    setAudioUnit(mLoadedInstance.get());
    return audiostatus::kNoError;
}

AudioStatus QFAudioUnit::addSingleNode(platform::AudioGraph &graph, const AudioComponentDescription &description, AUNode &node,
                                       platform::AudioUnit *&unit)
{
    node = 0;
    unit = nullptr;
    platform::Result<std::unique_ptr<platform::AudioUnit>> made = platform::AudioUnitFactory::make(description);
    if (!made)
        return audiostatus::kInvalidProperty;
    node = graph.addNode(std::move(made).value());
    unit = graph.unit(node);
    return audiostatus::kNoError;
}

AudioStatus QFAudioUnit::connectNodes(platform::AudioGraph &graph, AUNode source, int sourceBus, AUNode destination, int destinationBus)
{
    return graph.connect(source, sourceBus, destination, destinationBus);
}

AudioStatus QFAudioUnit::addToGraph(platform::AudioGraph &graph)
{
    platform::AudioUnit *unit = nullptr;
    AUNode node = 0;
    if (const AudioStatus status = loggedStatus(kAudioUnitSite, addSingleNode(graph, mDescription, node, unit), __LINE__))
        return status;
    mNode = node;
    setAudioUnit(unit);
    mInGraph = true;
    return audiostatus::kNoError;
}

AudioStatus QFAudioUnit::removeFromGraph(platform::AudioGraph &graph)
{
    endRamp();
    const AudioStatus status = getAudioNode() ? graph.removeNode(getAudioNode()) : audiostatus::kNoError;
    if (mAudioUnit && !mLoadedInstance)
        mAudioUnit = nullptr;
    mNode = 0;
    mInGraph = false;
    return status;
}

AudioStatus QFAudioUnit::connectUnit(platform::AudioGraph &graph, QFAudioUnit *source)
{
    if (!source)
        return audiostatus::kNoError;
    const AudioStatus status = connectNodes(graph, source->getAudioNode(), 0, getAudioNode(), 0);
    if (status)
        logKitStatus(kAudioUnitSite, status, __LINE__);
    return status;
}

AudioStatus QFAudioUnit::setInputFormat(const platform::AudioFormat &format)
{
    const AudioStatus status = mAudioUnit ? mAudioUnit->setInputFormat(0, format) : kNoInstance;
    if (status)
        logKitStatus(kAudioUnitSite, status, __LINE__);
    return status;
}

AudioStatus QFAudioUnit::setOutputFormat(const platform::AudioFormat &format)
{
    const AudioStatus status = mAudioUnit ? mAudioUnit->setOutputFormat(0, format) : kNoInstance;
    if (status)
        logKitStatus(kAudioUnitSite, status, __LINE__);
    return status;
}

void QFAudioUnit::setAudioUnit(platform::AudioUnit *unit)
{
    mAudioUnit = unit;
    watchRendering(unit);
}

void QFAudioUnit::watchRendering(platform::AudioUnit *unit)
{
    if (unit)
        unit->setRenderNotification(
            [this](platform::RenderPhase phase, int, platform::AudioBuffers &buffers, qint64) { renderNotified(phase, buffers); });
}

void QFAudioUnit::setPostRenderProc(PostRenderProc proc, void *context)
{
    mPostRender.store(nullptr, std::memory_order_release);
    mPostRenderContext.store(context, std::memory_order_release);
    mPostRender.store(proc, std::memory_order_release);
}

AudioStatus QFAudioUnit::setParameter(quint32 id, platform::AudioScope scope, quint32 element, float value)
{
    if (!mAudioUnit)
        return kNoInstance;
    mParameters.push_back({ id, value });
    return mAudioUnit->setParameter(id, scope, element, value);
}

float QFAudioUnit::getParameter(quint32 id) const
{
    return mAudioUnit ? mAudioUnit->parameter(id).value_or(0.0f) : 0.0f;
}

AudioStatus QFAudioUnit::applyPrameters(const std::vector<QFAudioUnitParameter> &parameters)
{
    if (!mAudioUnit)
        return kNoInstance;
    AudioStatus first = audiostatus::kNoError;
    for (const QFAudioUnitParameter &parameter : parameters) {
        const AudioStatus status = mAudioUnit->setParameter(parameter.parameterId, platform::AudioScope::Global, 0, parameter.value);
        first = first ? first : status;
    }
    return first;
}

void QFAudioUnit::reApplyParameters()
{
    applyPrameters(std::vector<QFAudioUnitParameter>(mParameters));
}

void QFAudioUnit::fillParametersList(const QFAudioUnitParameter *events, int count)
{
    mParameters.assign(events, events + count);
}

AudioStatus QFAudioUnit::scheduleParameters(const QFAudioUnitParameter *events, int count)
{
    reApplyParameters();
    endRamp();
    fillParametersList(events, count);
    return mAudioUnit ? applyPrameters(mParameters) : kNoInstance;
}

AudioStatus QFAudioUnit::rampAudioParameters(const QFAudioUnitParameter *events, int count)
{
    if (!mAudioUnit || !mInGraph)
        return kNoInstance;
    if (count < 0 || count > kMaximumRampParameters)
        return audiostatus::kInvalidParameter;
    for (int i = 0; i < count; ++i)
        if (!mAudioUnit->parameter(events[i].parameterId))
            return audiostatus::kInvalidParameter;
    endRamp();
    mRampStepCounter.store(0, std::memory_order_release);
    fillParametersList(events, count);
    constructIncrementerList(events, count);
    return startFadeEffect();
}

void QFAudioUnit::constructIncrementerList(const QFAudioUnitParameter *events, int count)
{
    mIncrementerCount = count;
    for (int i = 0; i < count; ++i)
        mIncrementers[size_t(i)] = { events[i].parameterId, (events[i].value - getParameter(events[i].parameterId)) / float(kRampSteps) };
}

AudioStatus QFAudioUnit::startFadeEffect()
{
    if (!mInGraph)
        return audiostatus::kNoError;
    mRamping.store(true, std::memory_order_release);
    return audiostatus::kNoError;
}

void QFAudioUnit::stopFadeEffect()
{
    endRamp();
}

void QFAudioUnit::cancelRamping()
{
    endRamp();
    reApplyParameters();
}

// Waits out a step the render thread may be taking, so that the ramp's
// storage can be written again.
void QFAudioUnit::endRamp()
{
    mRamping.store(false, std::memory_order_release);
    while (mStepping.load(std::memory_order_acquire))
        std::this_thread::yield();
}

void QFAudioUnit::renderNotified(platform::RenderPhase phase, platform::AudioBuffers &buffers)
{
    if (phase == platform::RenderPhase::PreRender) {
        incrementParameters();
        return;
    }
    unitDidRender(buffers);
    if (const PostRenderProc proc = mPostRender.load(std::memory_order_acquire))
        proc(mPostRenderContext.load(std::memory_order_acquire), buffers);
}

// On the render thread: one step of the ramp; each adds to the value read
// now, so that a change made meanwhile by another is carried along.
void QFAudioUnit::incrementParameters()
{
    mStepping.store(true, std::memory_order_seq_cst);
    if (mRamping.load(std::memory_order_seq_cst) && mAudioUnit) {
        for (int i = 0; i < mIncrementerCount; ++i) {
            const Incrementer &incrementer = mIncrementers[size_t(i)];
            mAudioUnit->setParameter(incrementer.parameterId, platform::AudioScope::Global, 0,
                                     mAudioUnit->parameter(incrementer.parameterId).value_or(0.0f) + incrementer.step);
        }
        if (mRampStepCounter.fetch_add(1, std::memory_order_acq_rel) + 1 >= kRampSteps)
            mRamping.store(false, std::memory_order_release);
    }
    mStepping.store(false, std::memory_order_release);
}
