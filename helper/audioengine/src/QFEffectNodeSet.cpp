#include "helper/audioengine/QFEffectNodeSet.h"

#include "AudioEngineLog.h"

#include <algorithm>

// What one load waits for: the requests still out, and the first error.
struct QFEffectNodeSet::Loading
{
    int pending = 0;
    platform::Error error;
    QFAudioEngine::Completion completion;

    void done(const platform::Error &failure)
    {
        if (failure && !error)
            error = failure;
        if (--pending == 0)
            completion(error);
    }
};

QFEffectNodeSet::QFEffectNodeSet(std::vector<platform::AudioComponentDescription> descriptions)
    : mDescriptions(std::move(descriptions)), mNodes(mDescriptions.size())
{
}

void QFEffectNodeSet::load(QFAudioEngine &engine, QFAudioEngine::Completion completion)
{
    auto loading = std::make_shared<Loading>();
    loading->pending = 1 + int(std::count(mNodes.begin(), mNodes.end(), nullptr));
    loading->completion = std::move(completion);
    for (size_t i = 0; i < mNodes.size(); ++i) {
        if (mNodes[i])
            continue;
        std::shared_ptr<QFAudioEngineNode> *slot = &mNodes[i];
        engine.instantiateAudioEngineNode(mDescriptions[i], [slot, loading, &engine](const std::shared_ptr<QFAudioEngineNode> &node, const platform::Error &error) {
            if (node && !error) {
                *slot = node;
                engine.addNode(*node);
            }
            loading->done(error);
        });
    }
    loading->done({});
}

void QFEffectNodeSet::unload(QFAudioEngine &engine)
{
    for (std::shared_ptr<QFAudioEngineNode> &node : mNodes)
        if (node) {
            engine.removeNode(*node);
            node.reset();
        }
}

bool QFEffectNodeSet::isLoaded() const
{
    return std::all_of(mNodes.begin(), mNodes.end(), [](const std::shared_ptr<QFAudioEngineNode> &node) { return node != nullptr; });
}

platform::AudioUnit *QFEffectNodeSet::unit(int index) const
{
    const std::shared_ptr<QFAudioEngineNode> &node = mNodes[size_t(index)];
    return node ? node->audioUnit() : nullptr;
}

qint32 QFEffectNodeSet::applyFormat(platform::AudioUnit *unit, bool input, int bus, const platform::AudioFormat &format)
{
    if (!unit)
        return platform::audiostatus::kUninitialized;
    if ((input ? unit->inputFormat(bus) : unit->outputFormat(bus)) == format)
        return 0;
    const qint32 status = input ? unit->setInputFormat(bus, format) : unit->setOutputFormat(bus, format);
    if (status)
        QF_LOG_AUDIO_STATUS(status);
    return status;
}

qint32 QFEffectNodeSet::join(QFAudioEngine &engine, bool direct, QFAudioEngineNode *source, int fromBus, QFAudioEngineNode *destination, int toBus)
{
    if (!source || !destination)
        return platform::audiostatus::kNoConnection;
    return direct ? engine.connectSourceUnit(*source, *destination, quint8(fromBus), quint8(toBus))
                  : engine.connectSource(*source, *destination, quint8(fromBus), quint8(toBus));
}
