#include "QFCoreAudioKit/QFAudioFilePreview.h"

#include "KitStatusLog.h"
#include "platform/audio/AudioFilePlayerUnit.h"
#include "platform/av/AudioFileReader.h"

using platform::AudioStatus;
namespace audiostatus = platform::audiostatus;

namespace qfcoreaudiokit {

namespace {

constexpr KitLogSite kPreviewSite { "QFAudioFilePreview", "QFCoreAudioKit/QFCoreAudioKit/QFAudioFilePreview" };

} // namespace

QFAudioFilePreview::QFAudioFilePreview(const QString &file, std::vector<QFAudioUnit *> chain)
{
    if (loadAudioFile(file) || chain.empty())
        return;
    QFAudioUnit *first = chain.front();
    mGraph = std::make_unique<QFAudioGraph>(std::move(chain));
    mGraph->prepare();
    mGraph->updateGraph();
    prepareFirstAudioUnit(first);
}

// The region's completion may be on its way: it finds no block, and the
// graph's units (with the reading thread) go before the preview does.
QFAudioFilePreview::~QFAudioFilePreview()
{
    {
        const std::lock_guard lock(mCompletionLock);
        mCompletion = nullptr;
    }
    if (mGraph) {
        mGraph->stopGraph();
        mGraph->clearConnetions();
        mGraph.reset();
    }
}

AudioStatus QFAudioFilePreview::loadAudioFile(const QString &file)
{
    platform::Result<std::unique_ptr<platform::AudioFileReader>> opened = platform::AudioFileReader::open(file);
    if (!opened) {
        mAudioFile.reset();
        mFilePath.clear();
        return mLastStatus = loggedStatus(kPreviewSite, kFileNotReadable, __LINE__);
    }
    mAudioFile = std::move(opened).value();
    mFilePath = file;
    return mLastStatus = audiostatus::kNoError;
}

AudioStatus QFAudioFilePreview::prepareFirstAudioUnit(QFAudioUnit *unit)
{
    auto *player = dynamic_cast<platform::AudioFilePlayerUnit *>(unit ? unit->getAudioUnit() : nullptr);
    if (!player || !mAudioFile)
        return mLastStatus = loggedStatus(kPreviewSite, audiostatus::kInvalidProperty, __LINE__);
    if (player->setScheduledFile(mFilePath))
        return mLastStatus = loggedStatus(kPreviewSite, kFileNotReadable, __LINE__);
    const AudioStatus scheduled = player->scheduleRegion(
        0, mAudioFile->lengthFrames(), [this](AudioStatus result) { previewCompletionProc(this, result); });
    if ((mLastStatus = loggedStatus(kPreviewSite, scheduled, __LINE__)))
        return mLastStatus;
    // A region that is not primed decodes from its first render on.
    mLastStatus = loggedStatus(kPreviewSite, player->prime(), __LINE__);
    return mLastStatus = loggedStatus(kPreviewSite, player->startAtNextRender(), __LINE__);
}

AudioStatus QFAudioFilePreview::startPreview(Completion completion)
{
    {
        const std::lock_guard lock(mCompletionLock);
        mCompletion = std::move(completion);
    }
    mLastStatus = mGraph ? mGraph->startGraph() : loggedStatus(kPreviewSite, audiostatus::kUninitialized, __LINE__);
    mState = kStarted;
    return mLastStatus;
}

void QFAudioFilePreview::stopPreview()
{
    mState = kStoppedByClient;
    if (mGraph)
        mGraph->stopGraph();
    previewDidEnded();
}

void QFAudioFilePreview::previewDidEnded()
{
    Completion completion;
    {
        const std::lock_guard lock(mCompletionLock);
        completion = std::move(mCompletion);
        mCompletion = nullptr;
    }
    if (completion)
        completion(mState.load());
}

void QFAudioFilePreview::previewCompletionProc(void *context, AudioStatus)
{
    static_cast<QFAudioFilePreview *>(context)->previewDidEnded();
}

} // namespace qfcoreaudiokit
