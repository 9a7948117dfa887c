#include "helper/audioengine/QFAudioFileProcessor.h"

#include "helper/audioengine/QFAudioComponentDescription.h"
#include "helper/audioengine/QFAudioGraphEngine.h"
#include "helper/audioengine/QFAudioSystemError.h"
#include "helper/audioengine/SonvexEffect.h"
#include "platform/audio/GenericOutputUnit.h"
#include "platform/av/AudioFileReader.h"
#include "platform/av/AudioFileWriter.h"

#include <algorithm>

QFAudioFileProcessor::~QFAudioFileProcessor()
{
    if (mEngine)
        mEngine->destroyEngine();
}

QList<std::shared_ptr<SonvexEffect>> QFAudioFileProcessor::fileProcessingEffectsList(const QList<std::shared_ptr<SonvexEffect>> &effects)
{
    QList<std::shared_ptr<SonvexEffect>> chain;
    chain.append(std::make_shared<SonvexEffect>(QFAudioComponentDescription::getVarispeedComponentDescription()));
    chain.append(effects);
    chain.append(std::make_shared<SonvexEffect>(QFAudioComponentDescription::getGenericOutputDescription()));
    return chain;
}

platform::Result<std::unique_ptr<QFAudioFileProcessor>> QFAudioFileProcessor::withInputFile(const QString &inputFile, const QString &outputFile,
                                                                                            const QList<std::shared_ptr<SonvexEffect>> &effects)
{
    platform::Result<std::unique_ptr<platform::AudioFileReader>> input = platform::AudioFileReader::open(inputFile);
    if (!input)
        return input.error();
    platform::Result<std::unique_ptr<platform::AudioFileWriter>> output = platform::AudioFileWriter::create(outputFile, (*input)->sampleRate(), (*input)->channels(), (*input)->fileFormat());
    if (!output)
        return output.error();
    std::unique_ptr<QFAudioFileProcessor> processor(new QFAudioFileProcessor());
    processor->mInput = std::move(input).value();
    processor->mOutput = std::move(output).value();
    processor->mEffects = fileProcessingEffectsList(effects);
    if (platform::Error error = processor->setupGraph())
        return error;
    return processor;
}

// Each unit loaded in the file's format and joined to the one before, as an
// audio system does; the varispeed reads the file.
platform::Error QFAudioFileProcessor::setupGraph()
{
    mEngine = std::make_unique<QFAudioGraphEngine>();
    const platform::AudioFormat format { mInput->sampleRate(), mInput->channels() };
    platform::Error failure;
    SonvexEffect *previous = nullptr;
    for (const std::shared_ptr<SonvexEffect> &unit : std::as_const(mEffects)) {
        unit->setInputFormat(format);
        unit->setOutputFormat(format);
        mEngine->loadUnit(*unit, [&failure](const platform::Error &error) {
            if (error && !failure)
                failure = error;
        });
        if (failure)
            return failure;
        if (const qint32 status = mEngine->connectUnit(previous, *unit))
            return platform::Error::make(audioSystemErrorDomain(), status, QStringLiteral("The effects could not be joined."));
        previous = unit.get();
    }
    platform::AudioUnit *first = mEffects.first()->engineNode().unit();
    mEnd = dynamic_cast<platform::GenericOutputUnit *>(mEffects.last()->engineNode().unit());
    if (!first || !mEnd)
        return platform::Error::make(audioSystemErrorDomain(), platform::audiostatus::kUninitialized, QStringLiteral("The chain has no ends."));
    qint32 status = first->setInputCallback(0, [this](platform::AudioBuffers &buffers, qint64) {
        return readInput(buffers.channelPointers(), buffers.frames());
    });
    if (!status)
        status = mEngine->prepare();
    if (!status)
        status = mEngine->updateEngine();
    if (status)
        return platform::Error::make(audioSystemErrorDomain(), status, QStringLiteral("The chain could not be prepared."));
    return {};
}

// Past the end of the file, silence.
qint32 QFAudioFileProcessor::readInput(float *const *buffers, qsizetype frames)
{
    platform::Result<qsizetype> read = mInput->read(buffers, frames);
    const qsizetype got = read ? *read : 0;
    for (int channel = 0; channel < mInput->channels(); ++channel)
        std::fill(buffers[channel] + got, buffers[channel] + frames, 0.0f);
    return read ? platform::audiostatus::kNoError : platform::audiostatus::kCannotDoInCurrentContext;
}

void QFAudioFileProcessor::startProcessing(const Completion &completion)
{
    const QString path = mOutput->path();
    platform::AudioBuffers block(mInput->channels(), kBlockFrames);
    mEngine->startEngine();
    const qint64 length = mInput->lengthFrames();
    qint32 writeStatus = 0;
    for (qint64 done = 0; done < length && !shouldStopFileProcessing(); done += kBlockFrames) {
        block.setFrames(kBlockFrames);
        if (const qint32 status = mEnd->renderSlice(block)) {
            if (completion)
                completion(status, path);
            return;
        }
        if (platform::Error error = mOutput->write(block.channelPointers(), std::min<qint64>(kBlockFrames, length - done))) {
            writeStatus = kWriteFailed;
            break;
        }
    }
    mEngine->stopEngine();
    const platform::Error finished = mOutput->finish();
    if (finished && writeStatus == 0)
        writeStatus = kWriteFailed;
    if (completion)
        completion(writeStatus, path);
}
