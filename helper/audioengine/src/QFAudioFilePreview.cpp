#include "helper/audioengine/QFAudioFilePreview.h"

#include "AudioEngineLog.h"
#include "helper/audioengine/QFAudioGraphEngine.h"
#include "helper/audioengine/SonvexEffect.h"
#include "platform/audio/AudioFilePlayerUnit.h"
#include "platform/av/AudioFileReader.h"

#include <QCoreApplication>

QFAudioFilePreview::QFAudioFilePreview(const QString &fileURL) : mFileURL(fileURL)
{
    platform::Result<std::unique_ptr<platform::AudioFileReader>> reader = platform::AudioFileReader::open(fileURL);
    if (!reader) {
        qCWarning(lcAudioEngine) << "The preview of" << fileURL << "cannot play:" << reader.error().localizedDescription();
        mError = kFileNotReadable;
        return;
    }
    mSampleRate = (*reader)->fileSampleRate();
    mLength = (*reader)->lengthFrames();
    mEngine = std::make_unique<QFAudioGraphEngine>();
}

QFAudioFilePreview::~QFAudioFilePreview()
{
    *mAlive = false;
    previewDidEnded();
    if (mEngine) {
        mEngine->stopEngine();
        mEngine->destroyEngine();
    }
}

void QFAudioFilePreview::loadEngineWithEffects(const QList<std::shared_ptr<SonvexEffect>> &units, const Completion &completion)
{
    if (!mEngine || units.isEmpty()) {
        mError = kFileNotReadable;
        if (completion)
            completion(mError);
        return;
    }
    mUnits = units;
    for (const std::shared_ptr<SonvexEffect> &unit : units)
        mEngine->loadUnit(*unit, [this](const platform::Error &error) {
            if (error && !mError)
                mError = qint32(error.code());
        });
    for (qsizetype i = 1; i < units.size() && !mError; ++i)
        mError = mEngine->connectUnit(units[i - 1].get(), *units[i]);
    if (!mError)
        mError = mEngine->prepare();
    if (!mError)
        mError = loadFirstAudioUnitForFilePreview(*units.first());
    if (mError)
        QF_LOG_AUDIO_STATUS(mError);
    if (completion)
        completion(mError);
}

qint32 QFAudioFilePreview::loadFirstAudioUnitForFilePreview(SonvexEffect &unit)
{
    auto *player = dynamic_cast<platform::AudioFilePlayerUnit *>(unit.engineNode().unit());
    if (!player || player->setScheduledFile(mFileURL))
        return kFileNotReadable;
    const std::weak_ptr<bool> alive = mAlive;
    qint32 status = player->scheduleRegion(0, mLength, [this, alive](qint32) {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [this, alive] {
                if (const std::shared_ptr<bool> living = alive.lock(); living && *living)
                    previewDidEnded();
            },
            Qt::QueuedConnection);
    });
    if (!status)
        status = player->prime();
    if (!status)
        status = player->startAtNextRender();
    return status;
}

qint32 QFAudioFilePreview::startPreviewWithCompletion(StateCompletion completion)
{
    mCompletion = std::move(completion);
    if (mEngine && !mError)
        mError = mEngine->startEngine();
    mState = kPlaying;
    return mError;
}

void QFAudioFilePreview::stopPreview()
{
    mState = kStopped;
    if (mEngine)
        mEngine->stopEngine();
    previewDidEnded();
}

void QFAudioFilePreview::previewDidEnded()
{
    if (!mCompletion)
        return;
    StateCompletion completion = std::move(mCompletion);
    mCompletion = nullptr;
    completion(mState);
}
